#include "design/kit/KitAccessible.h"

#include "design/kit/KitItems.h"

#include <QMetaType>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <utility>

namespace pindrel {

namespace {

QQmlAttachedPropertiesFunc attachedFactory()
{
    // Qt Quick's attached type is private API; its factory is found through the type's public registration.
    static QQmlAttachedPropertiesFunc make = nullptr;
    if (!make) {
        if (const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject())
            make = qmlAttachedPropertiesFunction(nullptr, type);
    }
    return make;
}

} // namespace

/// Hears a screen reader start and names every item that waited for one. Installed before any window, as
/// `QAccessible::isActive` does not report every start (a test's `setActive`).
struct ReaderStart : QAccessible::ActivationObserver {
    AccessibleNaming* first = nullptr;
    bool heard = false;

    void accessibilityActiveChanged(bool active) override
    {
        heard = active;
        while (active && first)
            first->write();
    }

    bool listening() const { return heard || QAccessible::isActive(); }

    static ReaderStart& instance()
    {
        // Never removed: the observer list may go before a static of ours would.
        static ReaderStart* const start = [] {
            auto* made = new ReaderStart;
            QAccessible::installActivationObserver(made);
            return made;
        }();
        return *start;
    }
};

namespace {
void hearReaders() { ReaderStart::instance(); }
} // namespace
Q_CONSTRUCTOR_FUNCTION(hearReaders)

bool readerListening() { return ReaderStart::instance().listening(); }

QObject* accessibleAttached(QQuickItem& item)
{
    const QQmlAttachedPropertiesFunc make = attachedFactory();
    return make ? qmlAttachedPropertiesObject(&item, make, true) : nullptr;
}

AccessibleNaming::~AccessibleNaming() { stopWaiting(); }

void AccessibleNaming::stopWaiting()
{
    if (!waiting_)
        return;
    ReaderStart& start = ReaderStart::instance();
    (previous_ ? previous_->next_ : start.first) = next_;
    if (next_)
        next_->previous_ = previous_;
    previous_ = next_ = nullptr;
    waiting_ = false;
}

void AccessibleNaming::complete(QQuickItem& item, QAccessible::Role role, const QString& name,
                                std::function<void(QObject& attached)> named)
{
    item_ = &item;
    role_ = role;
    name_ = name;
    named_ = std::move(named);
    ReaderStart& start = ReaderStart::instance();
    // A document that set any of `Accessible` made the object already: it is written at once, as before.
    const QQmlAttachedPropertiesFunc make = attachedFactory();
    if (start.listening() || (make && qmlAttachedPropertiesObject(&item, make, false))) {
        write();
        return;
    }
    waiting_ = true;
    next_ = start.first;
    if (next_)
        next_->previous_ = this;
    start.first = this;
}

void AccessibleNaming::write()
{
    stopWaiting();
    attached_ = accessibleAttached(*item_);
    const QString name = std::exchange(name_, QString());
    if (!attached_)
        return;
    if (kitProperty(*attached_, "role").read(attached_).value<QAccessible::Role>() == QAccessible::NoRole)
        kitProperty(*attached_, "role").write(attached_, QVariant::fromValue(role_));
    namesItem_ = kitProperty(*attached_, "name").read(attached_).toString().isEmpty();
    if (namesItem_)
        kitProperty(*attached_, "name").write(attached_, name);
    if (const auto named = std::exchange(named_, {}))
        named(*attached_);
}

void AccessibleNaming::rename(const QString& was, const QString& name)
{
    if (waiting_) {
        name_ = name;
        return;
    }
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
