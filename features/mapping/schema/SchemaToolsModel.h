#pragma once
// The table grid's schema tools over the editor's MappingModel: checking the saved plan against both
// schemas, folding schema changes into it, asking for the DDL comparison of both databases and saving
// either side's schema as a SQL script. It holds which tools are shown and enabled and why, and runs
// them; failures land in the mapping model's `lastError`.

#include "client/core/EngineWork.h"
#include "features/mapping/model/MappingModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace pindrel {

class SchemaToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The editor's MappingModel.
    Q_PROPERTY(pindrel::MappingModel* mapping READ mapping WRITE setMapping NOTIFY mappingChanged)
    /// All four ends present; an empty database name counts.
    Q_PROPERTY(bool endpointsChosen READ endpointsChosen NOTIFY stateChanged)
    /// "Check Schemas" exists only for a saved plan.
    Q_PROPERTY(bool checkShown READ checkShown NOTIFY stateChanged)
    Q_PROPERTY(bool checkEnabled READ checkEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString checkHelp READ checkHelp NOTIFY stateChanged)
    Q_PROPERTY(bool compareEnabled READ compareEnabled NOTIFY stateChanged)
    /// Both exports: one export at a time, whichever side.
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool rediscoverEnabled READ rediscoverEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString rediscoverHelp READ rediscoverHelp NOTIFY stateChanged)
    Q_PROPERTY(bool savingDDL READ savingDDL NOTIFY stateChanged)
    /// A check or re-discovery waits for the user to agree to lose the unsaved edits.
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmAction READ confirmAction NOTIFY confirmingChanged)

public:
    enum class Side { Source, Target };
    Q_ENUM(Side)

    explicit SchemaToolsModel(QObject* parent = nullptr);

    MappingModel* mapping() const { return model_; }
    void setMapping(MappingModel* mapping);

    bool endpointsChosen() const;
    bool checkShown() const;
    bool checkEnabled() const;
    QString checkHelp() const;
    bool compareEnabled() const;
    bool exportEnabled() const;
    bool rediscoverEnabled() const;
    QString rediscoverHelp() const;
    bool savingDDL() const { return savingDDL_; }
    bool confirming() const { return pending_ != Pending::none; }
    QString confirmTitle() const;
    QString confirmMessage() const;
    QString confirmAction() const;

    /// Has the engine check the saved plan against both schemas (asks first when edits would be lost).
    Q_INVOKABLE void checkSchemas();
    /// Has the engine fold schema changes into the saved plan (asks first when edits would be lost).
    Q_INVOKABLE void rediscover();
    /// Runs the check or re-discovery the user agreed to.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void dismiss();
    /// Emits `compareRequested` with the four ends and both engines; nothing without all four ends.
    Q_INVOKABLE void compareDDL();

    /// What the save panel shows for a side: "title", "fileName" and "location" (a file URL); empty when
    /// that side's connection or database is absent.
    Q_INVOKABLE QVariantMap exportRequest(Side side) const;
    /// Reads the side's schema script from the engine and writes it unchanged to `location`. Nothing
    /// without the side's ends, or while an export runs.
    Q_INVOKABLE void exportSchema(Side side, const QUrl& location);

signals:
    void mappingChanged();
    void stateChanged();
    void confirmingChanged();
    /// Open the DDL comparison of these ends: sourceConnectionID, sourceDatabase, targetConnectionID,
    /// targetDatabase (texts) and sourceEngine, targetEngine (engine wire names).
    void compareRequested(const QVariantMap& request);

private:
    enum class Pending { none, check, rediscover };
    /// Runs `action` now, or asks first when it would replace unsaved edits of the saved plan.
    void askOrRun(Pending action);
    void run(Pending action);
    void setSavingDDL(bool on);

    QPointer<MappingModel> model_;
    bool savingDDL_ = false;
    /// The newest export; only its end clears `savingDDL`.
    std::uint64_t exportRun_ = 0;
    Pending pending_ = Pending::none;
};

} // namespace pindrel
