/*
 * Maps each connection kind to its fixed display texts and icon name.
 */
#include "records/connections/ConnectionKind.h"

namespace pindrel {

// The switch has no `default`, so compilers can warn when a new kind lacks a case. A value outside
// the enumeration falls through to an empty view; the other views point at literals and stay valid
// for the whole run.
std::string_view title(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::standard: return "Standard Connection";
    case ConnectionKind::local: return "Local computer Database";
    }
    return {};
}

std::string_view summary(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::standard: return "Direct connection to a database server";
    case ConnectionKind::local: return "Use a database running on this computer";
    }
    return {};
}

std::string_view symbol(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::standard: return "network";
    case ConnectionKind::local: return "desktopcomputer";
    }
    return {};
}

} // namespace pindrel
