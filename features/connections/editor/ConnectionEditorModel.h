#pragma once
// The connection editor sheet's state and rules: the create wizard (details, then a test by the engine,
// then create) and the edit form (save, which the engine tests), the draft with its port and password
// rules, the engine choice and every text the sheet shows.
//
// Made by the connections screen's model for one sheet. Its engine call runs to its end even when the
// sheet closes meanwhile; `saved` then still reaches the screen. Passwords are held only while typed
// and sent only where they must be; a successful create or save forgets them.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "records/connections/ConnectionDraft.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>
#include <string>

namespace pindrel {

class ConnectionEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ConnectionsModel")

    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString headerButtonTitle READ headerButtonTitle NOTIFY stepChanged)
    Q_PROPERTY(QVariantList railSteps READ railSteps NOTIFY stepChanged)
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)

    // The form.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY draftChanged)
    Q_PROPERTY(QString portText READ portText WRITE setPortText NOTIFY draftChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY draftChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY draftChanged)
    Q_PROPERTY(QString defaultDatabase READ defaultDatabase WRITE setDefaultDatabase NOTIFY draftChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY draftChanged)
    Q_PROPERTY(int tlsMode READ tlsMode WRITE chooseTLS NOTIFY draftChanged)
    Q_PROPERTY(QStringList tlsTitles READ tlsTitles CONSTANT)
    Q_PROPERTY(QString tlsDescription READ tlsDescription NOTIFY draftChanged)
    /// Cards as maps: title, subtitle, symbol, selected.
    Q_PROPERTY(QVariantList roleCards READ roleCards NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList kindCards READ kindCards NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList familyCards READ familyCards NOTIFY cardsChanged)
    /// The versions of the draft's family, newest first; each map also carries its engine as `value`.
    Q_PROPERTY(QVariantList versionCards READ versionCards NOTIFY cardsChanged)
    /// Text or undefined: the warning about an engine this build does not know.
    Q_PROPERTY(QVariant engineWarning READ engineWarning NOTIFY cardsChanged)

    // The password field.
    Q_PROPERTY(bool revealPassword READ revealPassword NOTIFY revealChanged)
    Q_PROPERTY(bool passwordEdited READ passwordEdited NOTIFY draftChanged)
    Q_PROPERTY(QString passwordHint READ passwordHint NOTIFY draftChanged)
    Q_PROPERTY(QString passwordPrompt READ passwordPrompt CONSTANT)
    Q_PROPERTY(bool passwordWillBeCleared READ passwordWillBeCleared NOTIFY draftChanged)
    Q_PROPERTY(bool willDropStoredPassword READ willDropStoredPassword NOTIFY draftChanged)

    // The outcome.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QVariant failure READ failureValue NOTIFY stepChanged)
    /// `failure` as the callout under the form shows it: undefined while the validation panel already
    /// says the same words.
    Q_PROPERTY(QVariant failureCallout READ failureCallout NOTIFY stepChanged)
    Q_PROPERTY(QVariant notice READ noticeValue NOTIFY stepChanged)
    Q_PROPERTY(bool hasProbe READ hasProbe NOTIFY stepChanged)
    Q_PROPERTY(bool probeOk READ probeOk NOTIFY stepChanged)
    Q_PROPERTY(QString probeFailure READ probeFailure NOTIFY stepChanged)
    Q_PROPERTY(QString serverVersion READ serverVersion NOTIFY stepChanged)
    Q_PROPERTY(QString roundTrip READ roundTrip NOTIFY stepChanged)
    Q_PROPERTY(QString databasesVisible READ databasesVisible NOTIFY stepChanged)
    /// Text or undefined: the engine's mismatch note and what to do about it.
    Q_PROPERTY(QVariant mismatchWarning READ mismatchWarning NOTIFY stepChanged)

    // The right-hand column.
    /// Maps: label, value, symbol, monospaced.
    Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY draftChanged)
    Q_PROPERTY(QString actionSymbol READ actionSymbol NOTIFY stepChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY stepChanged)
    Q_PROPERTY(QString actionLine READ actionLine NOTIFY stepChanged)
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY stepChanged)
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY canAdvanceChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged)
    Q_PROPERTY(QString busyTitle READ busyTitle NOTIFY stepChanged)
    /// The fixed lines of the security panel.
    Q_PROPERTY(QStringList securityChecks READ securityChecks CONSTANT)
    Q_PROPERTY(QString securityNote READ securityNote CONSTANT)

