/*
 * Checks the wording that a few small text functions return for given state flags, by running a
 * table of calls against the exact English strings expected.
 */
#include "features/comparisons/text/ComparisonsWords.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pindrel::test {
namespace {

TEST(ComparisonsWords, TextsPickedByStateReadAsTheScreenShowsThem)
{
    using W = ComparisonsWords;
    // Both flags are tried together for the placeholder: the first wins, so (true, true) still
    // reads as loading, and (false, false) gives no text at all. The calls are wrapped in lambdas
    // so that functions with different parameters fit one table.
    const std::vector<std::pair<std::function<QString()>, const char*>> cases{
        {[] { return W::historyPlaceholder(true, false); }, "Loading\u2026"},
        {[] { return W::historyPlaceholder(true, true); }, "Loading\u2026"},
        {[] { return W::historyPlaceholder(false, true); }, "Nothing has been compared in this project yet."},
        {[] { return W::historyPlaceholder(false, false); }, ""},
        {[] { return W::rowActionHelp(true); }, "Stop this comparison"},
        {[] { return W::rowActionHelp(false); }, "Delete this comparison from the history"},
        {[] { return W::exportDismiss(false); }, "Cancel"},
        {[] { return W::exportDismiss(true); }, "Done"},
        {[] { return W::proceed(0); }, "Continue"},
        {[] { return W::proceed(1); }, "Start Comparison"},
        {[] { return W::includeHelp(true); }, "This row will be written to the target."},
        {[] { return W::includeHelp(false); }, "This row will be left exactly as it is."},
        {[] { return W::rowsOf(QStringLiteral("orders")); }, "Rows of orders"},
    };
    // The row index goes into the failure message, since the lambdas themselves print nothing
    // useful.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first(), QString::fromUtf8(cases[i].second)) << "case " << i;
}

} // namespace
} // namespace pindrel::test
