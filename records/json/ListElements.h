#pragma once
// Finding the elements of one list in a large reply without parsing the whole reply at once, so that a
// list is read one element at a time and memory holds only one element's parsed document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel::json {

/// The bytes of each element of the array under `key` in the top-level object of `body`. Every other
/// member's value is parsed here to check it; the elements are left for the caller to parse, and once
/// they all parse the reply is well-formed JSON as a whole. None when the reply is not of that plain
/// shape (a fault outside the elements, no such key, a value that is no array, an escaped top-level key,
/// nesting near the parser's limit): the caller then reads it whole.
std::optional<std::vector<std::string_view>> listElements(const std::string& body, std::string_view key);

} // namespace pindrel::json
