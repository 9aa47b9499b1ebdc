#pragma once
// The titles over a table's columns, made in C++ so that a header costs no QML Text, binding or script value
// per column: in the header's font and colour, one line each, shortened at the end, centred in the bar as a
// centring anchor puts them, and named to screen readers as column headers once one listens. A subclass says
// where its columns fall (`titles()`) and asks again with `polish()` when they move; the titles are made and
// placed at the next polish, once the page around them has its width, so that each lays its text out once.

#include "design/kit/KitAccessible.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace pindrel {

class ThemeProvider;
struct Theme;

/// One title: its text, where it falls in the titles' item and where it sits in that frame.
struct ColumnTitle {
    QString text;
    double x = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ColumnTitles : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ColumnTitles(QQuickItem* parent = nullptr);
    ~ColumnTitles() override;

    /// The title items in column order (for tests).
    QList<QQuickItem*> titleItems() const;

protected:
    /// The titles to show now, in column order.
    virtual std::vector<ColumnTitle> titles() const { return {}; }
    /// The window's theme (the preview theme outside an engine).
    const Theme& theme() const;

    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Made {
        QQuickItem* item = nullptr; // a child: lives as long as the titles
        AccessibleNaming naming;
    };
    void make(const std::vector<ColumnTitle>& wanted);
    void centre(QQuickItem& title) const;

    QPointer<ThemeProvider> theme_;
    std::vector<std::unique_ptr<Made>> made_;
};

} // namespace pindrel
