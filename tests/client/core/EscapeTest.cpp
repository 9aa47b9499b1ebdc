/*
 * Pins the percent-encoding of text placed in a request target: tables of input and exact output
 * go through DaemonClient::escape and pathSegment, and single checks cover pathComponent and
 * queryComponent.
 */
#include "client/core/DaemonClient.h"

#include <gtest/gtest.h>

using namespace pindrel;

TEST(Escape, KeepsLettersMarksAndDigitsOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a b-c", "a%20b%2Dc"},
        {"x/y", "x%2Fy"},
        {"3f2a9", "3f2a9"},
        {"-_.~", "%2D%5F%2E%7E"},
        {"\xC3\xA4", "\xC3\xA4"},            // ä stays
        {"e\xCC\x81", "e\xCC\x81"},          // e + combining acute (a mark) stays
        {"\xD9\xA3", "\xD9\xA3"},            // Arabic-Indic digit three stays
        {"a&b=c+d", "a%26b%3Dc%2Bd"},
        {"\xE2\x82\xAC", "%E2%82%AC"},       // the euro sign is a symbol
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DaemonClient::escape(in), out) << in;
}

TEST(Escape, InvalidTextIsNeverSentRaw)
{
    // The byte 0xFF cannot occur in UTF-8, so the call throws instead of producing %FF.
    EXPECT_THROW(DaemonClient::escape("\xFF"), EncodingError);
}

TEST(Escape, PathSegmentsStayOneSegment)
{
    // Unlike escape, pathSegment keeps the hyphen. A lone dot or double dot is encoded because URL
    // resolution treats those as steps in the path; three dots are an ordinary name.
    const std::pair<std::string, std::string> cases[] = {
        {"3f2a9-b", "3f2a9-b"}, // ordinary ids unchanged
        {"a/b", "a%2Fb"},      {"a?b#c", "a%3Fb%23c"}, {"50%", "50%25"},
        {"a b", "a%20b"},      {"a\\b", "a%5Cb"},      {"a\nb", "a%0Ab"},
        {".", "%2E"},          {"..", "%2E%2E"},       {"...", "..."},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(pathSegment(in), out) << in;
    EXPECT_EQ(pathComponent("my db/x"), "my%20db%2Fx");
    EXPECT_EQ(pathComponent("shop_1"), "shop_1");
    EXPECT_EQ(queryComponent("a&b=c+d;e f/g"), "a%26b%3Dc%2Bd%3Be%20f/g");
}
