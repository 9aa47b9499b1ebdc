#pragma once
// The plan hooks sheet's state (one per plans list, given each plan as its sheet opens): the two scripts being edited, one save at a time, and what the engine
// answered. Scripts travel exactly as typed; the statement counts shown are the engine's.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "records/plans/PlanHooks.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class PlanHooksModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /// The plan as PlansCoordinator::hooksPlan gives it; setting it loads its stored scripts.
    Q_PROPERTY(QVariantMap plan READ plan WRITE setPlan NOTIFY changed)
    Q_PROPERTY(QString before READ before WRITE setBefore NOTIFY changed)
    Q_PROPERTY(QString after READ after WRITE setAfter NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString problem READ problemText NOTIFY changed)
    /// Empty until a save succeeded.
    Q_PROPERTY(QString savedText READ savedText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString info READ info NOTIFY changed)

public:
    explicit PlanHooksModel(QObject* parent = nullptr);

    QVariantMap plan() const { return plan_; }
    void setPlan(const QVariantMap& plan);
    QString before() const { return before_; }
    void setBefore(const QString& text);
    QString after() const { return after_; }
    void setAfter(const QString& text);
    bool busy() const { return busy_; }
    const std::optional<QString>& problem() const { return problem_; }
    QString problemText() const { return problem_.value_or(QString()); }
    const std::optional<PlanHooks>& saved() const { return saved_; }
    QString savedText() const;
    QString title() const;
    QString subtitle() const;
    QString info() const;

    /// Sends both scripts as they stand; ignored while a save runs.
    Q_INVOKABLE void save();

signals:
    void changed();
    /// After every successful save: the list reads the plans again.
    void hooksSaved();
    void saveFinished();

private:
    QString field(const char* key) const { return plan_.value(QString::fromLatin1(key)).toString(); }

    QVariantMap plan_;
    QString before_;
    QString after_;
    bool busy_ = false;
    std::optional<QString> problem_;
    std::optional<PlanHooks> saved_;
    int generation_ = 0;
    EngineJobs jobs_{this};
};

} // namespace pindrel
