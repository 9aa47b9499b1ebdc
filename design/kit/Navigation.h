#pragma once
// The sidebar's navigation model: destinations and the titled groups they are shown in.

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// One sidebar destination; `id` is what the selection holds while it is selected.
struct NavItem {
    Q_GADGET
    QML_VALUE_TYPE(navItem)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString systemImage MEMBER systemImage CONSTANT)
public:
    QString id;
    QString title;
    QString systemImage;

    friend bool operator==(const NavItem&, const NavItem&) = default;
};

size_t qHash(const NavItem& item, size_t seed = 0);

/// A titled group of items. Each section made gets a new random id, so two sections built from the same
/// values are different sections to the view.
struct NavSection {
    Q_GADGET
    QML_VALUE_TYPE(navSection)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The items as a list QML can repeat over.
    Q_PROPERTY(QVariantList items READ itemList CONSTANT)
public:
    NavSection() = default;
    NavSection(QString title, QList<NavItem> items);

    QUuid id;
    QString title;
    QList<NavItem> items;

    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    QVariantList itemList() const;
};

/// The sections as a list QML can repeat over.
QVariantList toVariantList(const QList<NavSection>& sections);

} // namespace pindrel
