#pragma once
// The theme the whole window shares: resolved from the stored selection and the system's appearance,
// rebuilt whenever either changes. QML reads it as the singleton `Theme`.

#include "design/env/SystemAppearance.h"
#include "design/env/ThemeSettings.h"
#include "design/theme/StatusRole.h"
#include "design/theme/SurfaceLevel.h"
#include "design/theme/Theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pindrel {

class ThemeProvider : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(pindrel::Palette palette READ palette NOTIFY themeChanged)
    Q_PROPERTY(pindrel::Metrics metrics READ metrics NOTIFY themeChanged)
    Q_PROPERTY(pindrel::Typography type READ type NOTIFY themeChanged)
    Q_PROPERTY(pindrel::AccentRamp accent READ accent NOTIFY themeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    /// Raw values of the selection's accent and ambience.
    Q_PROPERTY(QString accentName READ accentName NOTIFY themeChanged)
    Q_PROPERTY(QString ambience READ ambience NOTIFY themeChanged)
    /// The accent's own tint, which the window backgrounds are drawn from.
    Q_PROPERTY(QColor tint READ tint NOTIFY themeChanged)
    /// The accent the standard controls draw with.
    Q_PROPERTY(QColor controlTint READ controlTint NOTIFY themeChanged)
    /// "light" or "dark" when the user forces the window's appearance, empty when it follows the system.
    Q_PROPERTY(QString forcedAppearance READ forcedAppearanceName NOTIFY themeChanged)
    /// Strength of the background layers: 1 in dark, 0.35 in light.
    Q_PROPERTY(double ambientStrength READ ambientStrength NOTIFY themeChanged)
    /// The translucent fill standing in for the platform's regular material.
    Q_PROPERTY(QColor regularMaterial READ regularMaterial NOTIFY themeChanged)
    /// The hairline around floating glass: white at 0.1.
    Q_PROPERTY(QColor glassOutline READ glassOutline CONSTANT)
    /// The opacity of a surface's fill inside glass or a filled container.
    Q_PROPERTY(double flattenedOpacity READ flattenedOpacity CONSTANT)
    Q_PROPERTY(QFont eyebrowFont READ eyebrowFont NOTIFY themeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
public:
    explicit ThemeProvider(QObject* parent = nullptr);

    /// The engine's instance (created on first use).
    static ThemeProvider* of(QQmlEngine& engine);

    /// Follow the stored selection and the system; both must outlive the provider or be destroyed first.
    void bind(ThemeSettings* settings, SystemAppearance* system);
    /// For previews and renders: a selection and a system appearance without a store.
    void setSelection(const ThemeSelection& selection);
    void setSystemAppearance(Appearance appearance);
    void setReduceMotion(bool reduce);

    const Theme& theme() const { return theme_; }
    const ThemeSelection& selection() const { return selection_; }
    std::optional<Appearance> forcedAppearance() const { return pindrel::forcedAppearance(selection_.appearance); }

    Palette palette() const { return theme_.palette; }
    Metrics metrics() const { return theme_.metrics; }
    Typography type() const { return theme_.type; }
    AccentRamp accent() const { return theme_.accent(); }
    bool dark() const { return theme_.appearance() == Appearance::dark; }
    QString accentName() const { return rawValue(theme_.selection.accent); }
    QString ambience() const { return rawValue(theme_.selection.ambience); }
    QColor tint() const { return pindrel::tint(theme_.selection.accent); }
    QColor controlTint() const { return theme_.palette.accent.base; }
    QString forcedAppearanceName() const;
    double ambientStrength() const;
    QColor regularMaterial() const;
    double flattenedOpacity() const { return flattenedFillOpacity; }
    QColor glassOutline() const { return withOpacity(QColor(255, 255, 255), 0.1); }
    QFont eyebrowFont() const { return pindrel::eyebrowFont(theme_.type); }
    bool reduceMotion() const { return reduceMotion_; }

    /// The four colours of a status role; views pass `Theme.palette` so that their bindings follow it.
    Q_INVOKABLE pindrel::StatusColors statusColors(pindrel::StatusRoles::StatusRole role,
                                                   const pindrel::Palette& palette) const;
    /// The fill of a surface level.
    Q_INVOKABLE QColor surfaceFill(pindrel::SurfaceLevels::SurfaceLevel level, const pindrel::Palette& palette) const;
    /// `color` with its opacity multiplied by `opacity`.
    Q_INVOKABLE QColor opacity(const QColor& color, double opacity) const { return withOpacity(color, opacity); }

signals:
    void themeChanged();
    void reduceMotionChanged();

private:
    /// True when the theme changed.
    bool rebuild();

    ThemeSelection selection_;
    Appearance system_ = Appearance::dark;
    bool reduceMotion_ = false;
    Theme theme_;
    QPointer<ThemeSettings> settings_;
    QPointer<SystemAppearance> systemSource_;
};

} // namespace pindrel
