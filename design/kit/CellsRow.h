#pragma once
// A table row laid out by hand: the row chrome with the caller's cells in a line, `space5` apart from
// `space5` in (after the leading inset, when there is one), as a Row would place them, and the spoken name of
// the row made from its cells' `accessibleText`. Lists repeat it for every row on screen, so the layout is
// done here rather than by a positioner and bindings.

#include "design/kit/RowChrome.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class TableKit;

class CellsRow : public pindrel::RowChrome { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ELEMENT
    /// Empty space before the first cell, matching a header's `leadingInset`; 0 or less leaves none.
    Q_PROPERTY(qreal leadingInset READ leadingInset WRITE setLeadingInset NOTIFY leadingInsetChanged)
    /// What a screen reader says for the row: by default the texts of its shown cells (each cell's
    /// `accessibleText`), composed only while a screen reader listens.
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName NOTIFY accessibleNameChanged)
public:
    explicit CellsRow(QQuickItem* parent = nullptr);

    qreal leadingInset() const { return leadingInset_; }
    void setLeadingInset(qreal inset);
    QString accessibleName() const;
    void setAccessibleName(const QString& name);

signals:
    void leadingInsetChanged();
    void accessibleNameChanged();

protected:
    void classBegin() override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    void themeChanged() override;

private:
    void setOwnHeight(qreal height);
    void watch(QQuickItem* cell);
    void listen();

    qreal leadingInset_ = 0;
    std::optional<QString> givenName_;
    QPointer<TableKit> kit_;
    /// The height the row gave itself; a caller's own implicit height is never overwritten.
    qreal ownHeight_ = -1;
    bool listening_ = false;
};

} // namespace pindrel
