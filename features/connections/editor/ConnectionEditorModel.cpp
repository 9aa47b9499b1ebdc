/*
 * Holds one connection sheet's draft and takes it through the engine: creating tests the draft and
 * then stores it, while editing stores it in one request and reads the test result from the reply.
 * Form changes go through edit or setPassword to notifyDraft, which announces the draft and
 * whatever depends on it. Requests run as jobs on copies of the draft, and their callbacks write
 * the probe, failure, notice and step before setBusy(false) announces them together. In an edit
 * step_ stays at details, and stored_ tells advance which path to take.
 */
#include "ConnectionEditorModel.h"

#include "PortText.h"

#include "features/connections/text/ConnectionsText.h"
#include "features/connections/text/EditorText.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "features/runs/engine/AssignNotifying.h"
#include "records/connections/AllCases.h"
#include "records/connections/EngineFamily.h"

#include <utility>

namespace pindrel {
namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

/// Empty once spaces and tabs are trimmed (line breaks count as content here).
bool blank(const std::string& value) { return value.find_first_not_of(" \t") == std::string::npos; }

// Turns an index from the sheet into an enum case by its position in allCases, or nullopt when it
// is out of range, so callers can ignore a bad index. The sheet's values for engines and TLS modes
// are enumerator numbers cast to int, so for those enums allCases must list the cases in numeric
// order from 0.
template <class E>
std::optional<E> caseAt(int index)
{
    constexpr auto cases = allCases<E>();
    if (index < 0 || index >= static_cast<int>(cases.size()))
        return std::nullopt;
    return cases[static_cast<std::size_t>(index)];
}

QVariantMap card(QString title, QString subtitle, QString symbol, bool selected)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("selected"), selected}};
}

QString failureText(const std::exception_ptr& error) { return text(errorDescription(error)); }

// The editor's texts take the step as its number.
static_assert(static_cast<int>(ConnectionEditorModel::Step::details) == 0
              && static_cast<int>(ConnectionEditorModel::Step::validate) == 1
              && static_cast<int>(ConnectionEditorModel::Step::confirm) == 2);

/// What the role, kind and engine cards are drawn from.
auto cardsOf(const ConnectionDraft& draft)
{
    // The order and types must match cardsShown_ in the class, which keeps the last tuple for
    // comparison.
    return std::tuple(draft.role, draft.kind, draft.engine, draft.unrecognisedEngine);
}

} // namespace

ConnectionEditorModel::ConnectionEditorModel(DaemonClient client, QString project, std::optional<DaemonConnection> editing,
                                             QObject* parent)
    : QObject(parent), client_(std::move(client)), project_(std::move(project)), editing_(editing.has_value())
{
    // The id and the draft are read before the move, which leaves the parameter's connection
    // unspecified. Without a connection, stored_ stays empty and the sheet creates.
    if (editing) {
        editedID_ = text(editing->id);
        draft_ = ConnectionDraft::editing(*editing);
        stored_ = std::move(editing);
    }
    // Records the starting cards, so the first keystroke in a text field does not count as a card
    // change.
    cardsShown_ = cardsOf(draft_);
}

// Applies a change to the draft and notifies only if the draft differs afterwards. Comparing whole
// drafts lets a change touch several fields, such as engine and port, and still be announced once.
template <class Change>
void ConnectionEditorModel::edit(Change change)
{
    const ConnectionDraft before = draft_;
    change(draft_);
    if (draft_ != before)
        notifyDraft();
}

void ConnectionEditorModel::notifyDraft()
{
    emit draftChanged();
    // cardsChanged goes out only when the role, kind or engine differs from what was last shown,
    // so typing a name does not rebuild the cards.
    assignNotifying(this, cardsShown_, cardsOf(draft_), &ConnectionEditorModel::cardsChanged);
    emit canAdvanceChanged();
}

void ConnectionEditorModel::notifyStep()
{
    emit stepChanged();
    emit canAdvanceChanged();
}

QString ConnectionEditorModel::modeID() const { return editing_ ? editedID_ : QStringLiteral("create"); }

QString ConnectionEditorModel::title() const
{
    return connectiontext::editorTitle(editing_);
}

QString ConnectionEditorModel::subtitle() const
{
    return connectiontext::editorSubtitle(editing_);
}

QString ConnectionEditorModel::headerButtonTitle() const
{
    return connectiontext::headerButtonTitle(savedEdit_);
}

QVariantList ConnectionEditorModel::railSteps() const
{
    return connectiontext::railSteps(editing_, static_cast<int>(step_), savedEdit_);
}

// Nullopt and an empty string mean different things here: nullopt says the password was not
// touched in an edit, while an empty string is a password the user cleared. When creating, the
// draft's text is returned even if it is empty.
std::optional<std::string> ConnectionEditorModel::passwordToSend() const
{
    if (editing_ && !passwordEdited_)
        return std::nullopt;
    return draft_.password;
}