public:
    enum class Step { details, validate, confirm };
    Q_ENUM(Step)

    /// `editing` absent: a new connection for `project`.
    ConnectionEditorModel(DaemonClient client, QString project, std::optional<DaemonConnection> editing,
                          QObject* parent = nullptr);

    bool isEditing() const { return editing_; }
    /// "create", or the edited connection's id.
    QString modeID() const;
    QString title() const;
    QString subtitle() const;
    QString headerButtonTitle() const;
    QVariantList railSteps() const;
    Step step() const { return step_; }

    const ConnectionDraft& draft() const { return draft_; }
    const std::optional<ProbeOutcome>& probe() const { return probe_; }
    const std::optional<DaemonConnection>& stored() const { return stored_; }
    bool savedEdit() const { return savedEdit_; }
    const std::optional<QString>& failure() const { return failure_; }
    QVariant failureCallout() const;
    const std::optional<QString>& notice() const { return notice_; }
    /// What a request sends as "password": always the typed one when creating; when editing only a changed one.
    std::optional<std::string> passwordToSend() const;

    QString name() const;
    void setName(const QString& value);
    QString host() const;
    void setHost(const QString& value);
    QString portText() const;
    /// Numerals only; see `portFromText`.
    void setPortText(const QString& value);
    QString username() const;
    void setUsername(const QString& value);
    QString password() const;
    /// A different text marks the password as changed; the same text changes nothing.
    void setPassword(const QString& value);
    QString defaultDatabase() const;
    void setDefaultDatabase(const QString& value);
    QString notes() const;
    void setNotes(const QString& value);
    int tlsMode() const { return static_cast<int>(draft_.tlsMode); }
    QStringList tlsTitles() const;
    QString tlsDescription() const;
    QVariantList roleCards() const;
    QVariantList kindCards() const;
    QVariantList familyCards() const;
    QVariantList versionCards() const;
    QVariant engineWarning() const;

    bool revealPassword() const { return revealPassword_; }
    bool passwordEdited() const { return passwordEdited_; }
    QString passwordHint() const;
    QString passwordPrompt() const;
    bool passwordWillBeCleared() const;
    /// The stored password would not follow the connection to the server or user the draft now names.
    bool willDropStoredPassword() const;

    bool busy() const { return busy_; }
    bool hasProbe() const { return probe_.has_value(); }
    bool probeOk() const { return probe_ && probe_->validation.ok; }
    QString probeFailure() const;
    QString serverVersion() const;
    QString roundTrip() const;
    QString databasesVisible() const;
    QVariant mismatchWarning() const;

    QVariantList summaryRows() const;
    QString actionSymbol() const;
    QString actionTitle() const;
    QString actionLine() const;
    bool showsBack() const { return step_ != Step::details; }
    bool canAdvance() const;
    QString primaryTitle() const;
    QString busyTitle() const;
    QStringList securityChecks() const;
    QString securityNote() const;

    Q_INVOKABLE void chooseRole(int role);
    /// A local connection on an empty host gets 127.0.0.1.
    Q_INVOKABLE void chooseKind(int kind);
    /// The family's newest version.
    Q_INVOKABLE void chooseFamily(int family);
    /// Moves a port still at the old engine's default to the new engine's default.
    Q_INVOKABLE void select(int engine);
    Q_INVOKABLE void chooseTLS(int mode);
    Q_INVOKABLE void toggleRevealPassword();
    /// The primary action: test the details, create the connection, or save the edit.
    Q_INVOKABLE void advance();
    /// Back to the details; the test result goes.
    Q_INVOKABLE void back();
    /// The header's Cancel or Done.
    Q_INVOKABLE void finish();

signals:
    // One signal per group that changes together, so a keystroke re-evaluates only the form's bindings.
    void draftChanged();
    /// The role, kind and engine cards: only with the role, the kind and the engine.
    void cardsChanged();
    void stepChanged();
    void revealChanged();
    /// Depends on the draft and the step: emitted with either.
    void canAdvanceChanged();
    void busyChanged();
    /// The connection was stored; the screen closes this sheet and reloads.
    void saved();
    /// This sheet asks to be closed.
    void dismissRequested();

private:
    void saveEdit(const DaemonConnection& connection);
    void setBusy(bool on);
    QVariant failureValue() const;
    QVariant noticeValue() const;
    template <class Change>
    void edit(Change change);
    void notifyDraft();
    void notifyStep();

    DaemonClient client_;
    QString project_;
    bool editing_;
    QString editedID_;

    ConnectionDraft draft_;
    /// What the cards were last drawn from.
    std::tuple<ConnectionRole, ConnectionKind, DatabaseEngine, std::optional<std::string>> cardsShown_;
    Step step_ = Step::details;
    std::optional<ProbeOutcome> probe_;
    bool busy_ = false;
    std::optional<QString> failure_;
    bool revealPassword_ = false;
    bool passwordEdited_ = false;
    std::optional<DaemonConnection> stored_;
    bool savedEdit_ = false;
    std::optional<QString> notice_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
