#pragma once
// The New Comparison wizard: pick a plan, see what will and will not be checked, choose the range size and
// start. It reads the plans the comparisons model holds and starts through it.

#include "records/plans/SavedPlan.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class CompareModel;
Q_MOC_INCLUDE("features/comparisons/model/CompareModel.h")

class NewComparisonModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::CompareModel* comparisons READ comparisonsObject WRITE setComparisonsObject NOTIFY comparisonsChanged)
    /// 0 the plan, 1 the run.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QVariantList railSteps READ railSteps NOTIFY stepChanged)
    /// The plan cards { id, title, subtitle, selected }.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    /// The "What will be checked" rows { label, value, monospaced }.
    Q_PROPERTY(QVariantList checked READ checked NOTIFY selectionChanged)
    Q_PROPERTY(QString transformedWarning READ transformedWarning NOTIFY selectionChanged)
    Q_PROPERTY(bool capping READ capping WRITE setCapping NOTIFY rangeChanged)
    Q_PROPERTY(int rangeRows READ rangeRows WRITE setRangeRows NOTIFY rangeChanged)
    Q_PROPERTY(QString rangeLabel READ rangeLabel NOTIFY rangeChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString stepText READ stepText NOTIFY stepChanged)

public:
    static constexpr int kMinRange = 100;
    static constexpr int kMaxRange = 50000;
    static constexpr int kRangeStep = 100;

    explicit NewComparisonModel(QObject* parent = nullptr);

    CompareModel* comparisonsObject() const;
    void setComparisonsObject(CompareModel* comparisons);
    int step() const { return step_; }
    QVariantList railSteps() const;
    QVariantList cards() const;
    bool hasSelection() const { return selected_.has_value(); }
    QVariantList checked() const;
    QString transformedWarning() const;
    bool capping() const { return capping_; }
    void setCapping(bool on);
    int rangeRows() const { return rangeRows_; }
    /// Kept within 100 to 50,000, in steps of 100.
    void setRangeRows(int rows);
    QString rangeLabel() const;
    bool busy() const { return busy_; }
    QString stepText() const;

    Q_INVOKABLE void select(const QString& planID);
    Q_INVOKABLE void stepUp() { setRangeRows(rangeRows_ + kRangeStep); }
    Q_INVOKABLE void stepDown() { setRangeRows(rangeRows_ - kRangeStep); }
    /// Continue on the plan step; start on the run step.
    Q_INVOKABLE void proceed();
    Q_INVOKABLE void goBack();

signals:
    void comparisonsChanged();
    void stepChanged();
    /// The plan chosen, or the plans it is chosen from.
    void selectionChanged();
    void rangeChanged();
    void busyChanged();
    /// The comparison started: the sheet closes.
    void finished();

private:
    void setBusy(bool busy);
    void setStep(int step);

    QPointer<CompareModel> comparisons_;
    int step_ = 0;
    std::optional<SavedPlan> selected_;
    bool capping_ = false;
    int rangeRows_ = 2000;
    bool busy_ = false;
};

} // namespace pindrel
