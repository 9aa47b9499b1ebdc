#pragma once

#include <string>
#include <string_view>

namespace pindrel::engine {

/// Text safe inside XML or HTML content and quoted attributes: & < > " ' escaped, and control
/// characters that XML does not allow (all below space but tab, LF and CR) dropped.
std::string markupEscape(std::string_view text);

} // namespace pindrel::engine
