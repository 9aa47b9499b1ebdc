#pragma once

#include "client/support/SupportDiagnostics.h"

#include <QUrl>

#include <optional>
#include <string>

namespace pindrel {

/// Addresses of the maker's customer portal: the help pages and a prefilled new support request.
/// Nothing is sent from here; the caller opens the address in the browser.
class SupportLinks {
public:
    SupportLinks() = delete;

    /// The most characters (user-perceived) of the problem text that go into a request body.
    static constexpr int problemLimit = 1500;

    /// The portal's address, set by the build.
    static QUrl portal();
    static QUrl help();
    /// The portal's new-request page with "subject", "body" and "from" filled in, in that order.
    static QUrl newRequest(const std::optional<std::string>& problem, const SupportDiagnostics& diagnostics);

    /// One line: the first line of the problem (shortened past 90 characters) after the screen.
    static std::string subject(const std::optional<std::string>& problem, const std::optional<std::string>& screen);
    static std::string body(const std::optional<std::string>& problem, const SupportDiagnostics& diagnostics);
};

} // namespace pindrel
