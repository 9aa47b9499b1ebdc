#pragma once
// The titles of a `DataTable`'s header: one title per column where the table's cells fall, in the header's
// font and colour, shortened at the end. Laid out from the table's own columns in C++ when they change, so
// that a table's open makes no title items from a model, no bindings and no script values. A title names
// itself to screen readers (a column header) once one listens.

#include "design/kit/KitAccessible.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace pindrel {

class RecordTable;
class ThemeProvider;

class RecordTableHeader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit RecordTableHeader(QQuickItem* parent = nullptr);
    ~RecordTableHeader() override;

    /// The title items in column order (for tests).
    QList<QQuickItem*> titleItems() const;

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Title {
        QQuickItem* item = nullptr; // a child: lives as long as the header
        std::unique_ptr<AccessibleNaming> naming;
    };

    /// Makes a title per column anew.
    void rebuild();
    /// Places and styles the titles where the columns fall now.
    void restyle();
    void centre(QQuickItem& title) const;

    QPointer<RecordTable> table_;
    QPointer<ThemeProvider> theme_;
    std::vector<Title> titles_;
};

} // namespace pindrel
