#pragma once
// The history header's column titles, placed from the table's one layout as the rows place their cells. They
// are made at the first polish, once the page around them has its width, so that each title lays its text
// out once, at the width it keeps; a title reads out as a column header only once a screen reader listens.

#include "design/kit/KitAccessible.h"
#include "features/comparisons/history/HistoryLayout.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace pindrel {

class HistoryTitles : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::HistoryLayout* layout READ layout WRITE setLayout NOTIFY layoutChanged)
public:
    explicit HistoryTitles(QQuickItem* parent = nullptr);

    HistoryLayout* layout() const { return layout_; }
    void setLayout(HistoryLayout* layout);

signals:
    void layoutChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Title {
        QQuickItem* item = nullptr;
        AccessibleNaming naming;
    };
    void make();
    void place();

    QPointer<HistoryLayout> layout_;
    std::vector<std::unique_ptr<Title>> titles_;
    bool made_ = false;
};

} // namespace pindrel
