#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pindrel {

/// A value that cannot be encoded for a request; nothing is sent.
class EncodingError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Query values: Unicode letters, marks and digits stay, every other character becomes its UTF-8 bytes
/// in upper-case "%XX". Throws `EncodingError` for text that is not valid UTF-8.
std::string escapeQueryValue(std::string_view value);

/// "?project=<id>", the query of the routes that list or act within one project.
std::string projectQuery(std::string_view project);

/// An id or name placed in a path stays one segment: "%", "/", "?", "#", "\", space and control
/// characters are encoded, and so is a whole "." or ".."; every other byte is kept.
std::string pathSegment(std::string_view id);

/// A database name in a path: the URL-path character set without "/".
std::string pathComponent(std::string_view name);

/// The database value of the schema and DDL-script routes: the URL-query character set without
/// "&", "=", "+" and ";".
std::string queryComponent(std::string_view value);

} // namespace pindrel
