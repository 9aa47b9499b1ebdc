// What the table grid shows, selection, target choices and claims, the edits and their recount, and the
// engine checks they start, overlapping and out of order.
#include "features/mapping/text/GridText.h"
#include "tests/features/mapping/support/MappingEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

#include <atomic>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;

// Keeps the order of the pairs, so comparing the result checks the order as well as the choice.
std::vector<std::string> names(const std::vector<TablePair>& pairs)
{
    std::vector<std::string> out;
    for (const auto& p : pairs)
        out.push_back(p.sourceTable);
    return out;
}

/// A model showing a proposal of four pairs with warnings; only target column, cast, include and target
/// table edits send checks, which the tests here do not wait for.
class LocalEdits : public MappingFixture {
protected:
    void SetUp() override
    {
        Mapping m;
        // Each pair stands for one case: Orders is selected and has an included and an excluded
        // column, customers has no target, audit has a target but is not selected, and events is
        // selected without columns.
        m.pairs = {tablePair("Orders", "orders_v2", true, {columnPair("id", "id", true, true), columnPair("note", "note", false)}),
                   tablePair("customers", "", false),
                   tablePair("audit", "AUDIT_LOG", false),
                   tablePair("events", "events", true)};
        m.pairs[0].warnings = std::vector{warning(WarningSeverity::warn, "Orders")};
        m.pairs[2].warnings = std::vector{warning(WarningSeverity::error, "audit")};
        // An empty list of warnings is not the same as no list, which is what customers has. The
        // problems filter must show neither.
        m.pairs[3].warnings = std::vector<MappingWarning>{};
        fake.setProposal(m);
        // Runs last, because the proposal has to be in place before the discovery asks for it.
        discovered();
    }
};

TEST_F(LocalEdits, SearchAndFilterChooseTheShownPairs)
{
    struct Case {
        QString search;
        PairFilter filter;
        std::vector<std::string> shown;
    };
    // Search and filter must both match, and case is ignored. In the last row "s" is found in
    // Orders, customers and events, but customers is not selected, so two are left.
    const std::vector<Case> cases{
        {"", PairFilter::all, {"Orders", "customers", "audit", "events"}},
        {"ORD", PairFilter::all, {"Orders"}},
        {"log", PairFilter::all, {"audit"}},        // a match in the target name alone
        {"", PairFilter::selected, {"Orders", "events"}},
        {"", PairFilter::problems, {"Orders", "audit"}},  // warnings only count too; no list never shows
        {"", PairFilter::unpaired, {"customers"}},
        {"s", PairFilter::selected, {"Orders", "events"}},
    };
    for (const auto& c : cases) {
        model->setSearch(c.search);
        // The model keeps its search and filter between the rows, so each row sets both.
        model->setFilter(c.filter);
        EXPECT_EQ(names(model->filteredPairs()), c.shown) << c.search.toStdString() << "/" << rawValue(c.filter).toStdString();
    }
}

TEST_F(LocalEdits, BulkSelectionSkipsUnpairedWhenSelectingAndRecountsOnce)
{
    QSignalSpy summary(model.get(), &MappingModel::summaryChanged);
    // With no search and the filter on all, this reaches all four pairs. Orders and events were
    // selected already, audit becomes selected, and customers is passed over for its empty target.
    model->selectAll(true);
    EXPECT_THAT(names(model->filteredPairs()), ElementsAre("Orders", "customers", "audit", "events"));
    EXPECT_FALSE(pairNamed("customers").selected) << "an unpaired pair is never selected in bulk";
    EXPECT_TRUE(pairNamed("audit").selected);
    // One recount covers the whole run, not one for each pair changed.
    EXPECT_EQ(summary.count(), 1);

    // Deselecting the shown pairs of the selected filter empties it.
    model->setSelected(QStringLiteral("customers"), true);
    EXPECT_TRUE(pairNamed("customers").selected) << "selecting one pair tests no target";
    model->setFilter(PairFilter::selected);
    // By now all four pairs are selected and shown. The rule about missing targets holds only for
    // selecting, so customers is deselected with the others.
    model->selectAll(false);
    EXPECT_TRUE(model->filteredPairs().empty());
    EXPECT_FALSE(pairNamed("customers").selected);
    ASSERT_TRUE(model->summary());
    EXPECT_EQ(model->summary()->selected, 0);
}

