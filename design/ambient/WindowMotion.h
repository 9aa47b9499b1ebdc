#pragma once
// Whether a window's aurora and artwork move. A scene graph that draws on the CPU (Mesa's llvmpipe,
// softpipe or swrast, or Qt Quick's software backend) pays for every moving frame with a share of a core,
// so there they keep still frames, as under reduce motion. PINDREL_MOTION=on|off overrides the renderer.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringView>

#include <atomic>
#include <optional>

class QQuickWindow;

namespace pindrel {

/// "on" or "off" (any case); anything else leaves the choice to the renderer.
std::optional<bool> motionOverride(const QByteArray& value);
/// True for the renderer strings of Mesa's CPU rasterisers.
bool isCpuRenderer(QStringView glRenderer);
/// Whether the aurora and the artwork move: the override when there is one, else not on the CPU.
bool motionAllowed(std::optional<bool> override, bool cpuRenderer);

/// One per window, learnt from its renderer when the scene graph draws its first frame; until then the
/// window is taken to have a GPU.
class WindowMotion : public QObject {
    Q_OBJECT
public:
    /// The window's instance, made on first use and owned by the window.
    static WindowMotion* of(QQuickWindow* window);

    bool moves() const { return motionAllowed(override_, cpu_); }
    bool cpuRenderer() const { return cpu_; }
    /// Whether the window has drawn its first frame, where the renderer was learnt.
    bool known() const { return known_; }

signals:
    void movesChanged();
    /// Once, as the renderer is learnt.
    void knownChanged();

private:
    explicit WindowMotion(QQuickWindow* window);
    /// On the thread that draws, with the window's graphics context current.
    void inspect();
    void learn(bool cpu);

    QPointer<QQuickWindow> window_;
    std::optional<bool> override_;
    bool cpu_ = false;
    bool known_ = false;
    std::atomic<bool> inspected_ = false;
    QMetaObject::Connection frame_;
};

} // namespace pindrel
