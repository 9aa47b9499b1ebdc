#pragma once
// How an error callout asks the application to open a support request, without knowing how that is done.
// The application root installs one for the whole window (`Environment.problemReporter` on the window); its
// report opens the support portal's new request (SupportLinks::newRequest) for the text.

#include <QObject>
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

private:
    Report report_;
};

} // namespace pindrel
