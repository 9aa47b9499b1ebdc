#pragma once
// One slot of the endpoint picker, read from the model each time the model changes: the chosen
// connection (or the empty state), its database field, and the slot's drop rule.

#include "features/endpoints/picker/EndpointRole.h"
#include "features/endpoints/text/EndpointText.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class EndpointChoosing;

class EndpointSlot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A slot belongs to its picker")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(bool isTarget READ isTarget CONSTANT)
    Q_PROPERTY(bool filled READ filled NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString engineSymbol READ engineSymbol NOTIFY changed)
    Q_PROPERTY(QString chipAccessibleName READ chipAccessibleName NOTIFY changed)
    Q_PROPERTY(QStringList databases READ databases NOTIFY changed)
    Q_PROPERTY(QString currentDatabase READ currentDatabase NOTIFY changed)
    Q_PROPERTY(bool searchable READ searchable NOTIFY changed)
    Q_PROPERTY(bool showsNewDatabaseField READ showsNewDatabaseField NOTIFY changed)
    Q_PROPERTY(QString newDatabase READ newDatabase NOTIFY changed)
    Q_PROPERTY(bool acceptsDrops READ acceptsDrops NOTIFY changed)
public:
    EndpointSlot(EndpointRole role, QObject* parent = nullptr);

    /// The model it reads; none leaves the slot empty and inert.
    void setModel(EndpointChoosing* model);
    /// Re-reads the model.
    void refresh();

    EndpointRole role() const { return role_; }
    QString title() const { return endpointtext::roleTitle(role_); }
    /// The header's text and the chosen chip's badge: "SOURCE" or "TARGET".
    QString heading() const { return endpointtext::roleBadge(role_); }
    QString symbol() const { return roleSymbol(role_); }
    QString hint() const { return endpointtext::roleHint(role_); }
    bool isTarget() const { return role_ == EndpointRole::target; }

    /// A chosen id that the model does not know leaves the slot drawn empty.
    bool filled() const { return filled_; }
    QString address() const { return address_; }
    QString caption() const { return caption_; }
    QString engineSymbol() const { return engineSymbol_; }
    QString chipAccessibleName() const { return chipAccessibleName_; }
    QStringList databases() const { return databases_; }
    QString currentDatabase() const { return currentDatabase_; }
    /// Nine names or more get a filter.
    bool searchable() const { return databases_.size() > 8; }
    /// The target's field for a database still to be created, where the model allows one.
    bool showsNewDatabaseField() const { return showsNewDatabaseField_; }
    QString newDatabase() const { return newDatabase_; }
    bool acceptsDrops() const { return acceptsDrops_; }

    /// A drop of plain texts: refused while the ends are locked, when nothing was dropped, or when the
    /// first text is not the id of a listed connection (dropped text is never trusted as an id). Otherwise
    /// the first text is chosen for this end and the drop is accepted.
    Q_INVOKABLE bool drop(const QStringList& texts);
    Q_INVOKABLE void chooseDatabase(const QString& name);
    /// Every edit of the new-database field, with its whole text.
    Q_INVOKABLE void nameNewDatabase(const QString& text);

signals:
    void changed();

private:
    EndpointRole role_;
    QPointer<EndpointChoosing> model_;
    bool filled_ = false;
    QString address_;
    QString caption_;
    QString engineSymbol_;
    QString chipAccessibleName_;
    QStringList databases_;
    QString currentDatabase_;
    bool showsNewDatabaseField_ = false;
    QString newDatabase_;
    bool acceptsDrops_ = false;
};

} // namespace pindrel
