#pragma once
// How the kit's C++ items name themselves to assistive technology without a QML file around them: they
// make Qt Quick's attached `Accessible` object themselves and write its role and name, as
// `Accessible.role` and `Accessible.name` in QML would, with no binding.

#include <QAccessible>
#include <QString>

class QObject;
class QQuickItem;

namespace pindrel {

/// The attached `Accessible` object of `item`, made when it has none; null only while Qt Quick's types
/// are not registered.
QObject* accessibleAttached(QQuickItem& item);

/// An item's role and name on its attached `Accessible` object, written once the item completes and the
/// name again when it changes. A role or name the document gave the item itself is kept.
class AccessibleNaming {
public:
    void complete(QQuickItem& item, QAccessible::Role role, const QString& name);
    /// The name is now `name`, where it was `was`.
    void rename(const QString& was, const QString& name);

private:
    QObject* attached_ = nullptr; // a child of the item: lives as long as it
    bool namesItem_ = false;
};

} // namespace pindrel
