#pragma once
// Draws one brand image (the wordmark or the mark) in the theme's appearance, scaled smoothly to fit the
// item while keeping its proportions. `loaded` says whether there is an image; the views fall back without.

#include "design/brand/BrandImageCache.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class BrandImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    /// True once a lookup found no image (false before the first lookup): when the view's fall-back shows.
    Q_PROPERTY(bool missing READ missing NOTIFY loadedChanged)
    /// Width over height of the image found; 0 while there is none.
    Q_PROPERTY(double imageAspect READ imageAspect NOTIFY loadedChanged)
public:
    enum class Kind { Logo, Mark };
    Q_ENUM(Kind)

    explicit BrandImage(QQuickItem* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    bool loaded() const { return !image_.isNull(); }
    bool missing() const { return lookedUp_ && image_.isNull(); }
    double imageAspect() const;

    void paint(QPainter* painter) override;

    /// Looks images up in `cache` instead of the process-wide cache of its kind (for tests); null restores it.
    void setCache(BrandImageCache* cache);

signals:
    void kindChanged();
    void darkChanged();
    void loadedChanged();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    /// The lookup runs on the GUI thread, before the item is drawn, and only while it is visible.
    void lookUp();

    BrandImageCache* cache_ = nullptr;
    Kind kind_ = Kind::Mark;
    bool dark_ = true;
    bool lookedUp_ = false;
    QImage image_;
    QImage scaled_;
};

} // namespace pindrel
