#pragma once
// The item that shows the window background; the QML AmbientBackground binds it to the theme.

#include "design/ambient/AmbientPainter.h"
#include "design/ambient/AuroraNode.h"
#include "design/ambient/WindowMotion.h"

#include <QBasicTimer>
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class AmbientLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// Raw value of the ambience ("none", "flare", "aurora", "nebula", "grid").
    Q_PROPERTY(QString ambience READ ambience WRITE setAmbience NOTIFY inputsChanged)
    Q_PROPERTY(QColor canvas READ canvas WRITE setCanvas NOTIFY inputsChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY inputsChanged)
    Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY inputsChanged)
    Q_PROPERTY(QColor line READ line WRITE setLine NOTIFY inputsChanged)
    /// False under reduce motion: the aurora stays at the phase it was last drawn at. A window drawn on the
    /// CPU keeps it still as well (WindowMotion).
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY inputsChanged)
    /// A fixed time for the aurora (seconds since 2001-01-01 UTC); negative follows the clock.
    Q_PROPERTY(double fixedTime READ fixedTime WRITE setFixedTime NOTIFY inputsChanged)
    /// True while the aurora asks for frames.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit AmbientLayer(QQuickItem* parent = nullptr);

    QString ambience() const;
    void setAmbience(const QString& raw);
    QColor canvas() const { return in_.canvas; }
    void setCanvas(const QColor& c);
    QColor tint() const { return in_.tint; }
    void setTint(const QColor& c);
    double strength() const { return in_.strength; }
    void setStrength(double s);
    QColor line() const { return in_.line; }
    void setLine(const QColor& c);
    bool animated() const { return animated_; }
    void setAnimated(bool a);
    double fixedTime() const { return fixedTime_; }
    void setFixedTime(double t);
    bool running() const { return timer_.isActive(); }
    /// Whether the aurora follows the clock: animated, and the window lets it move.
    bool moving() const { return animated_ && (!motion_ || motion_->moves()); }

    /// The time of the frame last drawn.
    double drawnTime() const { return drawnTime_; }

    /// At most 20 frames a second, and only as the glow moves visibly: each frame is planned for the
    /// moment the glow will have moved by a visible step, so a drifting aurora wakes the program only
    /// for the frames it draws. A frame the window drew for something else in the meantime (where the
    /// glow followed the clock) moves the plan on instead of asking for one more.
    static constexpr int frameIntervalMs = 50;
    /// The longest a frame is put off when the glow barely moves.
    static constexpr double longestWait = 10.0;

signals:
    void inputsChanged();
    void runningChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void changed();
    void watchMotion();
    void updateTimer();
    void planFrame();
    double frameTime() const;

    AmbientInputs in_;
    bool animated_ = true;
    double fixedTime_ = -1;
    double drawnTime_ = 0;
    double requestedTime_ = -1; ///< the clock when a frame was last asked for, or the glow last followed it
    FollowedTime followed_ = std::make_shared<std::atomic<double>>(0.0);
    bool planned_ = false;      ///< the timer runs to the planned frame, not to the first plan
    bool dirty_ = true;
    int nodeKind_ = -1; ///< what the last node returned draws
    QBasicTimer timer_;
    QPointer<WindowMotion> motion_;
    QMetaObject::Connection motionChanged_;
    QMetaObject::Connection motionKnown_;
};

} // namespace pindrel
