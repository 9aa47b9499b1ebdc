#pragma once
// The sidebar's titled sections in one column: each section's heading over its rows. Built in one pass once
// the sections and the column's width are given (the window's first frame waits for it), laid out from the
// theme's spacing, with no bindings: a row is selected while `selection` holds its id, and a click asks for
// its id through `selected`.

#include "design/kit/KitAccessible.h"
#include "design/kit/Navigation.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace pindrel {

class NavRow;
class ThemeProvider;

class SidebarSections : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// A list of navSection values.
    Q_PROPERTY(QVariantList sections READ sections WRITE setSections NOTIFY sectionsChanged)
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
public:
    explicit SidebarSections(QQuickItem* parent = nullptr);

    QVariantList sections() const { return sections_; }
    void setSections(const QVariantList& sections);
    QString selection() const { return selection_; }
    void setSelection(const QString& selection);

signals:
    void sectionsChanged();
    void selectionChanged();
    void selected(const QString& id);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Section {
        QQuickItem* heading = nullptr;
        /// The heading's role and name, written once a screen reader listens.
        std::unique_ptr<AccessibleNaming> naming;
        QList<NavRow*> rows;
    };

    void build();
    void place();
    void restyle();

    QVariantList sections_;
    QString selection_;
    QPointer<ThemeProvider> theme_;
    std::vector<Section> built_;
};

} // namespace pindrel
