#include "design/kit/KitAccessible.h"

#include "design/kit/KitItems.h"

#include <QMetaType>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace pindrel {

QObject* accessibleAttached(QQuickItem& item)
{
    // Qt Quick's attached type is private API; its factory is found through the type's public registration.
    static QQmlAttachedPropertiesFunc make = nullptr;
    if (!make) {
        if (const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject())
            make = qmlAttachedPropertiesFunction(nullptr, type);
    }
    return make ? qmlAttachedPropertiesObject(&item, make, true) : nullptr;
}

void AccessibleNaming::complete(QQuickItem& item, QAccessible::Role role, const QString& name)
{
    attached_ = accessibleAttached(item);
    if (!attached_)
        return;
    if (kitProperty(*attached_, "role").read(attached_).value<QAccessible::Role>() == QAccessible::NoRole)
        kitProperty(*attached_, "role").write(attached_, QVariant::fromValue(role));
    namesItem_ = kitProperty(*attached_, "name").read(attached_).toString().isEmpty();
    if (namesItem_)
        kitProperty(*attached_, "name").write(attached_, name);
}

void AccessibleNaming::rename(const QString& was, const QString& name)
{
    if (!attached_ || !namesItem_)
        return;
    // Named by someone else since: theirs stays.
    if (kitProperty(*attached_, "name").read(attached_).toString() != was) {
        namesItem_ = false;
        return;
    }
    kitProperty(*attached_, "name").write(attached_, name);
}

} // namespace pindrel
