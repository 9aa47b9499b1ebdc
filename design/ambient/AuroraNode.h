#pragma once
// The aurora drawn by the scene graph: a grid of vertices whose colours follow the mesh, shaded and dithered
// on the graphics processor over the canvas. Only the vertex colours change from frame to frame.
//
// Shading the window's every pixel is what a frame of the aurora costs, and the window pays it on every frame
// it draws, for whatever reason. So while the aurora drifts, the node brings its colours up to the clock in
// any frame the window draws for something else (a spinner, an animation); the item then needs frames of its
// own only where the window stood still long enough for the glow to move visibly.

#include "design/ambient/AmbientPainter.h"

#include <QColor>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSizeF>

#include <atomic>
#include <memory>

namespace pindrel {

class AuroraMaterial : public QSGMaterial {
public:
    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode mode) const override;
    int compare(const QSGMaterial* other) const override;

    QColor canvas;
};

/// The latest moment the node brought the glow to in a frame the item did not ask for; shared by the item
/// (which plans its own frames from it) and the node (which sets it on the thread that draws).
using FollowedTime = std::shared_ptr<std::atomic<double>>;

class AuroraNode : public QSGGeometryNode {
public:
    explicit AuroraNode(FollowedTime followed = {});

    /// Points between two vertices; the mesh is smooth over a far larger span.
    static constexpr double cellSize = 32.0;

    /// Lays the grid over `size` points (again only when the size changed).
    void layout(QSizeF size);
    /// The canvas below and the glow of `in` at time `t`.
    void paint(const AmbientInputs& in, double t);
    /// The time of the glow last painted.
    double painted() const { return painted_; }

    /// Whether frames drawn for something else bring the glow up to the clock.
    void setFollowsClock(bool follows) { follows_ = follows; }
    /// In a frame the window draws anyway: repaints the glow for `now` when following the clock and at least
    /// `minimumStep` seconds have passed since the glow last painted. True when it repainted.
    bool follow(double now);
    static constexpr double minimumStep = 0.05;

    void preprocess() override;

private:
    QSGGeometry geometry_;
    AuroraMaterial material_;
    FollowedTime followed_;
    AmbientInputs in_;
    double painted_ = 0;
    bool follows_ = false;
    QSizeF size_;
    int columns_ = 0;
    int rows_ = 0;
};

} // namespace pindrel
