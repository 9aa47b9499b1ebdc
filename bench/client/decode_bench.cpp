// Decoding a 10 MB keyed list of run-like records under the strict rules, beside simdjson parsing the same
// bytes into plain structs without checks. Goal: at most 1.5x.
#include "client/core/DaemonClient.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace pindrel;

namespace {

struct RunTable {
    std::string table;
    std::int64_t rows = 0;
    std::optional<std::string> detail;

    static RunTable fromJson(const json::Object& o)
    {
        return {o.req<std::string>("table"), o.req<std::int64_t>("rows"), o.opt<std::string>("detail")};
    }
};

struct Run {
    std::string runID;
    std::string planID;
    std::string state;
    bool liveHere = false;
    Timestamp startedAt;
    std::optional<Timestamp> completedAt;
    std::int64_t rowsCopied = 0;
    std::int64_t bytesCopied = 0;
    std::optional<std::string> reason;
    std::vector<RunTable> tables;

    static Run fromJson(const json::Object& o)
    {
        return {o.req<std::string>("run_id"),        o.req<std::string>("plan_id"),
                o.req<std::string>("state"),         o.req<bool>("live_here"),
                o.req<Timestamp>("started_at"),      o.opt<Timestamp>("completed_at"),
                o.req<std::int64_t>("rows_copied"),  o.req<std::int64_t>("bytes_copied"),
                o.opt<std::string>("reason"),        o.req<std::vector<RunTable>>("tables")};
    }
};

struct PlainRun {
    std::string_view runID, planID, state, startedAt, completedAt, reason;
    bool liveHere;
    std::int64_t rowsCopied, bytesCopied;
    std::vector<std::pair<std::string_view, std::int64_t>> tables;
};

const std::string& body()
{
    static const std::string text = [] {
        std::string out = R"({"runs":[)";
        for (int i = 0; out.size() < 10 * 1000 * 1000; ++i) {
            if (i)
                out += ',';
            out += R"({"run_id":"run-)" + std::to_string(i) + R"(","plan_id":"plan-7","state":"succeeded","live_here":false,)"
                R"("started_at":"2024-05-01T10:00:00.250Z","completed_at":"2024-05-01T10:05:00Z","rows_copied":)"
                + std::to_string(1000000 + i) + R"(,"bytes_copied":)" + std::to_string(9000000000LL + i)
                + R"(,"reason":null,"tables":[{"table":"orders","rows":1200},{"table":"customers","rows":88,"detail":"ok"}]})";
        }
        out += "]}";
        return out;
    }();
    return text;
}

void BM_StrictDecode(benchmark::State& state)
{
    const std::string& text = body();
    for (auto _ : state) {
        auto runs = DaemonClient::decodeList<Run>(text, "runs");
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrictDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SimdjsonPlain(benchmark::State& state)
{
    const std::string& text = body();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        std::vector<PlainRun> runs;
        simdjson::dom::element root = parser.parse(text);
        for (simdjson::dom::object r : root["runs"].get_array()) {
            PlainRun p{};
            p.runID = r["run_id"].get_string().value_unsafe();
            p.planID = r["plan_id"].get_string().value_unsafe();
            p.state = r["state"].get_string().value_unsafe();
            p.liveHere = r["live_here"].get_bool().value_unsafe();
            p.startedAt = r["started_at"].get_string().value_unsafe();
            p.completedAt = r["completed_at"].get_string().value_unsafe();
            p.rowsCopied = r["rows_copied"].get_int64().value_unsafe();
            p.bytesCopied = r["bytes_copied"].get_int64().value_unsafe();
            for (simdjson::dom::object t : r["tables"].get_array())
                p.tables.emplace_back(t["table"].get_string().value_unsafe(), t["rows"].get_int64().value_unsafe());
            runs.push_back(std::move(p));
        }
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
