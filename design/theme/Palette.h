#pragma once
// Every colour the window draws: one palette per accent and resolved appearance.

#include "design/theme/Look.h"

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// Six shades of one accent for one appearance.
struct AccentRamp {
    Q_GADGET
    QML_VALUE_TYPE(accentRamp)
    Q_PROPERTY(QColor base MEMBER base CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor fillHover MEMBER fillHover CONSTANT)
    Q_PROPERTY(QColor fillPressed MEMBER fillPressed CONSTANT)
    Q_PROPERTY(QColor onFill MEMBER onFill CONSTANT)
public:
    QColor base;        ///< the accent as drawn on surfaces
    QColor onSurface;   ///< accent text and symbols on surfaces
    QColor fill;        ///< accent control at rest
    QColor fillHover;   ///< under the pointer
    QColor fillPressed; ///< while pressed
    QColor onFill;      ///< text and symbols on the fills

    friend bool operator==(const AccentRamp&, const AccentRamp&) = default;
};

/// The four colours of one status.
struct StatusColors {
    Q_GADGET
    QML_VALUE_TYPE(statusColors)
    Q_PROPERTY(QColor solid MEMBER solid CONSTANT)
    Q_PROPERTY(QColor soft MEMBER soft CONSTANT)
    Q_PROPERTY(QColor onSoft MEMBER onSoft CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
public:
    QColor solid;  ///< dots, icons, strong text
    QColor soft;   ///< a faint background of the status
    QColor onSoft; ///< text on `soft`
    QColor border; ///< an outline of the status

    friend bool operator==(const StatusColors&, const StatusColors&) = default;
};

/// The accent's own colour, the same in both appearances.
QColor tint(Accent accent);
AccentRamp ramp(Accent accent, Appearance appearance);

struct Palette {
    Q_GADGET
    QML_VALUE_TYPE(themePalette)
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(pindrel::AccentRamp accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor canvas MEMBER canvas CONSTANT)
    Q_PROPERTY(QColor panel MEMBER panel CONSTANT)
    Q_PROPERTY(QColor panelRaised MEMBER panelRaised CONSTANT)
    Q_PROPERTY(QColor panelSunken MEMBER panelSunken CONSTANT)
    Q_PROPERTY(QColor rowHover MEMBER rowHover CONSTANT)
    Q_PROPERTY(QColor rowSelected MEMBER rowSelected CONSTANT)
    Q_PROPERTY(QColor rowStripe MEMBER rowStripe CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor borderStrong MEMBER borderStrong CONSTANT)
    Q_PROPERTY(QColor focusRing MEMBER focusRing CONSTANT)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary MEMBER textTertiary CONSTANT)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft CONSTANT)
    Q_PROPERTY(QColor accentHairline MEMBER accentHairline CONSTANT)
    Q_PROPERTY(QColor accentGlow MEMBER accentGlow CONSTANT)
    Q_PROPERTY(pindrel::StatusColors ok MEMBER ok CONSTANT)
    Q_PROPERTY(pindrel::StatusColors warn MEMBER warn CONSTANT)
    Q_PROPERTY(pindrel::StatusColors danger MEMBER danger CONSTANT)
    Q_PROPERTY(pindrel::StatusColors info MEMBER info CONSTANT)
    Q_PROPERTY(pindrel::StatusColors neutral MEMBER neutral CONSTANT)
    Q_PROPERTY(QColor panelShadow MEMBER panelShadow CONSTANT)
    Q_PROPERTY(double panelShadowRadius MEMBER panelShadowRadius CONSTANT)
    Q_PROPERTY(double panelShadowY MEMBER panelShadowY CONSTANT)
public:
    Appearance appearance = Appearance::dark;
    AccentRamp accent;
    QColor canvas;
    QColor panel;
    QColor panelRaised;
    QColor panelSunken;
    QColor rowHover;
    QColor rowSelected;
    QColor rowStripe;
    QColor hairline;
    QColor border;
    QColor borderStrong;
    QColor focusRing;
    QColor textPrimary;
    QColor textSecondary;
    QColor textTertiary;
    QColor accentSoft;
    QColor accentHairline;
    QColor accentGlow;
    StatusColors ok;
    StatusColors warn;
    StatusColors danger;
    StatusColors info;
    StatusColors neutral;
    QColor panelShadow;
    double panelShadowRadius = 0;
    double panelShadowY = 0;

    bool isDark() const { return appearance == Appearance::dark; }

    /// Pure: the same accent and appearance always give equal colours.
    static Palette resolve(Accent accent, Appearance appearance);

    friend bool operator==(const Palette&, const Palette&) = default;
};

/// An opaque 8-bit sRGB colour.
inline QColor rgb(int r, int g, int b) { return QColor(r, g, b); }
/// `color` with its opacity multiplied by `opacity`.
QColor withOpacity(QColor color, double opacity);

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::AccentRamp)
Q_DECLARE_METATYPE(pindrel::StatusColors)
Q_DECLARE_METATYPE(pindrel::Palette)
