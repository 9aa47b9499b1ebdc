#pragma once
// What the window benchmarks share: a QML engine with the design module, a QML scene shown in a real window,
// the process's CPU time, one frame drawn on demand, the machine's load, and the CPU time at each frame a
// window presents; the wait that keeps the event loop running is WindowProcess.h's.

#include "Headline.h"
#include "WindowProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <ctime>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::bench {

/// A QML engine that has loaded the design module (its theme singletons then exist for the benchmark to set).
struct DesignEngine {
    QQmlEngine engine;
    DesignEngine()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent importer(&engine);
        importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
        std::unique_ptr<QObject>(importer.create());
    }
};

/// A scene made from QML and shown filling a window on black. The window goes first, then the scene.
struct ShownScene {
    std::unique_ptr<QQuickItem> item; ///< null when the QML did not build
    QString error;
    QQuickWindow window;
};

/// Makes `qml` (named `url`) in `engine` and shows it in a window of `size` points.
inline std::unique_ptr<ShownScene> showScene(QQmlEngine& engine, const QByteArray& qml, const QUrl& url, QSize size)
{
    auto shown = std::make_unique<ShownScene>();
    QQmlComponent component(&engine);
    component.setData(qml, url);
    shown->item.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!shown->item) {
        shown->error = component.errorString();
        return shown;
    }
    shown->window.setColor(Qt::black);
    shown->item->setParentItem(shown->window.contentItem());
    shown->item->setSize(QSizeF(size));
    shown->window.resize(size);
    shown->window.show();
    return shown;
}

/// User and system CPU time of the whole process (every thread, the renderer's included), in ms.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// Draws what is pending: the callbacks a page put off to the next turn of the loop, then one frame.
inline QImage drawFrame(QQuickWindow& window)
{
    QCoreApplication::processEvents();
    return window.grabWindow();
}

/// Deletes what views handed to the event loop and runs what is pending, as the window's loop would between
/// frames.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// The process CPU time at each frame `window` presents while recording (the render thread may present them).
class FrameStamps {
public:
    explicit FrameStamps(QQuickWindow& window)
    {
        connection_ = QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                if (!recording_)
                    return;
                const double now = processCpuMs();
                std::lock_guard lock(mutex_);
                stamps_.push_back(now);
            },
            Qt::DirectConnection);
    }
    ~FrameStamps() { QObject::disconnect(connection_); }
    FrameStamps(const FrameStamps&) = delete;
    FrameStamps& operator=(const FrameStamps&) = delete;

    /// Forgets what was recorded and records from now on.
    void start()
    {
        {
            std::lock_guard lock(mutex_);
            stamps_.clear();
        }
        recording_ = true;
    }
    void stop() { recording_ = false; }

    /// Frames presented while recording.
    std::size_t count() const
    {
        std::lock_guard lock(mutex_);
        return stamps_.size();
    }

    /// The CPU time between each two presented frames, leaving out the first `skipped` frames.
    std::vector<double> intervals(std::size_t skipped = 0) const
    {
        std::lock_guard lock(mutex_);
        std::vector<double> out;
        for (std::size_t i = skipped + 1; i < stamps_.size(); ++i)
            out.push_back(stamps_[i] - stamps_[i - 1]);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<double> stamps_;
    std::atomic<bool> recording_ = false;
    QMetaObject::Connection connection_;
};

} // namespace pindrel::bench
