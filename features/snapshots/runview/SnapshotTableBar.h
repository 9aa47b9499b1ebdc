#pragma once
// A table's progress bar in the run grid: the design kit's bar (a sunken track, the accent fill from its
// leading edge with its soft glow, and a hairline rim) built from Qt Quick's own items with no bindings, as
// a long run repeats it on most rows in view. Screen readers hear it as a progress bar named by the table's
// progress in words.

#include "design/kit/KitAccessible.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

class QQmlEngine;

namespace pindrel {

class SoftShadow;
class ThemeProvider;

class SnapshotTableBar : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(double fraction READ fraction NOTIFY shownChanged)
    Q_PROPERTY(QString label READ label NOTIFY shownChanged)
public:
    /// Made by the progress cell, in its engine and theme.
    SnapshotTableBar(QQmlEngine& engine, ThemeProvider* theme, QQuickItem& parent);

    double fraction() const { return fraction_; }
    QString label() const { return label_; }
    void show(double fraction, const QString& label);
    /// Takes the theme's colours again.
    void restyle();

    /// The bar's height, as the kit's bar is tall.
    static constexpr double height = 8;

signals:
    void shownChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void place();

    QPointer<ThemeProvider> theme_;
    QQuickItem* track_ = nullptr;
    SoftShadow* glow_ = nullptr;
    QQuickItem* fill_ = nullptr;
    QQuickItem* rim_ = nullptr;
    double fraction_ = 0;
    QString label_;
    AccessibleNaming naming_;
};

} // namespace pindrel
