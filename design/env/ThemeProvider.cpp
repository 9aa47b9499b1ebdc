/*
 * Keeps one theme in step with a selection and a system appearance. Bound sources feed the same
 * setters that previews call directly; these store their input and go through rebuild, which makes
 * a new theme, compares it with the current one and signals only on a difference. Reduce motion is
 * not part of the theme and has its own signal.
 */
#include "design/env/ThemeProvider.h"
#include "design/env/DesignSingleton.h"

#include "design/ambient/AmbientPainter.h"
#include "design/behaviour/ControlAccessible.h"
#include "design/behaviour/DisabledClicks.h"
#include "design/behaviour/PlainToolTips.h"
#include "design/behaviour/ReturnKey.h"
#include "design/behaviour/SheetFocus.h"
#include "design/behaviour/SheetSight.h"
#include "design/behaviour/TopLayerEscape.h"

#include <QQmlEngine>


namespace pindrel {

// Every engine that shows the kit's controls has one: the place to put the controls' application-wide
// behaviour in place.
ThemeProvider::ThemeProvider(QObject* parent) : QObject(parent), theme_(Theme::preview())
{
    installControlAccessibility();
    installTopLayerEscape();
    installDisabledClicks();
    installReturnKey();
    installSheetFocus();
    installSheetSight();
    // The engine that made this singleton is known once it has been made.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QQmlEngine* engine = qmlEngine(this))
                makeSharedToolTipPlain(*engine);
        },
        Qt::QueuedConnection);
}

ThemeProvider* ThemeProvider::of(QQmlEngine& engine) { return designSingleton<ThemeProvider>(engine, "Theme"); }

void ThemeProvider::bind(ThemeSettings* settings, SystemAppearance* system)
{
    // The old sources are cut off first; otherwise they would go on calling the setters after a
    // rebind, and binding the same source twice would run its handlers twice.
    if (settings_)
        disconnect(settings_, nullptr, this, nullptr);
    if (systemSource_)
        disconnect(systemSource_, nullptr, this, nullptr);
    settings_ = settings;
    systemSource_ = system;
    if (settings)
        connect(settings, &ThemeSettings::changed, this, [this] { setSelection(settings_->selection()); });
    if (system) {
        connect(system, &SystemAppearance::appearanceChanged, this,
                [this] { setSystemAppearance(systemSource_->appearance()); });
        connect(system, &SystemAppearance::reduceMotionChanged, this,
                [this] { setReduceMotion(systemSource_->reduceMotion()); });
        // The system appearance and the selection are stored directly, not through their setters,
        // so that the single rebuild at the end sees both new values and no theme is made from one
        // new and one old.
        system_ = system->appearance();
        setReduceMotion(system->reduceMotion());
    }
    if (settings)
        selection_ = settings->selection();
    rebuild();
}

void ThemeProvider::setSelection(const ThemeSelection& selection)
{
    // Compared before selection_ is overwritten, since forcedAppearance() reads the old selection
    // from it.
    const bool forcedChanged = pindrel::forcedAppearance(selection.appearance) != forcedAppearance();
    selection_ = selection;
    // Going from following a dark system to forcing dark can give an equal theme, yet the
    // forcedAppearance property has changed and needs the signal. rebuild stands first so that it
    // runs in every case, and its result prevents a second signal.
    if (!rebuild() && forcedChanged)
        emit themeChanged();
}

void ThemeProvider::setSystemAppearance(Appearance appearance)
{
    // Needs no equality check, as rebuild drops a theme that comes out the same.
    system_ = appearance;
    rebuild();
}

void ThemeProvider::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    emit reduceMotionChanged();
}

bool ThemeProvider::rebuild()
{
    Theme next(selection_, resolveAppearance(selection_.appearance, system_));
    if (next == theme_)
        return false;
    theme_ = std::move(next);
    emit themeChanged();
    return true;
}

QString ThemeProvider::forcedAppearanceName() const
{
    const auto forced = forcedAppearance();
    return forced ? rawValue(*forced) : QString();
}

double ThemeProvider::ambientStrength() const { return pindrel::ambientStrength(theme_.appearance()); }

QColor ThemeProvider::regularMaterial() const
{
    // The factor multiplies the colour's own opacity: in dark, a panel colour at 0.5 would end at
    // 0.36.
    return withOpacity(theme_.palette.panelRaised, dark() ? 0.72 : 0.78);
}

StatusColors ThemeProvider::statusColors(StatusRoles::StatusRole role, const Palette& palette) const
{
    return colors(role, palette);
}

QColor ThemeProvider::surfaceFill(SurfaceLevels::SurfaceLevel level, const Palette& palette) const
{
    return fill(level, palette);
}

} // namespace pindrel
