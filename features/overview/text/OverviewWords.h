/*
 * Hands the dashboard's texts to QML as properties of one singleton. Plain texts are const members
 * exposed through MEMBER, while the brand colour and the cards come from getters. Every property
 * is CONSTANT and has no change signal, so a value must stay the same for the life of the object;
 * a text that can change would need a NOTIFY signal instead.
 */
#pragma once
// The dashboard's fixed words for its views: the hero, the destination cards, the panels' titles and
// empty lines, the tagline and the artwork's stages.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class OverviewWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString headlineSnapshot MEMBER headlineSnapshot CONSTANT)
    Q_PROPERTY(QString headlineCompare MEMBER headlineCompare CONSTANT)
    Q_PROPERTY(QString headlineFollow MEMBER headlineFollow CONSTANT)
    /// The headline's last word is in the brand colour, the same in light and dark.
    Q_PROPERTY(QColor brandOrange READ brandOrange CONSTANT)
    Q_PROPERTY(QString pitch MEMBER pitch CONSTANT)
    Q_PROPERTY(QString newComparison MEMBER newComparison CONSTANT)
    Q_PROPERTY(QString createSchedule MEMBER createSchedule CONSTANT)
    /// Maps {title, detail, symbol, tint ("info", "warn", "accent", "ok"), key}.
    Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
    Q_PROPERTY(QStringList taglineLines MEMBER taglineLines CONSTANT)
    Q_PROPERTY(QStringList stages MEMBER stages CONSTANT)
    Q_PROPERTY(QString recentTitle MEMBER recentTitle CONSTANT)
    Q_PROPERTY(QString recentEmpty MEMBER recentEmpty CONSTANT)
    Q_PROPERTY(QString upcomingTitle MEMBER upcomingTitle CONSTANT)
    Q_PROPERTY(QString upcomingEmpty MEMBER upcomingEmpty CONSTANT)
    Q_PROPERTY(QString upcomingHelp MEMBER upcomingHelp CONSTANT)
    Q_PROPERTY(QString healthTitle MEMBER healthTitle CONSTANT)
    Q_PROPERTY(QString healthEmpty MEMBER healthEmpty CONSTANT)
    Q_PROPERTY(QString ringHelp MEMBER ringHelp CONSTANT)
    Q_PROPERTY(QString breakdownHint MEMBER breakdownHint CONSTANT)
    Q_PROPERTY(QString ofHundred MEMBER ofHundred CONSTANT)
    Q_PROPERTY(QString planPicker MEMBER planPicker CONSTANT)

public:
    using QObject::QObject;

    // Builds a new list on each call and caches nothing.
    QVariantList destinations() const;
    QColor brandOrange() const;

    // The first two parts of the headline end in a space and the last does not, so set side by
    // side they read "Snapshot. Compare. Follow."
    const QString headlineSnapshot = QStringLiteral("Snapshot. ");
    const QString headlineCompare = QStringLiteral("Compare. ");
    const QString headlineFollow = QStringLiteral("Follow.");
    // The compiler joins adjacent literals without adding anything, so the space at the end of
    // each piece is what separates the words there.
    const QString pitch = QStringLiteral("Keep your data in sync with confidence. Compare schemas, reconcile "
                                         "differences, capture changes, and automate it all — across any "
                                         "environment.");
    const QString newComparison = QStringLiteral("New comparison");
    const QString createSchedule = QStringLiteral("Create schedule");
    // Six entries, of which the third is empty: it parts "DIFFERENT ENVIRONMENTS." from "A MORE
    // CONSISTENT TOMORROW." Dropping empty entries would run the two together.
    const QStringList taglineLines{QStringLiteral("DIFFERENT"), QStringLiteral("ENVIRONMENTS."), QString(),
                                   QStringLiteral("A MORE"),    QStringLiteral("CONSISTENT"),    QStringLiteral("TOMORROW.")};
    // Views get these as a plain list, so the order here is the only order they have.
    const QStringList stages{QStringLiteral("Schemas"), QStringLiteral("Data"), QStringLiteral("Drift"),
                             QStringLiteral("Replicated")};
    const QString recentTitle = QStringLiteral("Recent activity");
    const QString recentEmpty = QStringLiteral("Nothing has run yet.");
    const QString upcomingTitle = QStringLiteral("Upcoming schedules");
    const QString upcomingEmpty = QStringLiteral("Nothing runs on its own in this project yet.");
    const QString upcomingHelp = QStringLiteral("Open Schedules");
    const QString healthTitle = QStringLiteral("Plan health");
    // This names the absence of plans as the reason, so it fits only a project without any, not a
    // failed read.
    const QString healthEmpty = QStringLiteral("There are no plans in this project yet, so there is nothing to score.");
    const QString ringHelp = QStringLiteral("Show what the score is made of");
    const QString breakdownHint = QStringLiteral("Click for the breakdown");
    // Words the tail of a score, as in "72 of 100", hence the lower case and no leading space.
    const QString ofHundred = QStringLiteral("of 100");
    const QString planPicker = QStringLiteral("Plan");
};

} // namespace pindrel
