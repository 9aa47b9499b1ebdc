#pragma once
// What the row review grid's cells and header labels share. The view hands them on as it scrolls by setting
// their roles, so they carry no bindings: a changed role redraws the item once, before the frame. A new item
// dresses its text before the text completes, so that the text lays itself out once.
// Their text is one Text item, made again with an accessible name while a screen reader listens (a bare Text
// is not in the accessibility tree).

#include "features/comparisons/review/ReviewGridLook.h"

#include <QByteArray>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pindrel {

class ReviewGridItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(pindrel::ReviewGridLook* look READ look WRITE setLook NOTIFY lookChanged)
    /// The item's text when the view's delegate makes it with the item, in the same pass: cheaper than one
    /// the item makes afterwards from a component of its own. Set once, as the item is made.
    Q_PROPERTY(QQuickItem* label READ label WRITE setLabel FINAL)
public:
    explicit ReviewGridItem(QQuickItem* parent = nullptr);

    ReviewGridLook* look() const { return look_; }
    void setLook(ReviewGridLook* look);

    /// The item's text as made so far.
    QQuickItem* label() const { return label_; }
    void setLabel(QQuickItem* label);

signals:
    void lookChanged();
    void contentChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;

    /// Notes a changed role: the item is redrawn once, before the frame.
    void changeContent();
    /// Writes the item's children and then, once complete, lays them out. A cell the view has let go keeps no
    /// context while it waits to be deleted, and draws nothing more.
    void refresh();
    /// Writes what the children show; also before the item and its text complete.
    virtual void dress() = 0;
    /// Lays the children out by what they measure, once complete.
    virtual void settle() = 0;
    /// Dresses the text: a Text in `plainLook`, or made from the document `spoken` while a screen reader
    /// listens; true when it was made just now (it stays null when it cannot be made).
    bool dressLabel(const std::function<void(QQuickItem&)>& plainLook, const QByteArray& spoken,
                    const std::function<void(QQuickItem&)>& dress);

    QPointer<ReviewGridLook> look_;
    QQuickItem* label_ = nullptr;

private:
    bool dirty_ = false;
    /// The children were written for the item's roles as they are.
    bool dressed_ = false;
    /// The label was made for a screen reader.
    bool labelSpeaks_ = false;
};

} // namespace pindrel
