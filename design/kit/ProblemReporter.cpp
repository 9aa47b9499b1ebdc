/*
 * Passes an error text to an installed callback, and can build one that opens a support request.
 */
#include "design/kit/ProblemReporter.h"

#include "client/support/SupportLinks.h"

namespace pindrel {

ProblemReporter::ProblemReporter(Report report, QObject* parent) : QObject(parent), report_(std::move(report)) {}

void ProblemReporter::report(const QString& text) const
{
    // Calling an empty `std::function` throws, so without a callback the text is dropped.
    if (report_)
        report_(text);
}

ProblemReporter::Report ProblemReporter::openingSupportRequest(std::function<SupportDiagnostics()> diagnostics,
                                                               std::function<void(const QUrl&)> open)
{
    // `diagnostics` runs on each report, not when the callback is built.
    return [diagnostics = std::move(diagnostics), open = std::move(open)](const QString& text) {
        open(SupportLinks::newRequest(text.toStdString(), diagnostics()));
    };
}

} // namespace pindrel
