/*
 * Maps each TLS mode to a short title and a sentence on its effect; these are display texts only
 * and set nothing on the channel.
 */
#include "records/connections/TLSMode.h"

namespace pindrel {

// A mode without a case yields an empty view, here and in `summary`.
std::string_view title(TLSMode mode)
{
    switch (mode) {
    case TLSMode::default_: return "Engine default";
    case TLSMode::off: return "Off";
    case TLSMode::prefer: return "Prefer";
    case TLSMode::require: return "Require";
    case TLSMode::verifyFull: return "Verify full";
    }
    return {};
}

std::string_view summary(TLSMode mode)
{
    switch (mode) {
    // The escape is an em dash, which takes several bytes in UTF-8, so the view's size isn't its
    // character count.
    case TLSMode::default_: return "Whatever this engine did before \u2014 unchanged";
    case TLSMode::off: return "Never use TLS; refuse an encrypted channel";
    case TLSMode::prefer: return "Encrypt when the server offers it, plain otherwise";
    case TLSMode::require: return "Encrypt, but do not check the server's certificate";
    case TLSMode::verifyFull: return "Encrypt and verify the server's certificate and name";
    }
    return {};
}

} // namespace pindrel
