#pragma once
// The rules of the shared views that a test should reach: which colours a badge draws with, how far a
// progress bar fills, which symbol a callout shows and when it offers to contact support.

#include "design/theme/Look.h"
#include "design/theme/StatusRole.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// The role a count pill draws with: a zero count of any role but `ok` is nothing to point at.
StatusRole countPillRole(qint64 count, StatusRole role);
/// A count as a plain decimal integer, no grouping, a leading minus for negatives.
QString countText(qint64 count);

/// The share of work a bar shows: clamped to 0…1; a fraction that is not a finite number counts as 0.
double progressFraction(double fraction);
/// The fill's width on a bar `barWidth` wide: 0 for no progress, else at least a 4-point stub.
double progressFillWidth(double fraction, double barWidth);

/// What a progress bar says to assistive technology: the shown share as a whole percentage ("42%").
QString percentText(double fraction);

/// The halo's opacity behind a status dot.
double haloOpacity(Appearance appearance);

/// A callout's symbol when the caller gives none.
QString calloutSymbol(StatusRole role);
/// A check row's symbol: a tick for `ok`, an exclamation mark for every other role.
QString checkRowSymbol(StatusRole role);
/// A feature chip's symbol: the given one, else a tick for `ok` and a clock for every other role.
QString featureChipSymbol(StatusRole role, const QString& given);
/// "Contact support" shows only under a reportable error callout in a window that has a problem reporter.
bool showsSupportLink(StatusRole role, bool reportable, bool hasReporter);

class ViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString supportLinkTitle READ supportLinkTitle CONSTANT)
    Q_PROPERTY(QString supportLinkHelp READ supportLinkHelp CONSTANT)
public:
    using QObject::QObject;

    static QString supportLinkTitle() { return QStringLiteral("Contact support"); }
    static QString supportLinkHelp()
    {
        return QStringLiteral("Opens a support request with this error and your Pindrel and Linux versions filled "
                              "in. You review it before sending.");
    }

    /// A theme font with letter spacing in points, or another weight (QML cannot mix `font:` with its parts).
    Q_INVOKABLE QFont tracked(QFont font, double points) const
    {
        font.setLetterSpacing(QFont::AbsoluteSpacing, points);
        return font;
    }
    Q_INVOKABLE QFont weighted(QFont font, int weight) const
    {
        font.setWeight(QFont::Weight(weight));
        return font;
    }

    /// `from` moved `t` (0…1) of the way to `to`, channel by channel: lets a view animate one number for its
    /// pressed state while a theme change recolours it at once.
    Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, double t) const;

    Q_INVOKABLE pindrel::StatusRoles::StatusRole countPillRole(qint64 count, pindrel::StatusRoles::StatusRole role) const
    {
        return pindrel::countPillRole(count, role);
    }
    Q_INVOKABLE QString countText(qint64 count) const { return pindrel::countText(count); }
    Q_INVOKABLE double progressFraction(double fraction) const { return pindrel::progressFraction(fraction); }
    Q_INVOKABLE double progressFillWidth(double fraction, double barWidth) const
    {
        return pindrel::progressFillWidth(fraction, barWidth);
    }
    Q_INVOKABLE QString percentText(double fraction) const { return pindrel::percentText(fraction); }
    Q_INVOKABLE double haloOpacity(bool dark) const
    {
        return pindrel::haloOpacity(dark ? Appearance::dark : Appearance::light);
    }
    Q_INVOKABLE QString calloutSymbol(pindrel::StatusRoles::StatusRole role) const { return pindrel::calloutSymbol(role); }
    Q_INVOKABLE QString checkRowSymbol(pindrel::StatusRoles::StatusRole role) const { return pindrel::checkRowSymbol(role); }
    Q_INVOKABLE QString featureChipSymbol(pindrel::StatusRoles::StatusRole role, const QString& given) const
    {
        return pindrel::featureChipSymbol(role, given);
    }
    Q_INVOKABLE bool showsSupportLink(pindrel::StatusRoles::StatusRole role, bool reportable, bool hasReporter) const
    {
        return pindrel::showsSupportLink(role, reportable, hasReporter);
    }
};

} // namespace pindrel
