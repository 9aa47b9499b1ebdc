#pragma once
// A table row that shows one row of a model. The list hands it only its index; the row reads its item again
// when the item changes, when the model is reset or reordered (a reused row may keep its index for another
// item), and, where rows that come or go can leave it showing another's, before the next frame. It reads to a
// screen reader as a selectable row named by its cells' texts, and makes its attached Accessible object only
// once one listens.

#include "design/kit/RowChrome.h"
#include "design/kit/RowLook.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class TableKit;

class ModelRow : public pindrel::RowChrome { // qualified: QML type info resolves bases by full name
    Q_OBJECT
    QML_ANONYMOUS
    /// The row of the model shown; the list sets it.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged REQUIRED)
    /// What a screen reader says for the row: the texts of its cells, composed only while one listens.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY accessibleNameChanged)
public:
    int index() const { return index_; }
    void setIndex(int index);
    QString accessibleName() const;

signals:
    void indexChanged();
    void accessibleNameChanged();

protected:
    explicit ModelRow(QQuickItem* parent);

    /// Which of the model's row changes besides its data, reset and reordering send the row to read again.
    enum class Moves { none, insertedRemoved, insertedRemovedMoved };
    /// Follows `model` in place of the one before.
    void watch(QAbstractItemModel* model, Moves moves);
    QAbstractItemModel* model() const { return model_; }
    /// Reads the item at `index()` again and shows it.
    virtual void refill() = 0;

    /// Follows `look` in place of the one before: its changes call `relook`.
    void follow(RowLook* look);
    RowLook* rowLook() const { return look_; }
    /// The look changed; the row lays out again before the next frame.
    virtual void relook() { polish(); }

    /// Finds out whether a screen reader listens, and from then on follows it.
    void listenForReaders();
    bool readersListen() const;
    /// The texts of the row's cells as a reader hears them.
    virtual QStringList cellsForReaders() const = 0;
    /// Names the row on its attached object, made the first time a reader listens.
    void showToReaders();
    /// Anything else the row tells a reader, written when it is named.
    virtual void showPartsToReaders() {}

private:
    QPointer<QAbstractItemModel> model_;
    QPointer<RowLook> look_;
    QPointer<TableKit> kit_;
    int index_ = -1;
    QObject* readers_ = nullptr; // the attached Accessible object, a child of the row
};

} // namespace pindrel
