#pragma once
// One step of a multi-step sheet as the wizard rail draws it.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantList>

#include <vector>

namespace pindrel {

struct WizardStep {
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool complete READ complete CONSTANT)
    Q_PROPERTY(bool current READ current CONSTANT)
    Q_PROPERTY(bool upcoming READ upcoming CONSTANT)
    /// The connector after this step is drawn in the accent (after a complete or current step).
    Q_PROPERTY(bool leadsAccentConnector READ leadsAccentConnector CONSTANT)
public:
    enum class State { complete, current, upcoming };
    Q_ENUM(State)

    /// Every step gets a new identity, also one with the same texts and state as another.
    WizardStep(QString title, QString subtitle, State state);
    WizardStep() : WizardStep({}, {}, State::upcoming) {}

    QUuid id;
    QString title;
    QString subtitle;
    State state = State::upcoming;

    bool complete() const { return state == State::complete; }
    bool current() const { return state == State::current; }
    bool upcoming() const { return state == State::upcoming; }
    bool leadsAccentConnector() const { return state != State::upcoming; }

    /// The marker's text: the position counted from 1.
    Q_INVOKABLE QString markerText(int number) const;
    /// "Step " + number + ", complete" / ", current" / ", not started".
    Q_INVOKABLE QString accessibilityLabel(int number) const;
};

/// The form the rail's `steps` property takes.
QVariantList toVariantList(const std::vector<WizardStep>& steps);

} // namespace pindrel

Q_DECLARE_METATYPE(pindrel::WizardStep)
