#include "records/json/ListElements.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace pindrel;

namespace {

std::optional<std::vector<std::string>> elementsOf(const std::string& body)
{
    const auto pieces = json::listElements(body, "runs");
    if (!pieces)
        return std::nullopt;
    return std::vector<std::string>(pieces->begin(), pieces->end());
}

using Pieces = std::vector<std::string>;

} // namespace

TEST(ListElements, DelimitsEachElementByStructureAlone)
{
    const std::pair<std::string, Pieces> cases[] = {
        {R"({"runs":[]})", {}},
        {R"({"runs":[{"a":1},{"b":"x]},{"}]})", {R"({"a":1})", R"({"b":"x]},{"})"}},
        // Other members before and after, blanks everywhere, brackets and escaped quotes inside strings.
        {" {\n \"more\" : {\"x\":[1,{\"y\":\"\\\"]\"}]} ,\t\"runs\" : [ 1 , \"t\\\\\" , [3,[4]] , null ] , \"tail\":true } \n",
         {"1", R"("t\\")", "[3,[4]]", "null"}},
        // The first member of the name is the list, as a lookup in the whole document finds it.
        {R"({"runs":[1],"runs":[2,3]})", {"1"}},
        // An empty element is handed on: its own parse refuses it.
        {R"({"runs":[1,]})", {"1", ""}},
    };
    for (const auto& [body, pieces] : cases) {
        const auto got = elementsOf(body);
        ASSERT_TRUE(got) << body;
        EXPECT_EQ(*got, pieces) << body;
    }
}

TEST(ListElements, LeavesEveryOtherShapeToTheWholeParse)
{
    const std::string deep = R"({"runs":[)" + std::string(1000, '[') + std::string(1000, ']') + "]}";
    const std::string cases[] = {
        "",
        "[]",
        R"("runs")",
        "{}",
        R"({"other":[]})",
        R"({"runs":{}})",
        R"({"runs":null})",
        R"({"r\u0075ns":[]})",           // an escaped key
        R"({"runs":[1]} x)",              // something after the reply
        R"({"runs":[1])",                 // no end
        R"({"runs":[1],"more":tru})",     // a fault in another member
        R"({"more":[1,2},"runs":[1]})",   // a fault before the list
        R"({"runs":[1] "more":1})",       // a missing comma
        R"({"runs":["open]})",            // an unterminated string
        "{\"ru\nns\":[]}",                // a control character in a key
        deep,                             // nesting near the parser's limit
    };
    for (const std::string& body : cases)
        EXPECT_FALSE(elementsOf(body)) << body.substr(0, 60);
}
