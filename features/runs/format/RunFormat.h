#pragma once
// The texts of run figures, so that a count or a duration reads the same on every screen of runs.

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace pindrel {

namespace runformat {

/// A count with the grouping of `locale` (the user's by default).
QString decimal(std::int64_t value, const QLocale& locale = QLocale::system());
/// A short duration: "—", "250 ms", "12.3s", "1m 0s", "1h 2m 5s".
QString elapsed(double seconds);
/// Each word with its first letter upper case and the rest lower case: an engine word with no text of its own.
QString capitalised(const QString& text);

} // namespace runformat

/// The same texts for views.
class RunFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString decimal(qint64 value) { return runformat::decimal(value); }
    Q_INVOKABLE static QString elapsed(double seconds) { return runformat::elapsed(seconds); }
};

} // namespace pindrel
