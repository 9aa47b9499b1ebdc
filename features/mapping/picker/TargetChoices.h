#pragma once
// The rules of the target picker: what its closed control says, which choices its list shows under the
// filter, which row is current and what each row says at its end. The picker changes no data: a choice is
// reported and the owner stores it.

#include "features/endpoints/text/EndpointText.h"
#include "features/mapping/text/GridText.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class TargetChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The current target's name; empty for none.
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY changed)
    /// Every possible target in list order, each a map of "name", "detail" and "claimant" (empty when free).
    Q_PROPERTY(QVariantList choices READ choices WRITE setChoices NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage WRITE setEmptyMessage NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(bool searchable READ searchable NOTIFY changed)
    /// The rows the list shows: maps of "name", "trailing" (the text at the row's end), "claimed" (the
    /// trailing text warns of another user) and "isCurrent".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /// Shown in place of rows when there are none; empty otherwise.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString filterPrompt READ filterPrompt CONSTANT)
    Q_PROPERTY(QString clearTitle READ clearTitle CONSTANT)

public:
    static constexpr int kSearchableFrom = 9;

    using QObject::QObject;

    QString current() const { return current_; }
    void setCurrent(const QString& current);
    QVariantList choices() const { return choices_; }
    void setChoices(const QVariantList& choices);
    QString emptyMessage() const { return emptyMessage_; }
    void setEmptyMessage(const QString& message);
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);

    /// The current name, or an em dash when there is none.
    QString currentLabel() const;
    bool hasCurrent() const { return !current_.isEmpty(); }
    /// The list has a filter field from nine choices on.
    bool searchable() const { return choices_.size() >= kSearchableFrom; }
    QVariantList rows() const;
    QString emptyText() const;
    static QString filterPrompt() { return endpointtext::filterPrompt(); }
    static QString clearTitle() { return mappingtext::clearSelection(); }

    /// Empties the filter, then reports the name (the empty text for "Clear selection").
    Q_INVOKABLE void choose(const QString& name);

signals:
    void changed();
    void chosen(const QString& name);

private:
    QString current_;
    QVariantList choices_;
    QString emptyMessage_;
    QString filter_;
};

} // namespace pindrel
