#include "design/kit/StatusCapsule.h"

#include "design/icons/Symbols.h"
#include "design/kit/KitItems.h"
#include "design/material/RoundedImage.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <algorithm>
#include <vector>

namespace pindrel {
namespace {

constexpr double pillSymbolPoints = 9;
constexpr double dotSide = 6;

/// Where an item's centre lies along a side of `length`, as Qt Quick's anchors centre items: on a whole pixel
/// for an odd length.
double centre(double length)
{
    if (qRound(length) % 2 != 0)
        return (length + 1) / 2;
    return length / 2;
}

void setColor(QQuickItem* item, const QColor& color)
{
    if (item)
        kitProperty(*item, "color").write(item, color);
}

} // namespace

StatusCapsule::StatusCapsule(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void StatusCapsule::setTitle(const QString& title)
{
    if (title == title_)
        return;
    naming_.rename(title_, title);
    title_ = title;
    if (label_)
        kitProperty(*label_, "text").write(label_, title_);
    emit titleChanged();
    polish();
}

void StatusCapsule::setRole(int role)
{
    if (role == role_)
        return;
    role_ = role;
    emit roleChanged();
    restyle();
}

void StatusCapsule::setSystemImage(const QString& name)
{
    if (name == systemImage_)
        return;
    systemImage_ = name;
    emit systemImageChanged();
    if (symbol_)
        kitProperty(*symbol_, "text").write(symbol_, symbolGlyph(systemImage_));
    makeParts();
}

void StatusCapsule::setShowsDot(bool shows)
{
    if (shows == showsDot_)
        return;
    showsDot_ = shows;
    emit showsDotChanged();
    makeParts();
}

void StatusCapsule::componentComplete()
{
    QQuickItem::componentComplete();
    naming_.complete(*this, QAccessible::StaticText, title_);
    if (QQmlEngine* engine = qmlEngine(this))
        theme_ = ThemeProvider::of(*engine);
    if (theme_)
        connect(theme_, &ThemeProvider::themeChanged, this, &StatusCapsule::restyle);
    colors_ = pindrel::colors(StatusRole(role_), theme_ ? theme_->theme().palette : Theme::preview().palette);
    makeParts();
}

void StatusCapsule::restyle()
{
    if (!isComponentComplete())
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    colors_ = pindrel::colors(StatusRole(role_), theme.palette);
    emit colorsChanged();
    colourParts();
    if (label_)
        kitProperty(*label_, "font").write(label_, theme.type.micro);
    polish();
}

void StatusCapsule::colourParts()
{
    hairline_ = theme_ ? theme_->theme().metrics.hairline : Theme::preview().metrics.hairline;
    setColor(label_, colors_.onSoft);
    setColor(symbol_, colors_.solid);
    update();
}

void StatusCapsule::makeParts()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!isComponentComplete() || !engine)
        return;
    const Theme& theme = theme_ ? theme_->theme() : Theme::preview();
    if (!label_) {
        label_ = makeKitText(*engine, *this, [&](QQuickItem& label) {
            setKitProperty(label, "textFormat", int(Qt::PlainText));
            kitProperty(label, "font").write(&label, theme.type.micro);
            kitProperty(label, "text").write(&label, title_);
            // The pill is sized from the title's implicit size: asked for before the title's first layout, it
            // comes with that layout, where asked for later it would lay the title out a second time.
            label.implicitWidth();
        });
        if (label_) {
            connect(label_, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
            connect(label_, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        }
    }
    // The symbol, else the dot, is made when first shown.
    const bool showsSymbol = !systemImage_.isEmpty();
    if (showsSymbol && !symbol_) {
        symbol_ = makeKitText(*engine, *this, [this](QQuickItem& symbol) {
            setKitProperty(symbol, "textFormat", int(Qt::PlainText));
            setKitProperty(symbol, "horizontalAlignment", int(Qt::AlignHCenter));
            setKitProperty(symbol, "verticalAlignment", int(Qt::AlignVCenter));
            QFont font = kitProperty(symbol, "font").read(&symbol).value<QFont>();
            font.setFamily(symbolFontFamily());
            font.setPixelSize(qRound(symbolPixelSize(pillSymbolPoints)));
            font.setBold(true);
            kitProperty(symbol, "font").write(&symbol, font);
            kitProperty(symbol, "text").write(&symbol, symbolGlyph(systemImage_));
            symbol.implicitWidth(); // as the title's
        });
        if (symbol_)
            connect(symbol_, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    }
    if (symbol_) {
        symbol_->setVisible(showsSymbol);
        symbol_->stackBefore(label_);
    }
    dotShown_ = !showsSymbol && showsDot_;
    colourParts();
    // Laid out now, so that whoever places the pill reads its size at once.
    updatePolish();
}

void StatusCapsule::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    update();
    if (!laying_)
        polish();
}

void StatusCapsule::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

void StatusCapsule::updatePolish()
{
    if (!label_)
        return;
    const Metrics& metrics = theme_ ? theme_->theme().metrics : Theme::preview().metrics;
    // As a row: the shown parts `space3` apart, each centred on the row's height; a part with no size takes no
    // room. The row is centred in the capsule, `space4` and `space2` in from its sides. The dot is drawn by the
    // pill itself: a part with no item.
    struct Part {
        QQuickItem* item;
        QSizeF size;
    };
    // A part counts by whether the pill shows it, never by whether it is on screen now: a pill laid out while
    // it or a parent is hidden (a card not shown yet, a row a list keeps for reuse) is not laid out again
    // when it shows, so it must take its parts' room then too.
    std::vector<Part> parts;
    const auto add = [&parts](QQuickItem* item, bool shown) {
        if (!item || !shown)
            return;
        item->setSize(QSizeF(item->implicitWidth(), item->implicitHeight()));
        if (item->width() > 0 && item->height() > 0)
            parts.push_back({item, item->size()});
    };
    add(symbol_, !systemImage_.isEmpty());
    if (dotShown_)
        parts.push_back({nullptr, QSizeF(dotSide, dotSide)});
    add(label_, true);
    double rowWidth = 0;
    double rowHeight = 0;
    for (const Part& part : parts) {
        rowWidth += part.size.width();
        rowHeight = std::max(rowHeight, part.size.height());
    }
    if (!parts.empty())
        rowWidth += metrics.space3 * double(parts.size() - 1);
    laying_ = true;
    setImplicitSize(rowWidth + 2 * metrics.space4, rowHeight + 2 * metrics.space2);
    laying_ = false;

    const double left = centre(width()) - centre(rowWidth);
    const double top = centre(height()) - centre(rowHeight);
    double x = 0;
    for (const Part& part : parts) {
        const QPointF at(left + x, top + centre(rowHeight) - centre(part.size.height()));
        if (part.item) {
            part.item->setPosition(at);
        } else if (at != dotAt_) {
            dotAt_ = at;
            update();
        }
        x += part.size.width() + metrics.space3;
    }
}

QSGNode* StatusCapsule::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* capsule = static_cast<QSGImageNode*>(old);
    QQuickWindow* shownIn = window();
    if (!shownIn || width() <= 0 || height() <= 0) {
        delete capsule;
        return nullptr;
    }
    const auto imageNode = [shownIn](qint64& shown) {
        QSGImageNode* node = shownIn->createImageNode();
        node->setOwnsTexture(true);
        // The software renderer lays the image on whole pixels as it drew the Rectangle; elsewhere a pill
        // between device pixels is smoothed, as a Rectangle's edge would be, not shifted to the nearest one.
        const bool software = shownIn->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
        node->setFiltering(software ? QSGTexture::Nearest : QSGTexture::Linear);
        shown = 0;
        return node;
    };
    if (!capsule)
        capsule = imageNode(capsuleImage_);
    const double dpr = shownIn->effectiveDevicePixelRatio();
    showImage(*shownIn, *capsule, roundedImage({colors_.soft, colors_.border, hairline_, height() / 2}, size(), dpr),
              QPointF(), capsuleImage_);
    // The dot is the capsule's child, drawn over it and under the title. The software renderer reads a node's
    // texture as soon as the node is added: it is added with its image.
    auto* dot = static_cast<QSGImageNode*>(capsule->firstChild());
    if (!dotShown_) {
        delete dot;
        return capsule;
    }
    const bool made = !dot;
    if (made)
        dot = imageNode(dotImage_);
    const RoundedLook dotLook{colors_.solid, QColor(Qt::transparent), 0, dotSide / 2};
    showImage(*shownIn, *dot, roundedImage(dotLook, QSizeF(dotSide, dotSide), dpr), dotAt_, dotImage_);
    if (made)
        capsule->appendChildNode(dot);
    return capsule;
}

} // namespace pindrel