TEST_F(LocalEdits, RecountCountsSelectedPairsAndEveryUnpairedOne)
{
    model->setSelected(QStringLiteral("customers"), true);
    model->setColumnIncluded(QStringLiteral("Orders"), QStringLiteral("note"), true);
    ASSERT_TRUE(model->summary());
    const MappingSummary s = *model->summary();
    EXPECT_EQ(s.pairs, 4);
    // Orders, customers and events are selected. The two columns are id and note of Orders, as the
    // other selected pairs have none.
    EXPECT_EQ(s.selected, 3);
    EXPECT_EQ(s.columns, 2);
    EXPECT_EQ(s.warnings, 1);
    EXPECT_EQ(s.errors, 0) << "the error of an unselected pair is not counted";
    // Customers counts as unpaired even though it is selected, and it would count without being
    // selected as well.
    EXPECT_EQ(s.unpaired, 1);
}

TEST_F(LocalEdits, EditsOfUnknownNamesChangeNothingAndMatchExactly)
{
    QSignalSpy mapping(model.get(), &MappingModel::mappingChanged);
    QSignalSpy summary(model.get(), &MappingModel::summaryChanged);
    // Edits compare source names with regard to case, so "orders" misses the pair "Orders", and
    // "ID" on the next line misses its column "id".
    model->setColumnKey(QStringLiteral("orders"), QStringLiteral("id"), false);  // the pair is "Orders"
    model->setColumnIncluded(QStringLiteral("Orders"), QStringLiteral("ID"), false);
    model->setSelected(QStringLiteral("nope"), true);
    // A miss is silent in both signals, so observers do not redraw for an edit that changed
    // nothing.
    EXPECT_EQ(mapping.count(), 0);
    EXPECT_EQ(summary.count(), 0);
    EXPECT_TRUE(columnNamed("Orders", "id").key);

    // An edit always tells the mapping's observers, even when the value is the same.
    model->setColumnKey(QStringLiteral("Orders"), QStringLiteral("id"), true);
    EXPECT_EQ(mapping.count(), 1);
}

TEST_F(LocalEdits, ClaimsComeFromSelectedPairsAndIncludedColumns)
{
    // Target names are compared without regard to case, unlike the source names in the edits. The
    // answer is the source table that holds the target, not the target itself.
    EXPECT_EQ(model->claimantOfTargetTable(QStringLiteral("ORDERS_V2")), "Orders");
    EXPECT_EQ(model->claimantOfTargetTable(QStringLiteral("audit_log")), std::nullopt) << "audit is not selected";
    // The second argument names the pair to look in, and the answer is the source column of that
    // pair.
    EXPECT_EQ(model->claimantOfTargetColumn(QStringLiteral("ID"), QStringLiteral("Orders")), "id");
    EXPECT_EQ(model->claimantOfTargetColumn(QStringLiteral("note"), QStringLiteral("Orders")), std::nullopt)
        << "an excluded column claims nothing";
}

TEST_F(LocalEdits, ClearingATargetColumnExcludesItAndChoosingOneDoesNotInclude)
{
    // An empty target name means that the column goes nowhere, so it is excluded at once. Its key
    // mark is left alone.
    model->setTargetColumn(QStringLiteral("Orders"), QStringLiteral("id"), QString());
    EXPECT_EQ(columnNamed("Orders", "id").targetColumn, "");
    EXPECT_FALSE(columnNamed("Orders", "id").included);
    EXPECT_TRUE(columnNamed("Orders", "id").key);
    // Giving the column a target again does not undo the exclusion; that takes a separate
    // setColumnIncluded.
    model->setTargetColumn(QStringLiteral("Orders"), QStringLiteral("id"), QStringLiteral("order_id"));
    EXPECT_FALSE(columnNamed("Orders", "id").included);
    // Texts are stored as given.
    model->setExpression(QStringLiteral("Orders"), QStringLiteral("id"), QStringLiteral(" id * 2 "));
    EXPECT_EQ(columnNamed("Orders", "id").expression, " id * 2 ");
    EXPECT_TRUE(model->hasManualEdits());
}

TEST_F(LocalEdits, PairFilterNamesAndTitles)
{
    std::vector<std::string> titles;
    // The titles are collected in the order of kPairFilters, so this pins the order of the filters
    // along with their texts.
    for (PairFilter f : kPairFilters)
        titles.push_back(mappingtext::filterTitle(f).toStdString());
    EXPECT_THAT(titles, ElementsAre("All tables", "Selected", "Problems", "Unpaired"));
    EXPECT_EQ(pairFilterFrom(QStringLiteral("selected")), PairFilter::selected);
    // The stored names are matched with regard to case; anything else gives no filter instead of
    // falling back to a default.
    EXPECT_EQ(pairFilterFrom(QStringLiteral("Selected")), std::nullopt);
    EXPECT_EQ(pairFilterFrom(QStringLiteral("ALL")), std::nullopt);

    QSignalSpy filter(model.get(), &MappingModel::filterChanged);
    // All is the filter in force from the start, so setting it again stays quiet, whereas a column
    // edit signals even when the value is unchanged.
    model->setFilter(PairFilter::all);
    EXPECT_EQ(filter.count(), 0);
}

