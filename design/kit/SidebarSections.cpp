/*
 * Turns a list of section values into child items, a heading and rows for each section, and stacks
 * them by hand in one column. New sections, completion or the first width lead to build(), which
 * discards the old items and makes new ones; a theme change, a later width or a heading's new
 * height only repositions them through place(). Items are made only once the component is complete
 * and has an engine and a positive width. Selection goes down to the rows as a flag, and a click
 * comes back as `selected`, leaving `selection` unchanged here.
 */
#include "design/kit/SidebarSections.h"

#include "design/env/ThemeProvider.h"
#include "design/kit/KitAccessible.h"
#include "design/kit/KitItems.h"
#include "design/kit/NavRow.h"
#include "design/theme/Theme.h"

#include <QQmlEngine>

namespace pindrel {
namespace {

const QByteArray sectionHeadingQml = "import QtQuick\nText { textFormat: Text.PlainText }\n";
const QByteArray sectionRowQml = "import Pindrel.Design\nNavRow {}\n";

const Theme& sectionsTheme(const ThemeProvider* provider) { return provider ? provider->theme() : Theme::preview(); }

} // namespace

SidebarSections::SidebarSections(QQuickItem* parent) : QQuickItem(parent) {}

void SidebarSections::setSections(const QVariantList& sections)
{
    if (sections == sections_)
        return;
    sections_ = sections;
    emit sectionsChanged();
    build();
}

void SidebarSections::setSelection(const QString& selection)
{
    if (selection == selection_)
        return;
    selection_ = selection;
    // Only rows already built need telling, as build() reads `selection_` for those it makes
    // later. An id that no row holds leaves them all unselected.
    for (const Section& section : std::as_const(built_))
        for (NavRow* row : section.rows)
            row->setSelected(row->item().id == selection_);
    emit selectionChanged();
}

void SidebarSections::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine* engine = qmlEngine(this)) {
        theme_ = ThemeProvider::of(*engine);
        if (theme_)
            connect(theme_, &ThemeProvider::themeChanged, this, &SidebarSections::restyle);
    }
    build();
}

void SidebarSections::build()
{
    // Properties set while QML is still creating the item stop here; componentComplete() then
    // builds once from their final values.
    if (!isComponentComplete())
        return;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    for (Section& section : built_) {
        // The naming is released before the heading it was completed with is deleted.
        section.naming.reset();
        delete section.heading;
        qDeleteAll(section.rows);
    }
    built_.clear();
    // Until the column has its width the rows wait: a row made narrower than it will be lays its title out
    // again when the width comes.
    if (width() <= 0) {
        // With `built_` left empty, geometryChange() calls build() again when a width arrives.
        setImplicitHeight(0);
        return;
    }

    const Theme& theme = sectionsTheme(theme_);
    for (const QVariant& value : std::as_const(sections_)) {
        const NavSection navSection = value.value<NavSection>();
        Section section;
        // Each part gets its look and text before it completes, so that it lays its text out once.
        section.heading = makeKitItem(*engine, sectionHeadingQml, *this, [&](QQuickItem& heading) {
            writeKitProperty(&heading, "text", navSection.title.toUpper());
            writeKitProperty(&heading, "font", eyebrowFont(theme.type));
            writeKitProperty(&heading, "color", theme.palette.textTertiary);
            // Asked before it completes, the heading measures its natural size in its first layout; asked
            // after, by place(), it would lay itself out again.
            heading.implicitWidth();
        });
        if (section.heading) {
            section.naming = std::make_unique<AccessibleNaming>();
            section.naming->complete(*section.heading, QAccessible::Heading, navSection.title.toUpper());
            connect(section.heading, &QQuickItem::implicitHeightChanged, this, &SidebarSections::place);
        }
        for (const NavItem& item : navSection.items) {
            QQuickItem* made = makeKitItem(*engine, sectionRowQml, *this, [&](QQuickItem& row) {
                if (auto* nav = qobject_cast<NavRow*>(&row)) {
                    nav->setItem(item);
                    nav->setSelected(item.id == selection_);
                    nav->setWidth(width());
                }
            });
            if (auto* row = qobject_cast<NavRow*>(made)) {
                // The id is captured by value because `item` is a loop reference that is gone by
                // the time of a click.
                connect(row, &NavRow::activated, this, [this, id = item.id] { emit selected(id); });
                section.rows.append(row);
            }
        }
        built_.push_back(std::move(section));
    }
    place();
}

void SidebarSections::restyle()
{
    const Theme& theme = sectionsTheme(theme_);
    for (const Section& section : std::as_const(built_)) {
        writeKitProperty(section.heading, "font", eyebrowFont(theme.type));
        writeKitProperty(section.heading, "color", theme.palette.textTertiary);
    }
    // A new font changes the headings' natural size and a new theme may change the spacing, so
    // positions are worked out again.
    place();
}

void SidebarSections::place()
{
    // As a column of sections would lay them out: headings inset by a row's padding with a little room
    // under them, rows across the whole width.
    const Metrics metrics = sectionsTheme(theme_).metrics;
    // With space2 = 4, space6 = 16, a heading 12 tall and two rows of 28, the heading sits at 0,
    // the rows at 20 and 52, and the next section at 96. The first row clears the heading by
    // space2 twice: once added under the heading, once as the gap before a row.
    double y = 0;
    bool first = true;
    for (const Section& section : std::as_const(built_)) {
        if (!first)
            y += metrics.space6;
        first = false;
        bool firstInSection = true;
        if (section.heading) {
            section.heading->setPosition(QPointF(metrics.space5, y));
            section.heading->setSize(QSizeF(section.heading->implicitWidth(), section.heading->implicitHeight()));
            y += section.heading->implicitHeight() + metrics.space2;
            firstInSection = false;
        }
        for (NavRow* row : section.rows) {
            if (!firstInSection)
                y += metrics.space2;
            firstInSection = false;
            row->setPosition(QPointF(0, y));
            row->setSize(QSizeF(width(), row->implicitHeight()));
            y += row->implicitHeight();
        }
    }
    setImplicitHeight(y);
}

void SidebarSections::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height changes stop here, including those that follow from the implicit height place() sets,
    // so placing does not trigger itself.
    if (newGeometry.width() == oldGeometry.width())
        return;
    // Sections without built items mean build() was still waiting for a width; otherwise the
    // existing items are kept and only resized.
    if (built_.empty() && !sections_.isEmpty())
        build();
    else
        place();
}

} // namespace pindrel
