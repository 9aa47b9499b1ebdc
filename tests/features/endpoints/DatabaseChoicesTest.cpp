// The database picker's label, filter and choice.
#include "features/endpoints/database/DatabaseChoices.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;

namespace {

// Mixed capitals and shared parts are deliberate: "ORDERS" finds three names, while "_a" finds
// only "orders_archive".
const QStringList nine{"orders", "orders_archive", "Billing", "analytics", "staging",
                       "inventory", "crm", "ORDERS_2023", "reports"};

} // namespace

// The label and canOpen() follow different things. A choice takes over the label even with no
// names left, but the list can open only while there are names.
TEST(DatabaseChoices, LabelShowsTheChoiceElseTheCountElseThatThereAreNone)
{
    DatabaseChoices choices;
    EXPECT_EQ(choices.label(), "No databases visible");
    EXPECT_FALSE(choices.canOpen());
    choices.setNames({"a", "b", "c"});
    EXPECT_EQ(choices.label(), "Select database (3 available)");
    EXPECT_TRUE(choices.canOpen());
    choices.setCurrent("elsewhere"); // not among the names: shown anyway
    EXPECT_EQ(choices.label(), "elsewhere");
    choices.setNames({});
    EXPECT_EQ(choices.label(), "elsewhere");
    EXPECT_FALSE(choices.canOpen());
}

TEST(DatabaseChoices, FilterTable)
{
    struct Case { const char* name; QString filter; bool searchable; QStringList expected; };
    const Case cases[] = {
        {"empty filter", "", true, nine},
        {"only spaces", "   ", true, nine},
        {"tabs trimmed", "\tcrm\t", true, {"crm"}},
        {"capitals match lower case", "ORDERS", true, {"orders", "orders_archive", "ORDERS_2023"}},
        {"lower case matches capitals", "billing", true, {"Billing"}},
        {"inner text", "_a", true, {"orders_archive"}},
        {"inner space kept", "ord ers", true, {}},
        {"a line break is not trimmed", "crm\n", true, {}},
        {"no match", "zzz", true, {}},
        // The mended rule: a filter the user cannot see hides nothing.
        {"filter without a field", "crm", false, nine},
    };
    // Each case gets a new object, so no filter or setting carries over to the next.
    for (const Case& c : cases) {
        DatabaseChoices choices;
        choices.setNames(nine);
        choices.setSearchable(c.searchable);
        choices.setFilter(c.filter);
        EXPECT_EQ(choices.filtered(), c.expected) << c.name;
    }
}

TEST(DatabaseChoices, FilterFollowsTheUsersLocaleForCase)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Under Turkish rules the capital I lowers to the dotless ı.
    EXPECT_EQ(filterNames({"ınvoices", "invoices"}, "INV"), QStringList({"ınvoices"}));
    // The default locale is shared by the whole process, so it is put back before the second check
    // and for the tests that follow.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(filterNames({"ınvoices", "invoices"}, "INV"), QStringList({"invoices"}));
}

// Matching trims the spaces but the message keeps them. The message is empty both without a filter
// and when something matches, as "crm" does.
TEST(DatabaseChoices, NothingMatchesQuotesTheFilterAsTyped)
{
    DatabaseChoices choices;
    choices.setNames(nine);
    choices.setSearchable(true);
    EXPECT_EQ(choices.nothingMatches(), "");
    choices.setFilter(" zz ");
    EXPECT_EQ(choices.nothingMatches(), "Nothing matches \" zz \".");
    choices.setFilter("crm");
    EXPECT_EQ(choices.nothingMatches(), "");
}

TEST(DatabaseChoices, ChoosingEmptiesTheFilterAndReportsOnceNewNamesClearIt)
{
    DatabaseChoices choices;
    choices.setNames(nine);
    choices.setSearchable(true);
    choices.setFilter("ord");
    QSignalSpy chosen(&choices, &DatabaseChoices::chosen);
    // One choice must give one signal carrying the name, and must empty the filter "ord".
    choices.choose("orders_archive");
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "orders_archive");
    EXPECT_EQ(choices.filter(), "");

    choices.setFilter("crm");
    choices.setNames(nine); // the same names: the filter stays
    EXPECT_EQ(choices.filter(), "crm");
    // Drops "orders" and adds "crm_backup", so there are still nine names and "crm" would still
    // match. The filter goes because the names differ, not because their number changed or nothing
    // matches.
    choices.setNames(QStringList(nine.mid(1)) << "crm_backup");
    EXPECT_EQ(choices.filter(), "");
}
