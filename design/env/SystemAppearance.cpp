/*
 * Holds the desktop's colour scheme and motion preference, and keeps them current over D-Bus.
 * Construction takes the palette's appearance first, then subscribes to changes, then requests
 * both settings. Replies and change signals meet in apply, which leads to the setters, and those
 * signal only real changes. The palette decides the appearance for as long as portalScheme_ is
 * empty.
 */
#include "design/env/SystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace pindrel {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString schemeKey = QStringLiteral("color-scheme");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value)
{
    // Callers have already taken off one layer with variant(): a doubly wrapped 1 arrives as a
    // QDBusVariant and is opened here, a singly wrapped 1 passes straight through.
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

void SystemAppearance::setAppearance(Appearance appearance)
{
    if (appearance == appearance_)
        return;
    appearance_ = appearance;
    emit appearanceChanged();
}

void SystemAppearance::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

DesktopPortalAppearance::DesktopPortalAppearance(QObject* parent) : SystemAppearance(parent)
{
    // Set before the bus is tried, so there is a usable appearance while the replies are pending,
    // or for good when there is no session bus.
    setAppearance(paletteAppearance());
    if (qApp)
        qApp->installEventFilter(this);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribing before reading means a change made in between is not missed. The slot is looked
    // up by its text signature at run time, so a change to its name or parameters must be repeated
    // here.
    bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(appearanceGroup, schemeKey);
    read(interfaceGroup, animationsKey);
}

Appearance DesktopPortalAppearance::fromPaletteLightness(int lightness)
{
    // Lightness runs from 0 to 255: 127 is dark, 128 is light.
    return lightness < 128 ? Appearance::dark : Appearance::light;
}

std::optional<Appearance> DesktopPortalAppearance::fromColorScheme(uint value)
{
    if (value == 1)
        return Appearance::dark;
    if (value == 2)
        return Appearance::light;
    return std::nullopt;
}

Appearance DesktopPortalAppearance::paletteAppearance() const
{
    return fromPaletteLightness(QGuiApplication::palette().color(QPalette::Window).lightness());
}

void DesktopPortalAppearance::read(const QString& group, const QString& key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    call << group << key;
    // As a child of this object the watcher goes with it if the reply never comes; otherwise the
    // handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // An error reply changes nothing, so the palette's appearance or the last known value
        // stays.
        if (!reply.isError())
            apply(group, key, reply.value().variant());
        w->deleteLater();
    });
}

void DesktopPortalAppearance::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    apply(group, key, value.variant());
}

void DesktopPortalAppearance::apply(const QString& group, const QString& key, const QVariant& raw)
{
    const QVariant value = unwrap(raw);
    // A value that does not convert to a number becomes 0, which counts as no preference.
    if (group == appearanceGroup && key == schemeKey)
        applyScheme(fromColorScheme(value.toUInt()));
    else if (group == interfaceGroup && key == animationsKey && value.metaType() == QMetaType::fromType<bool>())
        setReduceMotion(!value.toBool());
}

void DesktopPortalAppearance::applyScheme(std::optional<Appearance> scheme)
{
    // Stored even when empty, because the event filter checks it. If the scheme goes from 1 to 0,
    // the palette takes over again at once.
    portalScheme_ = scheme;
    setAppearance(scheme.value_or(paletteAppearance()));
}

bool DesktopPortalAppearance::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application also sees events meant for other objects, hence the check on
    // watched. The event is passed on, not consumed.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !portalScheme_)
        setAppearance(paletteAppearance());
    return SystemAppearance::eventFilter(watched, event);
}

} // namespace pindrel
