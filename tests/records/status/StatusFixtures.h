#pragma once
// The engine's status and one configuration entry, shared by the record and route tests.

#include <string>

namespace pindrel::test {

inline const std::string kStatus = R"({"engine":"running","epoch":"e-20240501","version":"1.4.2","live_runs":2,"stuck_runs":0,"pid":811})";
inline const std::string kEntry = R"({"key":"PINDREL_KEY_STORE","value":"file","source":"env","kind":"string"})";

} // namespace pindrel::test
