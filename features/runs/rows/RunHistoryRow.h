#pragma once
// What every row of a history of runs shares: the run it shows, the open, stop and delete it asks for, and
// the help its cells show when the pointer rests on one. The tip is made when first shown.

#include "design/kit/ModelRow.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class RunHistoryRow : public pindrel::ModelRow { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString runID READ runID NOTIFY shownChanged)
public:
    /// The id of the run shown; empty for none.
    virtual QString runID() const = 0;

signals:
    void shownChanged();
    void open(const QString& runID);
    void stop(const QString& runID);
    void remove(const QString& runID);

protected:
    explicit RunHistoryRow(QQuickItem* parent);

    /// The row's button: stop for a run that can stop, delete otherwise.
    void act(bool canStop);
    static QString actionSymbol(bool canStop);

    /// The column with help under the pointer at `x`, or -1.
    virtual int helpColumnAt(double x) const = 0;
    /// The help `column` shows for the run shown; empty for none.
    virtual QString columnHelp(int column) const = 0;

    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void hoverHelp(int column);

    QQuickItem* tip_ = nullptr;
    int helpColumn_ = -1;
};

} // namespace pindrel
