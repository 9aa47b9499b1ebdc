#pragma once
// How an error callout asks the application to open a support request, without knowing how that is done.
// The application root installs one for the whole window: `Environment.problemReporter` on the window.

#include "client/support/SupportDiagnostics.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class ProblemReporter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application root installs the problem reporter.")
public:
    using Report = std::function<void(const QString& text)>;

    explicit ProblemReporter(Report report, QObject* parent = nullptr);

    /// Hands the error text on, unchanged. Called on the GUI thread.
    Q_INVOKABLE void report(const QString& text) const;

    /// A report that opens the support portal's new request for the text, with the diagnostics of the moment
    /// (taken when the user asks, so that they name the screen and versions of then).
    static Report openingSupportRequest(std::function<SupportDiagnostics()> diagnostics,
                                        std::function<void(const QUrl&)> open);

private:
    Report report_;
};

} // namespace pindrel
