// Decoding a 10 MB list of snapshot runs, written by the record's own writer as the engine sends them, under
// the strict rules, beside simdjson reading the same bytes into plain structs without checks: its On-Demand
// front end with one parser kept from decode to decode (BM_SimdjsonOnDemandPlainKeptParser, the floor: the
// fastest honest reading of these bytes), the same with a fresh parser per decode (which pays for faulting in
// its index every time, so it is no floor) and its DOM. Goals: at most 1.5x the time; peak heap of the decode at most 3x the
// body (counter peak_heap_x); no large parser kept afterwards (counter kept_parser_bytes). Times per decode
// in p50_us and p99_us. Rounds are interleaved (five of each case, shuffled); the headline at the end gives the
// strict decode over its floor by the medians of all rounds, with p99 and the load.
#include "Latency.h"
#include "client/core/DaemonClient.h"
#include "records/snapshots/SnapshotRun.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

using namespace pindrel;

// Every heap allocation of the program is counted, so a decode's peak is its own heap high-water mark.
namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void uncounted(void* p) noexcept
{
    if (p) {
        liveBytes -= malloc_usable_size(p);
        std::free(p);
    }
}
void* alignedAlloc(std::size_t n, std::align_val_t a)
{
    const auto align = static_cast<std::size_t>(a);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}

} // namespace