// With endpoints: the edits that ask the engine to check the mapping.

TEST_F(MappingFixture, ChoosingATargetTableRepairsColumnsAndChecks)
{
    Mapping m;
    // The columns cover the repairs: ID and Total have no target and differ in case from the
    // target's names, customer_id is already paired, and legacy points at a column that the target
    // table does not have.
    m.pairs = {tablePair("orders", "", false, {columnPair("ID", ""), columnPair("Total", ""), columnPair("customer_id", "customer_id"),
                                               columnPair("legacy", "legacy")})};
    m.pairs[0].columns[3].cast = "text";
    fake.setProposal(m);
    discovered();
    const auto checks = fake.count("POST /v1/mappings/check");

    // The name differs in case from the schema's table yet still finds it, as the filled types
    // below show. The pair keeps the name as given, and choosing a target also selects the pair.
    model->setTargetTable(QStringLiteral("orders"), QStringLiteral("ORDERS"));
    const TablePair& p = pairNamed("orders");
    EXPECT_TRUE(p.selected);
    EXPECT_EQ(p.targetTable, "ORDERS");
    EXPECT_EQ(columnNamed("orders", "ID").targetColumn, "id") << "the target's own spelling";
    EXPECT_EQ(columnNamed("orders", "Total").targetType, "numeric(10,2)");
    // A column that was already paired keeps its target and still receives the type from the
    // schema.
    EXPECT_EQ(columnNamed("orders", "customer_id").targetType, "int");
    // Legacy loses its target and is excluded, but its cast stays, so that text is not lost with
    // the pairing.
    EXPECT_EQ(columnNamed("orders", "legacy").targetColumn, "");
    EXPECT_FALSE(columnNamed("orders", "legacy").included);
    EXPECT_EQ(columnNamed("orders", "legacy").cast, "text");
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/mappings/check") == checks + 1 && !model->busy(); }));

    // The empty target deselects and keeps the columns; it still checks. An unknown table checks nothing.
    model->setTargetTable(QStringLiteral("orders"), QString());
    EXPECT_FALSE(pairNamed("orders").selected);
    EXPECT_EQ(columnNamed("orders", "ID").targetColumn, "id");
    model->setTargetTable(QStringLiteral("nope"), QStringLiteral("facts"));
    // First the check of the emptied target is awaited, then the drain gives a check for the
    // unknown table time to show up before the count is compared again.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/mappings/check") == checks + 2; }));
    drain();
    EXPECT_EQ(fake.count("POST /v1/mappings/check"), checks + 2);

    // A target outside the schema changes the pair but no column.
    model->setTargetTable(QStringLiteral("orders"), QStringLiteral("elsewhere"));
    EXPECT_TRUE(pairNamed("orders").selected);
    EXPECT_EQ(columnNamed("orders", "ID").targetColumn, "id");
}

TEST_F(MappingFixture, TargetColumnAndCastEditsCheckEvenForUnknownColumnsAndEachSendsItsOwn)
{
    discovered();
    const auto checks = fake.count("POST /v1/mappings/check");
    QSignalSpy summary(model.get(), &MappingModel::summaryChanged);
    // The check is sent whether or not the column was found; only the recount depends on it.
    model->setCast(QStringLiteral("orders"), QStringLiteral("nope"), QStringLiteral("text"));
    EXPECT_EQ(summary.count(), 0) << "nothing found, nothing recounted";
    model->setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("text"));
    model->setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("varchar(20)"));
    // One check for the unknown column and one for each of the two edits of total make three.
    // Quick edits are not merged into one request.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/mappings/check") == checks + 3; }));
    drain();
    EXPECT_EQ(columnNamed("orders", "total").cast, "varchar(20)");
}

TEST_F(MappingFixture, CheckRepliesCarryTheEnginesReadingAndFailuresShowUntilASuccess)
{
    discovered();
    // This reply puts an error into the mapping that was sent, so the counts below can only come
    // from the engine's answer.
    fake.script("POST /v1/mappings/check", [](const ReceivedRequest& r) {
        return ScriptedReply{MappingEngine::checkReply(r, {warning(WarningSeverity::error, "x")})};
    });
    await([&](auto done) { model->reanalyse(done); });
    EXPECT_EQ(pairNamed("orders").errorCount(), 1);
    EXPECT_EQ(model->summary()->errors, 2);

    fake.fail("POST /v1/mappings/check", 422, "The mapping has no key.");
    await([&](auto done) { model->reanalyse(done); });
    EXPECT_EQ(error(), "The mapping has no key.");
    // The failed check leaves the warnings of the last good one in place and only adds its text.
    EXPECT_EQ(pairNamed("orders").errorCount(), 1);

    fake.unscript("POST /v1/mappings/check");
    await([&](auto done) { model->reanalyse(done); });
    EXPECT_EQ(error(), "<none>");

    // Without all four ends the check is a silent no-op.
    model->setLastError(QStringLiteral("kept"));
    model->setTargetDatabase(std::nullopt);
    const auto before = fake.count("POST /v1/mappings/check");
    await([&](auto done) { model->reanalyse(done); });
    EXPECT_EQ(fake.count("POST /v1/mappings/check"), before);
    EXPECT_EQ(error(), "kept");
}

