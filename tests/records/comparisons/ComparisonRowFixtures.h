#pragma once
// A realistic page of differing rows, shared by the record and route tests.

#include <string>

namespace pindrel::test {

inline const std::string kRow = R"({"key":["17",null],"source":[null,"","Ada"],"target":["x","","Ada L."],)"
                         R"("included":false,"key_json":"[\"17\",null]"})";

inline const std::string kPage = R"({"table":"customers","kind":"update","key_columns":["id","region"],)"
                          R"("columns":["note","email","name"],"rows":[)" + kRow + R"(],)"
                          R"("kept":1000,"found":2500,"offset":100,"limit":100})";

} // namespace pindrel::test