QString ConnectionEditorModel::name() const { return text(draft_.name); }
void ConnectionEditorModel::setName(const QString& value) { edit([&](auto& d) { d.name = value.toStdString(); }); }
QString ConnectionEditorModel::host() const { return text(draft_.host); }
void ConnectionEditorModel::setHost(const QString& value) { edit([&](auto& d) { d.host = value.toStdString(); }); }
QString ConnectionEditorModel::portText() const { return QString::number(draft_.port); }

void ConnectionEditorModel::setPortText(const QString& value)
{
    const std::int64_t port = portFromText(value);
    if (port == draft_.port) {
        // The field still shows what was typed: tell it to show the port again.
        emit draftChanged();
        return;
    }
    edit([&](auto& d) { d.port = port; });
}

QString ConnectionEditorModel::username() const { return text(draft_.username); }
void ConnectionEditorModel::setUsername(const QString& value) { edit([&](auto& d) { d.username = value.toStdString(); }); }
QString ConnectionEditorModel::password() const { return text(draft_.password); }

// Does not use edit, because passwordEdited_ has to be set before the notification: the hint and
// both password warnings read it. The flag stays set once the text has differed, so typing "a" and
// deleting it in an edit leaves an empty, edited password, and passwordWillBeCleared turns true.
void ConnectionEditorModel::setPassword(const QString& value)
{
    const std::string typed = value.toStdString();
    if (typed == draft_.password)
        return;
    draft_.password = typed;
    passwordEdited_ = true;
    notifyDraft();
}

QString ConnectionEditorModel::defaultDatabase() const { return text(draft_.defaultDatabase); }
void ConnectionEditorModel::setDefaultDatabase(const QString& value)
{
    edit([&](auto& d) { d.defaultDatabase = value.toStdString(); });
}
QString ConnectionEditorModel::notes() const { return text(draft_.notes); }
void ConnectionEditorModel::setNotes(const QString& value) { edit([&](auto& d) { d.notes = value.toStdString(); }); }

QStringList ConnectionEditorModel::tlsTitles() const
{
    QStringList out;
    for (TLSMode mode : allCases<TLSMode>())
        out << text(pindrel::title(mode));
    return out;
}

QString ConnectionEditorModel::tlsDescription() const { return text(summary(draft_.tlsMode)); }

QVariantList ConnectionEditorModel::roleCards() const
{
    QVariantList out;
    for (ConnectionRole role : allCases<ConnectionRole>())
        out << card(text(pindrel::title(role)), text(summary(role)), text(symbol(role)), draft_.role == role);
    return out;
}

QVariantList ConnectionEditorModel::kindCards() const
{
    QVariantList out;
    for (ConnectionKind kind : allCases<ConnectionKind>())
        out << card(text(pindrel::title(kind)), text(summary(kind)), text(symbol(kind)), draft_.kind == kind);
    return out;
}

QVariantList ConnectionEditorModel::familyCards() const
{
    QVariantList out;
    // With an unrecognised engine no family is marked, although the draft's engine field still
    // holds a value.
    for (EngineFamily f : allCases<EngineFamily>())
        out << card(text(pindrel::title(f)), {}, {}, !draft_.unrecognisedEngine && family(draft_.engine) == f);
    return out;
}

QVariantList ConnectionEditorModel::versionCards() const
{
    QVariantList out;
    for (DatabaseEngine engine : versions(family(draft_.engine))) {
        QVariantMap c = card(text(pindrel::title(engine)), text(detail(engine)), {}, !draft_.unrecognisedEngine && draft_.engine == engine);
        // The sheet hands this number back to select, since a card's place in this list is its
        // place within one family and not among all engines.
        c[QStringLiteral("value")] = static_cast<int>(engine);
        out << c;
    }
    return out;
}

QVariant ConnectionEditorModel::engineWarning() const
{
    if (!draft_.unrecognisedEngine)
        return {};
    return connectiontext::engineWarning(text(*draft_.unrecognisedEngine));
}

QString ConnectionEditorModel::passwordHint() const
{
    return editing_ && !passwordEdited_ ? connectiontext::passwordUnchanged() : QString();
}

QString ConnectionEditorModel::passwordPrompt() const
{
    return connectiontext::passwordPrompt(editing_);
}

bool ConnectionEditorModel::passwordWillBeCleared() const { return editing_ && passwordEdited_ && draft_.password.empty(); }

// True only when all of this holds: an edited connection has a stored password, the user has not
// typed another, and the draft now points to a different endpoint. Typing a password ends the
// warning, because that one is sent instead.
bool ConnectionEditorModel::willDropStoredPassword() const
{
    return stored_ && stored_->hasPassword && !passwordEdited_ && draft_.movesEndpoint(*stored_);
}

