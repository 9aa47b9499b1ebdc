// The sheets that name a project: trimming, the busy guard on Return and the button, and the failure text
// read once the attempt has answered.
#include "features/projects/sheet/ProjectNameSheet.h"
#include "features/runs/text/TrimmedSpaces.h"
#include "tests/features/projects/support/ProjectsEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

// The cases go beyond the plain space: a no-break space and an em space are removed too, while a
// line break at the start stays. The double space inside "Data  Warehouse" is kept, and a text of
// nothing but blanks becomes empty.
TEST(ProjectNameSheetTrim, RemovesSpacesAndTabsAtBothEndsOnly)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  Billing\t"), QStringLiteral("Billing")},
        {QStringLiteral("\t Data  Warehouse \t"), QStringLiteral("Data  Warehouse")},
        {QStringLiteral("\u00a0Ledger\u2003"), QStringLiteral("Ledger")},
        {QStringLiteral(" \t \t"), QString()},
        {QStringLiteral("\nLedger"), QStringLiteral("\nLedger")},
    };
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(trimmedSpaces(typed), sent) << typed.toStdString();
}

// Starts from a loaded store with one project. The owner given to the sheets is a member of this
// class, so it is destroyed before the store that the base class holds.
class SheetTest : public StoreFixture {
protected:
    void SetUp() override
    {
        fake.setProjects({project("a", 30)});
        load();
    }
    /// Submits and waits until the attempt has answered.
    void submitAndWait(ProjectNameSheet& sheet)
    {
        sheet.submit();
        // Without this check, a submit that was ignored would pass the wait below at once and look
        // like an answered attempt.
        ASSERT_TRUE(sheet.busy());
        ASSERT_TRUE(waitUntil([&] { return !sheet.busy(); })) << "the attempt did not answer";
    }
    QObject owner;
};

TEST_F(SheetTest, BlankNameCannotBeSubmitted)
{
    auto* sheet = ProjectNameSheet::forCreate(store.get(), &owner);
    for (const char* name : {"", "   ", "\t \t"}) {
        sheet->setName(QString::fromUtf8(name));
        EXPECT_FALSE(sheet->canSubmit()) << name;
        // Return can call submit() even when the button is off, so the method itself must refuse a
        // blank name as well.
        sheet->submit();
        EXPECT_FALSE(sheet->busy()) << name;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.count("POST /v1/projects"), 0);
}

// Two submits in a row must lead to one create. The second comes before any event is processed,
// while the first is certain to be still open.
TEST_F(SheetTest, ReturnWhileBusyStartsNoSecondCreateAndTheNameGoesTrimmed)
{
    auto* sheet = ProjectNameSheet::forCreate(store.get(), &owner);
    QSignalSpy done(sheet, &ProjectNameSheet::done);
    sheet->setName(QStringLiteral(" \tBilling  "));
    ASSERT_TRUE(sheet->canSubmit());
    sheet->submit();
    EXPECT_TRUE(sheet->busy());
    EXPECT_FALSE(sheet->canSubmit());
    sheet->submit(); // Return again, or the button: ignored while busy
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));

    EXPECT_EQ(fake.count("POST /v1/projects"), 1);
    for (const auto& r : fake.engine.requests()) {
        // The target is compared as well as the method, because opening the new project is also a
        // POST, to a longer path.
        if (r.method == "POST" && r.target == "/v1/projects") {
            EXPECT_EQ(r.body, R"({"name":"Billing"})");
        }
    }
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(sheet->failure(), std::nullopt);
    EXPECT_EQ(active(), "new1");
}

TEST_F(SheetTest, RefusalShowsTheStoreTextForThisAttemptAndKeepsTheSheetOpen)
{
    // body is what the engine answers and shown is the text expected from it. An empty message
    // falls back to a general sentence with the status, here 409.
    struct Case {
        std::string body;
        QString shown;
    };
    const Case cases[] = {
        {apiError("conflict", "A project named Billing exists."), QStringLiteral("A project named Billing exists.")},
        {apiError("conflict", ""), QStringLiteral("The sync engine refused the request (HTTP 409).")},
    };
    for (const auto& c : cases) {
        // An earlier failure is in the store already; this attempt's own text replaces it.
        fake.script("GET /v1/projects", 500, apiError("internal", "Earlier failure."));
        load();
        // Only the load above was meant to fail. Lifting the script leaves the create as the one
        // scripted refusal, so the text checked below can come only from this attempt.
        fake.unscript("GET /v1/projects");
        ASSERT_EQ(error(), "Earlier failure.");

        fake.script("POST /v1/projects", 409, c.body);
        auto* sheet = ProjectNameSheet::forCreate(store.get(), &owner);
        QSignalSpy done(sheet, &ProjectNameSheet::done);
        sheet->setName(QStringLiteral("Billing"));
        submitAndWait(*sheet);

        EXPECT_EQ(sheet->failure(), c.shown);
        EXPECT_EQ(store->error(), c.shown);
        EXPECT_TRUE(sheet->canSubmit());
        // done stands for success, so a refusal must not send it; otherwise whoever shows the
        // sheet would close it and the text would be lost.
        EXPECT_EQ(done.count(), 0);
    }
}

// With no store the attempt fails inside submit() itself, so the texts can be read without
// waiting. Create and rename each have a sentence of their own, and neither is left busy.
TEST(SheetWithoutStoreText, FallsBackToTheSheetsOwnFailureText)
{
    QObject owner;
    auto* create = ProjectNameSheet::forCreate(nullptr, &owner);
    auto* rename = ProjectNameSheet::forRename(nullptr, QStringLiteral("a"), QStringLiteral("Alpha"), &owner);
    EXPECT_EQ(rename->name(), QStringLiteral("Alpha"));
    create->setName(QStringLiteral("Billing"));
    create->submit();
    rename->submit();
    EXPECT_EQ(create->failure(), QStringLiteral("The project could not be created."));
    EXPECT_EQ(rename->failure(), QStringLiteral("The project could not be renamed."));
    EXPECT_FALSE(create->busy());
}

} // namespace
} // namespace pindrel::test
