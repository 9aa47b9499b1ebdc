#pragma once
// A StatusPill: a capsule in a status role's colours holding a leading symbol or dot, then the title, laid
// out here. Never truncates. Lists repeat the pill on every row, so it is one item with no bindings of its
// own that draws the capsule and the dot itself, from images shared by every pill alike, and has a child only
// for each text it shows (the title, and the symbol when shown); it reads to assistive technology as static
// text named by its title.

#include "design/env/ThemeProvider.h"
#include "design/kit/KitAccessible.h"
#include "design/theme/Palette.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class StatusCapsule : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StatusPill)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    /// A `StatusRole`.
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    /// A symbol name drawn before the title; empty for none.
    Q_PROPERTY(QString systemImage READ systemImage WRITE setSystemImage NOTIFY systemImageChanged)
    /// A dot before the title when there is no symbol.
    Q_PROPERTY(bool showsDot READ showsDot WRITE setShowsDot NOTIFY showsDotChanged)
    Q_PROPERTY(pindrel::StatusColors colors READ colors NOTIFY colorsChanged)
public:
    explicit StatusCapsule(QQuickItem* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    int role() const { return role_; }
    void setRole(int role);
    QString systemImage() const { return systemImage_; }
    void setSystemImage(const QString& name);
    bool showsDot() const { return showsDot_; }
    void setShowsDot(bool shows);
    StatusColors colors() const { return colors_; }

signals:
    void titleChanged();
    void roleChanged();
    void systemImageChanged();
    void showsDotChanged();
    void colorsChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void restyle();
    void makeParts();
    void colourParts();

    QString title_;
    int role_ = 0;
    QString systemImage_;
    bool showsDot_ = true;
    StatusColors colors_;
    QPointer<ThemeProvider> theme_;
    QQuickItem* label_ = nullptr;
    QQuickItem* symbol_ = nullptr;
    double hairline_ = 0;
    bool dotShown_ = false;
    QPointF dotAt_;
    // The images the capsule's and the dot's nodes show, by cache key; read and written while the scene syncs.
    qint64 capsuleImage_ = 0;
    qint64 dotImage_ = 0;
    AccessibleNaming naming_;
    bool laying_ = false;
};

} // namespace pindrel