/// The first check waits on a gate, so later ones overtake it.
class OverlappingChecks : public MappingFixture {
protected:
    void SetUp() override
    {
        // The discovery comes before the script and sends no check itself, so the first check that
        // the script sees is the one a test starts.
        discovered();
        fake.script("POST /v1/mappings/check", [this](const ReceivedRequest& r) {
            // The exchange returns the old value, so exactly one request sees false and becomes
            // the first. The flag is atomic because the handler runs on the fake engine's thread.
            const bool first = firstSeen_.exchange(true) == false;
            ScriptedReply reply{MappingEngine::checkReply(r)};
            // With 400 ms the first reply comes in after those to the later checks, which are
            // answered without delay.
            if (first)
                reply.delay = std::chrono::milliseconds(400);
            return reply;
        });
    }
    int checks() const { return fake.count("POST /v1/mappings/check"); }
    std::atomic<bool> firstSeen_{false};
};

TEST_F(OverlappingChecks, ALateReplyToAnOlderCheckUndoesNoEdit)
{
    model->setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("text"));
    // The second edit must wait until the first check has reached the engine, or the two would not
    // overlap in a known order.
    ASSERT_TRUE(waitUntil([&] { return checks() == 1; }));
    model->setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("varchar(20)"));
    ASSERT_TRUE(waitUntil([&] { return checks() == 2; }));
    drain();
    // The late reply answers a request that still held "text"; taking it over whole would bring
    // that older cast back.
    EXPECT_EQ(columnNamed("orders", "total").cast, "varchar(20)");
    EXPECT_EQ(checks(), 2);
}

TEST_F(OverlappingChecks, AnEditMadeWhileTheCheckRunsIsKeptAndChecked)
{
    model->setCast(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("text"));
    ASSERT_TRUE(waitUntil([&] { return checks() == 1; }));
    // The include toggle sends a check of its own; no reply may take back the edits.
    model->setColumnIncluded(QStringLiteral("orders"), QStringLiteral("customer_id"), false);
    // Changing an expression starts no check by itself, so this edit reaches the engine only if a
    // check sent after it carries it along.
    model->setExpression(QStringLiteral("orders"), QStringLiteral("id"), QStringLiteral("id + 1"));
    ASSERT_TRUE(waitUntil([&] { return checks() >= 2; })) << "the edits are checked in turn";
    drain();
    EXPECT_FALSE(columnNamed("orders", "customer_id").included);
    EXPECT_EQ(columnNamed("orders", "id").expression, "id + 1");
    EXPECT_EQ(columnNamed("orders", "total").cast, "text");
    // The number of checks is not fixed here, so the test looks at the last one sent, which must
    // hold the newest state of the mapping.
    const auto second = fake.requests("POST /v1/mappings/check").back();
    EXPECT_NE(second.body.find("id + 1"), std::string::npos);
}

TEST_F(MappingFixture, IncludingAColumnAgainDropsItsNotCopiedWarning)
{
    Mapping m = proposedMapping();
    // Index 2 is the column total. It starts excluded and with the warning that fits that state,
    // as an engine would propose it.
    m.pairs[0].columns[2].included = false;
    MappingWarning notCopied = warning(WarningSeverity::warn, "orders");
    notCopied.code = "column_not_copied";
    notCopied.column = "total";
    notCopied.message = "The column total is not copied.";
    m.pairs[0].warnings = std::vector{notCopied};
    fake.setProposal(m);
    discovered();
    ASSERT_EQ(pairNamed("orders").warnings.value_or(std::vector<MappingWarning>{}).size(), 1u);

    model->setColumnIncluded(QStringLiteral("orders"), QStringLiteral("total"), true);
    // One is the full count since the start, as the discovery sends no check.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/mappings/check") == 1; })) << "the include is checked";
    drain();
    EXPECT_TRUE(columnNamed("orders", "total").included);
    EXPECT_TRUE(pairNamed("orders").warnings.value_or(std::vector<MappingWarning>{}).empty()) << "the engine's answer to the included column holds no warning";
}

} // namespace
} // namespace pindrel::test
