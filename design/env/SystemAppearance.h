#pragma once
// What the desktop reports: its light or dark colour scheme and whether it asks for less motion.

#include "design/theme/Look.h"

#include <QDBusVariant>
#include <QObject>

namespace pindrel {

/// The current system values; tests set them directly, `DesktopPortalAppearance` keeps them current.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Appearance appearance() const { return appearance_; }
    void setAppearance(Appearance appearance);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

signals:
    void appearanceChanged();
    void reduceMotionChanged();

private:
    Appearance appearance_ = Appearance::light;
    bool reduceMotion_ = false;
};

/// The portal's color-scheme setting (1 dark, 2 light), read asynchronously and followed through its
/// change signal; with no portal or no preference, the application palette's window lightness. Animations
/// turned off in the desktop's interface settings count as reduce motion.
class DesktopPortalAppearance : public SystemAppearance {
    Q_OBJECT
public:
    explicit DesktopPortalAppearance(QObject* parent = nullptr);

    /// Dark when the window colour is darker than middle grey.
    static Appearance fromPaletteLightness(int lightness);
    /// 1 is dark, 2 light; anything else is no preference.
    static std::optional<Appearance> fromColorScheme(uint value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& group, const QString& key);
    void apply(const QString& group, const QString& key, const QVariant& value);
    void applyScheme(std::optional<Appearance> scheme);
    Appearance paletteAppearance() const;

    std::optional<Appearance> portalScheme_;
};

} // namespace pindrel