QString ConnectionEditorModel::probeFailure() const
{
    if (!probe_ || probe_->validation.ok)
        return {};
    // A failed test may come without an error text; the general unreachable wording then stands in
    // for it.
    return probe_->validation.error ? text(*probe_->validation.error) : connectiontext::unreachable();
}

QString ConnectionEditorModel::serverVersion() const
{
    return probe_ && probe_->validation.serverVersion ? text(*probe_->validation.serverVersion) : QStringLiteral("\u2014");
}

QString ConnectionEditorModel::roundTrip() const
{
    return connectiontext::roundTrip(probe_ ? probe_->validation.latencyMillis : 0);
}

QString ConnectionEditorModel::databasesVisible() const
{
    return QString::number(probe_ ? static_cast<qsizetype>(probe_->databases.size()) : 0);
}

QVariant ConnectionEditorModel::mismatchWarning() const
{
    // A mismatch is reported only for a test that succeeded; a failed one is covered by
    // probeFailure.
    if (!probe_ || !probe_->validation.ok || !probe_->validation.engineMismatch)
        return {};
    return connectiontext::mismatchWarning(text(*probe_->validation.engineMismatch));
}

QVariantList ConnectionEditorModel::summaryRows() const
{
    return connectiontext::summaryRows(draft_);
}

QString ConnectionEditorModel::actionSymbol() const
{
    return !editing_ && step_ == Step::confirm ? QStringLiteral("checkmark.seal") : QStringLiteral("bolt.fill");
}

QString ConnectionEditorModel::actionTitle() const
{
    return connectiontext::actionPanel(editing_, static_cast<int>(step_)).title;
}

QString ConnectionEditorModel::actionLine() const
{
    return connectiontext::actionPanel(editing_, static_cast<int>(step_)).line;
}

bool ConnectionEditorModel::canAdvance() const
{
    // After the details step the fields no longer count; what matters is that the last probe
    // succeeded.
    if (step_ != Step::details)
        return probeOk();
    // Name and host must hold more than spaces and tabs, and an unrecognised engine blocks the
    // step until select replaces it.
    return !draft_.unrecognisedEngine && !blank(draft_.name) && !blank(draft_.host) && draft_.port > 0;
}

QString ConnectionEditorModel::primaryTitle() const
{
    return connectiontext::primaryTitle(editing_, static_cast<int>(step_));
}

QString ConnectionEditorModel::busyTitle() const
{
    return connectiontext::busyTitle(!editing_ && step_ == Step::details);
}

QStringList ConnectionEditorModel::securityChecks() const
{
    return connectiontext::securityChecks();
}

QString ConnectionEditorModel::securityNote() const
{
    return connectiontext::securityNote();
}

void ConnectionEditorModel::chooseRole(int role)
{
    if (const auto r = caseAt<ConnectionRole>(role))
        edit([&](auto& d) { d.role = *r; });
}

void ConnectionEditorModel::chooseKind(int kind)
{
    const auto k = caseAt<ConnectionKind>(kind);
    if (!k)
        return;
    // The address is filled in only when the host is empty, so a host already typed survives a
    // switch to local. Kind and host change in one edit and are announced together.
    edit([&](auto& d) {
        d.kind = *k;
        if (*k == ConnectionKind::local && d.host.empty())
            d.host = "127.0.0.1";
    });
}

void ConnectionEditorModel::chooseFamily(int family)
{
    // Goes through select so that the port rule and the clearing of an unrecognised engine apply
    // here too.
    if (const auto f = caseAt<EngineFamily>(family))
        select(static_cast<int>(newest(*f)));
}

void ConnectionEditorModel::select(int engine)
{
    const auto chosen = caseAt<DatabaseEngine>(engine);
    if (!chosen)
        return;
    edit([&](auto& d) {
        const DatabaseEngine old = d.engine;
        d.engine = *chosen;
        d.unrecognisedEngine.reset();
        // A port differing from the old default counts as the user's own and is kept. If the old
        // default were 5432 and the new one 3306, a draft at 5432 would move to 3306, while one at
        // 6000 would stay.
        if (d.port == defaultPort(old) && d.port != defaultPort(*chosen))
            d.port = defaultPort(*chosen);
    });
}

void ConnectionEditorModel::chooseTLS(int mode)
{
    if (const auto m = caseAt<TLSMode>(mode))
        edit([&](auto& d) { d.tlsMode = *m; });
}

void ConnectionEditorModel::toggleRevealPassword()
{
    revealPassword_ = !revealPassword_;
    emit revealChanged();
}

