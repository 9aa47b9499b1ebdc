#pragma once
// The aurora drawn by the scene graph: a grid of vertices whose colours follow the mesh, shaded and dithered
// on the graphics processor over the canvas. Only the vertex colours change from frame to frame.

#include "design/ambient/AmbientPainter.h"

#include <QColor>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSizeF>

namespace pindrel {

class AuroraMaterial : public QSGMaterial {
public:
    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode mode) const override;
    int compare(const QSGMaterial* other) const override;

    QColor canvas;
};

class AuroraNode : public QSGGeometryNode {
public:
    AuroraNode();

    /// Points between two vertices; the mesh is smooth over a far larger span.
    static constexpr double cellSize = 32.0;

    /// Lays the grid over `size` points (again only when the size changed).
    void layout(QSizeF size);
    /// The canvas below and the glow of `in` at time `t`.
    void paint(const AmbientInputs& in, double t);

private:
    QSGGeometry geometry_;
    AuroraMaterial material_;
    QSizeF size_;
    int columns_ = 0;
    int rows_ = 0;
};

} // namespace pindrel
