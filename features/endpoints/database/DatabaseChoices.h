#pragma once
// The rules of the database picker: the field's label, the names its list shows under the filter, and a
// choice. The view holds only whether its list is open.

#include "features/endpoints/text/EndpointText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// Trims horizontal white space (spaces, tabs and the like) from both ends; line breaks stay.
QString trimHorizontalSpace(const QString& text);
/// The names that contain `filter`, trimmed, ignoring case under the user's locale, in list order; all of
/// them when the trimmed filter is empty.
QStringList filterNames(const QStringList& names, const QString& filter);

class DatabaseChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY changed)
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY changed)
    Q_PROPERTY(bool searchable READ searchable WRITE setSearchable NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
    Q_PROPERTY(bool canOpen READ canOpen NOTIFY changed)
    Q_PROPERTY(QStringList filtered READ filtered NOTIFY changed)
    Q_PROPERTY(QString nothingMatches READ nothingMatches NOTIFY changed)
    Q_PROPERTY(QString filterPrompt READ filterPrompt CONSTANT)
public:
    using QObject::QObject;

    QStringList names() const { return names_; }
    /// New names clear the filter: a filter typed for other names would hide these without a reason.
    void setNames(const QStringList& names);
    QString current() const { return current_; }
    void setCurrent(const QString& current);
    /// The list has a filter field; the filter applies only while it has.
    bool searchable() const { return searchable_; }
    void setSearchable(bool searchable);
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);

    /// The chosen database, else how many there are, else "No databases visible".
    QString label() const;
    bool hasCurrent() const { return !current_.isEmpty(); }
    /// The list opens only when there is something in it.
    bool canOpen() const { return !names_.isEmpty(); }
    QStringList filtered() const;
    /// Shown in place of rows when the filter hides every name; empty otherwise.
    QString nothingMatches() const;
    static QString filterPrompt() { return endpointtext::filterPrompt(); }

    /// Empties the filter, then reports the name.
    Q_INVOKABLE void choose(const QString& name);

signals:
    void changed();
    void chosen(const QString& name);

private:
    QStringList names_;
    QString current_;
    QString filter_;
    bool searchable_ = false;
};

} // namespace pindrel
