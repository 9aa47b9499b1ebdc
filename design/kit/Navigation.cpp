/*
 * Hashes navigation items, gives new sections their ids and wraps both in variant lists for QML.
 */
#include "design/kit/Navigation.h"

#include <QHash>

namespace pindrel {

size_t qHash(const NavItem& item, size_t seed)
{
    // Covers the same three fields that `==` compares, so equal items hash alike.
    return qHashMulti(seed, item.id, item.title, item.systemImage);
}

// Draws a new id on each call, while a copied section keeps the id it had.
NavSection::NavSection(QString title_, QList<NavItem> items_)
    : id(QUuid::createUuid()), title(std::move(title_)), items(std::move(items_))
{
}

QVariantList NavSection::itemList() const
{
    QVariantList list;
    list.reserve(items.size());
    for (const NavItem& item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

QVariantList toVariantList(const QList<NavSection>& sections)
{
    QVariantList list;
    list.reserve(sections.size());
    for (const NavSection& section : sections)
        list.append(QVariant::fromValue(section));
    return list;
}

} // namespace pindrel