void ConnectionEditorModel::advance()
{
    if (busy_)
        return;
    // The old messages are cleared before setBusy(true), whose step notification makes the sheet
    // read them again.
    failure_.reset();
    notice_.reset();
    setBusy(true);
    if (stored_) {
        saveEdit(*stored_);
        return;
    }
    if (step_ == Step::details) {
        // The job gets copies of the client and the draft, so typing during the test does not
        // alter what is being tested.
        jobs_.run([client = client_, draft = draft_](std::stop_token stop) { return pindrel::probe(client, draft, stop); },
                  [this](Outcome<ProbeOutcome> outcome) {
                      if (outcome.ok()) {
                          // The probe is kept even when the test fails, because the validation
                          // panel takes its text from it. Only a successful test moves on to
                          // validate; a failed one leaves the user on the details.
                          probe_ = std::move(outcome.value());
                          if (probe_->validation.ok)
                              step_ = Step::validate;
                          else if (probe_->validation.error)
                              failure_ = text(*probe_->validation.error);
                      } else {
                          failure_ = failureText(outcome.error());
                      }
                      // Comes last so that bindings woken by it see the new step, probe and
                      // failure.
                      setBusy(false);
                  });
        return;
    }
    jobs_.run([client = client_, draft = draft_, project = project_.toStdString()](std::stop_token stop) {
                  return createConnection(client, draft, project, stop);
              },
              [this](Outcome<DaemonConnection> outcome) {
                  if (!outcome.ok()) {
                      failure_ = failureText(outcome.error());
                      setBusy(false);
                      return;
                  }
                  // The password is forgotten once the engine has stored the connection; after a
                  // failed create it stays in the draft for another try.
                  draft_.password.clear();
                  notifyDraft();
                  setBusy(false);
                  // The signals follow all state changes, because the screen closes the sheet in
                  // response.
                  emit saved();
                  emit dismissRequested();
              });
}

// Saves the draft under the stored id and acts on the test result in the reply. A clean result
// ends the sheet through saved. A connection that was stored but is untested, unreachable or of
// another engine keeps the sheet open with a notice, so the user can correct it and save again.
void ConnectionEditorModel::saveEdit(const DaemonConnection& connection)
{
    jobs_.run(
        [client = client_, id = connection.id, draft = draft_, password = passwordToSend()](std::stop_token stop) {
            return saveConnection(client, id, draft, password, stop);
        },
        [this](Outcome<SavedConnection> outcome) {
            if (!outcome.ok()) {
                failure_ = failureText(outcome.error());
                setBusy(false);
                return;
            }
            // Stays set from the first successful save, even if a later one fails, so finish emits
            // saved and the screen reloads what was stored.
            savedEdit_ = true;
            const SavedConnection& result = outcome.value();
            const auto& v = result.connection.validation;
            if (v && v->ok && !v->engineMismatch) {
                draft_.password.clear();
                notifyDraft();
                setBusy(false);
                emit saved();
                return;
            }
            // The sheet stays open on what the engine stored; the password rules start again from it.
            stored_ = result.connection;
            // The draft, stored_ and passwordEdited_ are all reset before notifyDraft, because
            // willDropStoredPassword compares them with each other.
            draft_ = ConnectionDraft::editing(result.connection);
            passwordEdited_ = false;
            notifyDraft();
            // No validation in the reply means the engine did not test the connection, so an
            // earlier probe is dropped rather than shown as current.
            if (!v) {
                probe_.reset();
                notice_ = connectiontext::savedUntested();
            } else {
                probe_ = ProbeOutcome{*v, result.databases};
                notice_ = v->ok ? connectiontext::savedMismatch() : connectiontext::savedUnreachable();
            }
            setBusy(false);
        });
}

void ConnectionEditorModel::back()
{
    if (step_ == Step::details)
        return;
    step_ = Step::details;
    // Without its probe the draft has to be tested again before it can be created, which matters
    // because the details can now change.
    probe_.reset();
    notifyStep();
}

void ConnectionEditorModel::finish()
{
    // After a successful save, closing must go through saved so that the screen reloads; otherwise
    // there is nothing new to load and the sheet just asks to close.
    if (savedEdit_)
        emit saved();
    else
        emit dismissRequested();
}

void ConnectionEditorModel::setBusy(bool on)
{
    // Every request starts and ends here, so the step, its failure and its probe are announced with it.
    if (assignNotifying(this, busy_, on, &ConnectionEditorModel::busyChanged))
        notifyStep();
}

QVariant ConnectionEditorModel::failureValue() const { return failure_ ? QVariant(*failure_) : QVariant(); }

QVariant ConnectionEditorModel::failureCallout() const
{
    // A failed test's words are the validation panel's; the callout would repeat them.
    if (!failure_ || (probe_ && !probe_->validation.ok && probeFailure() == *failure_))
        return {};
    return *failure_;
}
QVariant ConnectionEditorModel::noticeValue() const { return notice_ ? QVariant(*notice_) : QVariant(); }

} // namespace pindrel
