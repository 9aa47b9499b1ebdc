/*
 * Draws the aurora in the Qt Quick scene graph as a grid of triangles whose vertices carry the
 * glow, worked out on the CPU with AuroraField. The canvas colour reaches the shaders separately,
 * as a uniform through AuroraMaterial. layout sizes the grid and has to run before paint, which
 * fills in the colours and remembers its inputs. From then on preprocess can move the glow on by
 * itself through follow, which reports the drawn time through a shared atomic.
 */
#include "design/ambient/AuroraNode.h"

#include <QSGMaterialShader>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pindrel {
namespace {

// The memory layout must match vertexAttributes: two floats of position, then three of colour, 20
// bytes a vertex.
struct Vertex {
    float x, y;
    float r, g, b;
};

const QSGGeometry::AttributeSet& vertexAttributes()
{
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 3, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
    };
    static const QSGGeometry::AttributeSet set = {2, sizeof(Vertex), attributes};
    return set;
}

class AuroraShader : public QSGMaterialShader {
public:
    AuroraShader()
    {
        setShaderFileName(VertexStage, QStringLiteral(":/pindrel/ambient/aurora.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/pindrel/ambient/aurora.frag.qsb"));
    }

    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*) override
    {
        // std140: the matrix at 0, the opacity at 64, the canvas colour at 80.
        QByteArray* buffer = state.uniformData();
        Q_ASSERT(buffer->size() >= 96);
        // The buffer keeps its contents between calls, so the matrix and opacity are copied only
        // when they changed.
        if (state.isMatrixDirty())
            std::memcpy(buffer->data(), state.combinedMatrix().constData(), 64);
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
        }
        const QColor c = static_cast<AuroraMaterial*>(newMaterial)->canvas;
        const float canvas[4] = {c.redF(), c.greenF(), c.blueF(), 1.0f};
        // Copied on each call, whatever the dirty flags say, which is why the method reports a
        // change every time. A vec4 aligns to 16 bytes, hence offset 80 after the opacity at 64.
        std::memcpy(buffer->data() + 80, canvas, 16);
        return true;
    }
};

} // namespace

QSGMaterialType* AuroraMaterial::type() const
{
    // Only the address counts: it is the identity by which the renderer recognises materials that
    // can share a shader.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* AuroraMaterial::createShader(QSGRendererInterface::RenderMode) const { return new AuroraShader; }

// A result of 0 tells the renderer that two nodes can be drawn with the same material state; the
// order of unequal canvases is arbitrary but consistent.
int AuroraMaterial::compare(const QSGMaterial* other) const
{
    const QRgb a = canvas.rgba();
    const QRgb b = static_cast<const AuroraMaterial*>(other)->canvas.rgba();
    return a == b ? 0 : a < b ? -1 : 1;
}

// Geometry and material are members handed over by pointer, so the ownership flags stay unset and
// the node does not delete them. UsePreprocess is what makes the renderer call preprocess.
AuroraNode::AuroraNode(FollowedTime followed)
    : geometry_(vertexAttributes(), 0, 0, QSGGeometry::UnsignedIntType), followed_(std::move(followed))
{
    setFlag(UsePreprocess, true);
    geometry_.setDrawingMode(QSGGeometry::DrawTriangles);
    geometry_.setVertexDataPattern(QSGGeometry::DynamicPattern);
    geometry_.setIndexDataPattern(QSGGeometry::StaticPattern);
    setGeometry(&geometry_);
    setMaterial(&material_);
}

void AuroraNode::layout(QSizeF size)
{
    if (size == size_)
        return;
    size_ = size;
    // Rounding up keeps cells no larger than cellSize: a width of 2.5 cells gives three columns,
    // stretched evenly to end exactly at the edge.
    columns_ = std::max(1, static_cast<int>(std::ceil(size.width() / cellSize)));
    rows_ = std::max(1, static_cast<int>(std::ceil(size.height() / cellSize)));
    const int across = columns_ + 1;
    // Allocating discards the old vertices, and the new ones start with no glow, so a changed size
    // needs a paint afterwards.
    geometry_.allocate(across * (rows_ + 1), columns_ * rows_ * 6);
    auto* v = static_cast<Vertex*>(geometry_.vertexData());
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i)
            v[j * across + i] = {float(size.width() * i / columns_), float(size.height() * j / rows_), 0, 0, 0};
    quint32* index = geometry_.indexDataAsUInt();
    for (int j = 0; j < rows_; ++j)
        for (int i = 0; i < columns_; ++i) {
            const auto tl = quint32(j * across + i);
            const auto bl = tl + quint32(across);
            // Two triangles share the diagonal from top right to bottom left. With two columns,
            // the first cell has tl = 0 and bl = 3, giving 0, 1, 3 and 1, 4, 3.
            for (quint32 k : {tl, tl + 1, bl, tl + 1, bl + 1, bl})
                *index++ = k;
        }
    markDirty(DirtyGeometry);
}

// Rewrites the colours only; positions stay as layout left them. The inputs and time are kept so
// that follow can repaint without its caller supplying them.
void AuroraNode::paint(const AmbientInputs& in, double t)
{
    in_ = in;
    painted_ = t;
    const AuroraField field(in, t);
    auto* v = static_cast<Vertex*>(geometry_.vertexData());
    const int across = columns_ + 1;
    for (int j = 0; j <= rows_; ++j)
        for (int i = 0; i <= columns_; ++i) {
            Vertex& vertex = v[j * across + i];
            const Glow glow = field.at(double(i) / columns_, double(j) / rows_);
            vertex.r = glow.r;
            vertex.g = glow.g;
            vertex.b = glow.b;
        }
    markDirty(DirtyGeometry);
    if (material_.canvas != in.canvas) {
        material_.canvas = in.canvas;
        markDirty(DirtyMaterial);
    }
}

bool AuroraNode::follow(double now)
{
    // A clock set backwards makes the difference negative, so the glow holds still until time has
    // passed painted_ again.
    if (!follows_ || now - painted_ < minimumStep)
        return false;
    paint(in_, now);
    // Relaxed order is enough, as the number stands alone and no other data is handed over with
    // it.
    if (followed_)
        followed_->store(now, std::memory_order_relaxed);
    return true;
}

// Runs before the node is rendered, so a frame drawn for some other reason also brings the glow up
// to date.
void AuroraNode::preprocess() { follow(referenceSeconds()); }

} // namespace pindrel
