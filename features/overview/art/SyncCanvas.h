#pragma once
// The sync artwork's canvas: two database cylinders, the filaments with their sparks, the two ribbons with
// pulses and arrow heads, glows, halos and floors, faded softly toward every edge. Redrawn at most 30 times
// a second while it runs, and no more often than its share of a core allows (FramePacing); one still frame
// under reduce motion and in a window drawn on the CPU (WindowMotion). Decorative: no input, no accessibility.

#include "design/ambient/WindowMotion.h"
#include "features/overview/art/FramePacing.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <functional>

namespace pindrel {

class SyncCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double period READ period WRITE setPeriod NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    /// Drawn only while shown: false stops the frames.
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY changed)
    Q_PROPERTY(QColor sourceTint MEMBER sourceTint_ WRITE setSourceTint NOTIFY changed)
    Q_PROPERTY(QColor targetTint MEMBER targetTint_ WRITE setTargetTint NOTIFY changed)
    Q_PROPERTY(QColor sunken MEMBER sunken_ WRITE setSunken NOTIFY changed)
    /// Frames drawn so far (for the benchmark).
    Q_PROPERTY(int frames READ frames NOTIFY changed)

public:
    explicit SyncCanvas(QQuickItem* parent = nullptr);

    double period() const { return period_; }
    void setPeriod(double period);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    bool running() const { return running_; }
    void setRunning(bool running);
    void setSourceTint(const QColor& c);
    void setTargetTint(const QColor& c);
    void setSunken(const QColor& c);
    int frames() const { return frames_; }
    /// Whether a frame is asked for or timed to be.
    bool awaitingFrame() const { return ticker_.isActive() || pacing_.pending(); }
    /// The moment a frame shows; the wall clock by default.
    void setNow(std::function<std::chrono::system_clock::time_point()> now) { now_ = std::move(now); }
    /// Whether the picture stands still: reduce motion, or a window that keeps its motion still.
    bool still() const { return reduceMotion_ || (motion_ && !motion_->moves()); }
    /// The cycle the next frame draws.
    double cycle() const;

    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void schedule();
    void requestFrame();
    void framePresented();
    void watch(QQuickWindow* window);
    void motionChanged();
    void drawFrame(QPainter& p, double cycle);
    const QImage& mask(QSize pixels, qreal ratio);

    double period_ = 5.0;
    bool reduceMotion_ = false;
    bool running_ = true;
    QColor sourceTint_ = Qt::blue;
    QColor targetTint_ = Qt::yellow;
    QColor sunken_ = Qt::black;
    /// Counted where the scene graph paints, which may be its render thread.
    std::atomic<int> frames_ = 0;
    int framesAtRequest_ = 0;
    QTimer ticker_;
    artwork::FramePacing pacing_;
    QMetaObject::Connection swapped_;
    QPointer<WindowMotion> motion_;
    QMetaObject::Connection motionChanged_;
    QImage mask_;
    std::function<std::chrono::system_clock::time_point()> now_;
};

} // namespace pindrel
