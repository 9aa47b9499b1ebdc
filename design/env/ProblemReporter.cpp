/*
 * Passes the error text to the stored callback; with an empty one, nothing happens.
 */
#include "design/env/ProblemReporter.h"

namespace pindrel {

ProblemReporter::ProblemReporter(Report report, QObject* parent) : QObject(parent), report_(std::move(report)) {}

void ProblemReporter::report(const QString& text) const
{
    if (report_)
        report_(text);
}

} // namespace pindrel
