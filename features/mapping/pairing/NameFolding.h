#pragma once
// Target tables and columns are matched ignoring letter case: names are folded to lower case once and
// compared as folded texts.

#include <string>
#include <string_view>

namespace pindrel {

std::string folded(std::string_view name);
bool sameIgnoringCase(std::string_view a, std::string_view b);

} // namespace pindrel
