/*
 * Decides per window whether things move, from an environment override or the renderer in use. The
 * first frame triggers the check on the drawing thread, which hands its result to the object's own
 * thread, where the state changes and the signals go out.
 */
#include "design/ambient/WindowMotion.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace pindrel {

std::optional<bool> motionOverride(const QByteArray& value)
{
    const QByteArray v = value.trimmed().toLower();
    if (v == "on")
        return true;
    if (v == "off")
        return false;
    return std::nullopt;
}

bool isCpuRenderer(QStringView glRenderer)
{
    for (const QLatin1StringView name : {QLatin1StringView("llvmpipe"), QLatin1StringView("softpipe"),
                                         QLatin1StringView("software rasterizer"), QLatin1StringView("swrast")})
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

bool motionAllowed(std::optional<bool> override, bool cpuRenderer)
{
    return override.value_or(!cpuRenderer);
}

WindowMotion* WindowMotion::of(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    // The window's child list is the registry, so a repeated call finds the same object.
    if (auto* existing = window->findChild<WindowMotion*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WindowMotion(window);
}

WindowMotion::WindowMotion(QQuickWindow* window)
    : QObject(window), window_(window), override_(motionOverride(qgetenv("PINDREL_MOTION")))
{
    // The renderer string can only be read with the graphics context current: at the start of a frame.
    frame_ = connect(window, &QQuickWindow::beforeRendering, this, &WindowMotion::inspect, Qt::DirectConnection);
}

void WindowMotion::inspect()
{
    // The atomic exchange lets a single call through, even if another frame starts before the
    // disconnect takes effect.
    if (inspected_.exchange(true))
        return;
    disconnect(frame_);
    // Stays false for other graphics APIs, or when no context or renderer string is available, so
    // those count as a GPU.
    bool cpu = false;
    if (QQuickWindow* window = window_) {
        const auto api = window->rendererInterface()->graphicsApi();
        if (api == QSGRendererInterface::Software) {
            cpu = true;
        } else if (api == QSGRendererInterface::OpenGL) {
            if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
                const auto* renderer = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
                cpu = renderer && isCpuRenderer(QString::fromLatin1(renderer));
            }
        }
    }
    // Queued because the plain fields belong to the object's thread and are written there.
    QMetaObject::invokeMethod(this, [this, cpu] { learn(cpu); }, Qt::QueuedConnection);
}

void WindowMotion::learn(bool cpu)
{
    // With an override set, both values agree and movesChanged stays silent; knownChanged still
    // follows.
    const bool before = moves();
    cpu_ = cpu;
    known_ = true;
    if (moves() != before)
        emit movesChanged();
    emit knownChanged();
}

} // namespace pindrel