void* operator new(std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    void* p = std::malloc(n ? n : 1);
    return p ? counted(p) : nullptr;
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    void* p = std::malloc(n ? n : 1);
    return p ? counted(p) : nullptr;
}
void* operator new(std::size_t n, std::align_val_t a) { return counted(alignedAlloc(n, a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted(alignedAlloc(n, a)); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { uncounted(p); }

namespace {

// The heap a decode adds at its highest, as a multiple of the body.
class PeakHeap {
public:
    explicit PeakHeap(benchmark::State& state, std::size_t body) : state_(state), body_(body) {}
    ~PeakHeap() { state_.counters["peak_heap_x"] = double(worst_) / double(body_); }
    template <class Fn>
    void measure(Fn&& fn)
    {
        const std::size_t base = liveBytes.load();
        peakBytes = base;
        fn();
        worst_ = std::max(worst_, peakBytes.load() - base);
    }

private:
    benchmark::State& state_;
    std::size_t body_;
    std::size_t worst_ = 0;
};

SnapshotRun sampleRun(int i)
{
    SnapshotRun r;
    r.runID = "run-" + std::to_string(100000 + i);
    r.planID = i % 5 ? "plan-" + std::to_string(i % 37) : std::string();
    r.planName = r.planID.empty() ? std::string() : "Orders to warehouse " + std::to_string(i % 37);
    r.name = "Nightly copy " + std::to_string(i);
    r.named = i % 3 == 0;
    r.state = i % 11 ? "succeeded" : "failed";
    r.startedAt = parseTimestamp("2024-05-01T10:00:00.250Z");
    r.completedAt = parseTimestamp("2024-05-01T10:05:00Z");
    r.heartbeatAt = parseTimestamp("2024-05-01T10:04:59.5Z");
    if (i % 11 == 0) {
        r.reason = "source_unreachable";
        r.detail = "Lost connection to MySQL server during query";
        r.remedy = "Check that the source server is running, then resume the run.";
    }
    r.rowsCopied = 1000000 + i;
    r.rowsEstimated = 1200000 + i;
    r.tablesTotal = 3;
    r.tablesDone = 3;
    r.activeMs = 290000 + i;
    r.readMs = 120000;
    r.writeMs = 150000;
    r.chunks = 412;
    r.binlogFile = "mysql-bin.000042";
    r.followable = true;
    std::vector<SnapshotRunTable> tables;
    for (const char* name : {"orders", "customers", "order_lines"}) {
        SnapshotRunTable t;
        t.sourceTable = name;
        t.targetTable = name;
        t.state = "succeeded";
        t.rowsEstimated = 400000;
        t.rowsCopied = 333000 + i;
        t.cleared = "truncated";
        t.activeMs = 96000;
        t.readMs = 40000;
        t.writeMs = 50000;
        t.chunks = 137;
        tables.push_back(std::move(t));
    }
    r.tables = std::move(tables);
    return r;
}

// The reply body as the engine writes it, with the transport's padding after it.
const std::string& body()
{
    static const std::string text = [] {
        json::Json runs = json::Json::array();
        std::size_t size = 0;
        for (int i = 0; size < 10 * 1000 * 1000; ++i) {
            runs.push_back(sampleRun(i).toJson());
            size += json::dump(runs.back()).size() + 1;
        }
        json::Json root = json::Json::object();
        root["runs"] = std::move(runs);
        const std::string dumped = json::dump(root);
        std::string padded;
        padded.reserve(dumped.size() + 64);
        padded.append(dumped);
        return padded;
    }();
    return text;
}

// One decode per iteration, timed and its heap peak measured; what it decoded is freed outside the timing.
template <class Decode>
void decodeLoop(benchmark::State& state, const char* name, Decode decode)
{
    const std::string& text = body();
    bench::Latency latency(state, name);
    PeakHeap heap(state, text.size());
    for (auto _ : state) {
        heap.measure([&] {
            std::optional<decltype(decode(text))> result;
            latency.time([&] { result.emplace(decode(text)); });
            benchmark::DoNotOptimize(result->data());
        });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_StrictDecode(benchmark::State& state)
{
    decodeLoop(state, "strict", [](const std::string& text) { return DaemonClient::decodeList<SnapshotRun>(text, "runs"); });
    state.counters["kept_parser_bytes"] = static_cast<double>(json::keptParserCapacity());
}
BENCHMARK(BM_StrictDecode)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

struct PlainTable {
    std::string sourceTable, targetTable, state;
    std::int64_t rowsEstimated, rowsCopied;
    std::optional<std::string> cleared, error;
    std::int64_t activeMs, readMs, writeMs, chunks;
};

struct PlainRun {
    std::string runID, planID, planName, name;
    bool named;
    std::string state;
    bool liveHere;
    std::optional<std::string> startedAt, completedAt, heartbeatAt, reason, detail, remedy;
    std::int64_t rowsCopied, rowsEstimated, tablesTotal, tablesDone, tablesFailed, tablesSkipped, activeMs, readMs,
        writeMs, chunks;
    std::optional<std::string> binlogFile;
    bool followable;
    std::optional<std::string> followProblem;
    std::vector<PlainTable> tables;
};

// Fields in the order the engine writes them, as On-Demand reads fastest.
template <class Object>
std::optional<std::string> optionalText(Object& o, std::string_view key)
{
    simdjson::ondemand::value v;
    if (o[key].get(v))
        return std::nullopt;
    if (v.is_null())
        return std::nullopt;
    return std::string(std::string_view(v.get_string()));
}

std::optional<std::string> optionalText(simdjson::dom::object o, std::string_view key)
{
    simdjson::dom::element v;
    if (o[key].get(v) || v.is_null())
        return std::nullopt;
    return std::string(std::string_view(v.get_string()));
}

// One run, read the same way through either front end; `Object` is an On-Demand or a DOM object.
template <class Object>
PlainRun plainRun(Object& r)
{
    PlainRun p{};
    p.runID = std::string_view(r["run_id"].get_string());
    p.planID = std::string_view(r["plan_id"].get_string());
    p.planName = std::string_view(r["plan_name"].get_string());
    p.name = std::string_view(r["name"].get_string());
    p.named = r["named"].get_bool();
    p.state = std::string_view(r["state"].get_string());
    p.liveHere = r["live_here"].get_bool();
    p.startedAt = optionalText(r, "started_at");
    p.completedAt = optionalText(r, "completed_at");
    p.heartbeatAt = optionalText(r, "heartbeat_at");
    p.reason = optionalText(r, "reason");
    p.detail = optionalText(r, "detail");
    p.remedy = optionalText(r, "remedy");
    p.rowsCopied = r["rows_copied"].get_int64();
    p.rowsEstimated = r["rows_estimated"].get_int64();
    p.tablesTotal = r["tables_total"].get_int64();
    p.tablesDone = r["tables_done"].get_int64();
    p.tablesFailed = r["tables_failed"].get_int64();
    p.tablesSkipped = r["tables_skipped"].get_int64();
    p.activeMs = r["active_ms"].get_int64();
    p.readMs = r["read_ms"].get_int64();
    p.writeMs = r["write_ms"].get_int64();
    p.chunks = r["chunks"].get_int64();
    p.binlogFile = optionalText(r, "binlog_file");
    p.followable = r["followable"].get_bool();
    p.followProblem = optionalText(r, "follow_problem");
    for (Object t : r["tables"].get_array()) {
        PlainTable pt{};
        pt.sourceTable = std::string_view(t["source_table"].get_string());
        pt.targetTable = std::string_view(t["target_table"].get_string());
        pt.state = std::string_view(t["state"].get_string());
        pt.rowsEstimated = t["rows_estimated"].get_int64();
        pt.rowsCopied = t["rows_copied"].get_int64();
        pt.cleared = optionalText(t, "cleared");
        pt.error = optionalText(t, "error");
        pt.activeMs = t["active_ms"].get_int64();
        pt.readMs = t["read_ms"].get_int64();
        pt.writeMs = t["write_ms"].get_int64();
        pt.chunks = t["chunks"].get_int64();
        p.tables.push_back(std::move(pt));
    }
    return p;
}

std::vector<PlainRun> onDemandPlain(const std::string& text, simdjson::ondemand::parser& parser)
{
    std::vector<PlainRun> runs;
    simdjson::ondemand::document doc = parser.iterate(simdjson::padded_string_view(text.data(), text.size(), text.capacity()));
    for (simdjson::ondemand::object r : doc["runs"].get_array())
        runs.push_back(plainRun(r));
    return runs;
}

void BM_SimdjsonOnDemandPlain(benchmark::State& state)
{
    decodeLoop(state, "freshParser", [](const std::string& text) {
        simdjson::ondemand::parser parser;
        return onDemandPlain(text, parser);
    });
}
BENCHMARK(BM_SimdjsonOnDemandPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: the same with one parser kept from decode to decode (its memory already faulted in and held),
// the fastest reading of these bytes, though it keeps four bytes of index per byte of the largest reply.
void BM_SimdjsonOnDemandPlainKeptParser(benchmark::State& state)
{
    simdjson::ondemand::parser parser;
    decodeLoop(state, "keptParser", [&parser](const std::string& text) { return onDemandPlain(text, parser); });
}
BENCHMARK(BM_SimdjsonOnDemandPlainKeptParser)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same through the DOM: the whole reply parsed first, then walked.
std::vector<PlainRun> domPlain(const std::string& text)
{
    simdjson::dom::parser parser;
    std::vector<PlainRun> runs;
    const simdjson::dom::array list = parser.parse(text)["runs"].get_array();
    runs.reserve(list.size());
    for (simdjson::dom::object r : list)
        runs.push_back(plainRun(r));
    return runs;
}

void BM_SimdjsonDomPlain(benchmark::State& state) { decodeLoop(state, "dom", domPlain); }
BENCHMARK(BM_SimdjsonDomPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = bench::interleavedRounds(argc, argv, 5);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nDecoding %.1f MB of snapshot runs, medians of all rounds (goal at most 1.5x; heap in peak_heap_x):\n",
                double(body().size()) / 1e6);
    const std::string floor = "simdjson On-Demand into plain structs, parser kept";
    bench::printRatio("the strict decode", "strict", floor, "keptParser", "us");
    bench::printRatio("simdjson On-Demand, fresh parser (no floor: it faults in its index)", "freshParser", floor,
                      "keptParser", "us");
    bench::printRatio("simdjson DOM", "dom", floor, "keptParser", "us");
    bench::printLoad();
    benchmark::Shutdown();
    return 0;
}
