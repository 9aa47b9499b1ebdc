#pragma once
// How the kit's C++ items name themselves to assistive technology without a QML file around them: they
// make Qt Quick's attached `Accessible` object themselves and write its role and name, as
// `Accessible.role` and `Accessible.name` in QML would, with no binding. Lists repeat these items on every
// row and most sessions have no screen reader, so the object is made only once one listens.

#include <QAccessible>
#include <QString>

#include <functional>

class QObject;
class QQuickItem;

namespace pindrel {

/// The attached `Accessible` object of `item`, made when it has none; null only while Qt Quick's types
/// are not registered.
QObject* accessibleAttached(QQuickItem& item);

/// Whether a screen reader listens, including one told only through `QAccessible::setActive`, which
/// `QAccessible::isActive` does not report.
bool readerListening();

/// An item's role and name on its attached `Accessible` object, written once the item completes and a
/// screen reader listens (at completion, or when a reader starts later), and the name again when it
/// changes. A role or name the document gave the item itself is kept.
class AccessibleNaming {
public:
    AccessibleNaming() = default;
    AccessibleNaming(const AccessibleNaming&) = delete;
    AccessibleNaming& operator=(const AccessibleNaming&) = delete;
    ~AccessibleNaming();

    /// `named`, if given, is called with the attached object once it is named, to write what else the item
    /// tells a reader (its selection, its actions).
    void complete(QQuickItem& item, QAccessible::Role role, const QString& name,
                  std::function<void(QObject& attached)> named = {});
    /// The name is now `name`, where it was `was`.
    void rename(const QString& was, const QString& name);

private:
    friend struct ReaderStart;
    void write();
    void stopWaiting();

    QQuickItem* item_ = nullptr;
    QObject* attached_ = nullptr; // a child of the item: lives as long as it
    QString name_;                // the name to write while waiting for a reader
    std::function<void(QObject&)> named_;
    QAccessible::Role role_ = QAccessible::NoRole;
    bool namesItem_ = false;
    // The items waiting for a reader, linked through themselves: joining and leaving cost no allocation.
    AccessibleNaming* previous_ = nullptr;
    AccessibleNaming* next_ = nullptr;
    bool waiting_ = false;
};

} // namespace pindrel
