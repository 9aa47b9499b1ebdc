/*
 * Loads the connections through background jobs and turns each result into state whose setters
 * stay silent when nothing changed. Checks and deletes run as jobs too: a failure lands in the
 * last error, a success leads to a reload, and the finish signal follows once that has ended. The
 * counts are taken from the whole loaded list, while the search only narrows what showRows() words
 * into table rows. One editor is current at a time; a save reloads the list, and an editor closed
 * while busy outlives its sheet until its call ends.
 */
#include "ConnectionsModel.h"

#include "ConnectionHealth.h"
#include "features/connections/editor/ConnectionEditorModel.h"
#include "features/connections/text/ConnectionsText.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "records/connections/ConnectionRole.h"

#include <algorithm>
#include <utility>

namespace pindrel {
namespace {

constexpr std::chrono::milliseconds retryPause{400};

/// The text a failed check or delete leaves in `lastError`, and whether the engine connection failed.
std::pair<QString, bool> failureOf(const std::exception_ptr& error)
{
    // An exception_ptr can be told apart only by throwing it again. The flag is true for any
    // DaemonException, and validate() reloads on it.
    try {
        std::rethrow_exception(error);
    } catch (const DaemonException& e) {
        return {QString::fromStdString(e.error().errorDescription()), true};
    } catch (...) {
        return {QString::fromStdString(errorDescription(error)), false};
    }
}

} // namespace

ConnectionsModel::ConnectionsModel(QObject* parent)
    : ScreenModel(parent),
      // "id" and "role" are taken in a delegate, hence connectionID and serverRole.
      rows_({"connectionID", "name", "mismatch", "serverRole", "engine", "address", "healthTitle", "healthRole",
             "healthSymbol", "healthDetail", "healthHelp", "healthRemark", "busy"},
            this)
{
}

ConnectionsModel::~ConnectionsModel() = default;

void ConnectionsModel::componentComplete()
{
    complete_ = true;
    startFirstLoad();
}

void ConnectionsModel::startFirstLoad()
{
    // Called both when the component completes and when an engine arrives, in either order; the
    // later of the two starts the load. complete_ is false only between classBegin() and
    // componentComplete(), so a model made outside QML needs just a client.
    if (started_ || !complete_ || !client())
        return;
    started_ = true;
    load();
}

void ConnectionsModel::loadThen(Then done)
{
    if (!client())
        return;
    // A reload keeps what is shown (rows or failure) until its own result arrives.
    if (phase_ == Phase::idle)
        setPhase(Phase::loading);
    // With rows on show a single attempt is enough, as they stay in place. With none, four
    // attempts allow three pauses, 1.2 seconds of waiting in all besides the calls themselves.
    attemptLoad(connections_.empty() ? 4 : 1, std::move(done));
}

void ConnectionsModel::attemptLoad(int attemptsLeft, Then done)
{
    // The client and project are copied into the job, so it doesn't read the model from another
    // thread.
    jobs_.run(
        [client = *client(), project = project().toStdString()](std::stop_token stop) {
            return pindrel::connections(client, project, stop);
        },
        [this, attemptsLeft, done = std::move(done)](Outcome<std::vector<DaemonConnection>> outcome) {
            // Only an engine that is down is worth another try; any other failure, or the last
            // attempt, falls through to be shown.
            if (!outcome.ok() && attemptsLeft > 1 && isEngineDown(outcome.error())) {
                // Work dropped meanwhile (a new engine or project) drops the retry with it.
                const int id = ++retriesMade_;
                retries_[id] = clock_->alarmAfter(retryPause, [this, id, attemptsLeft, done, ended = jobs_.token()] {
                    // Taking the entry out of the map keeps the alarm alive until this callback
                    // returns, while the map no longer lists it.
                    const auto alarm = retries_.extract(id);
                    if (!ended.stop_requested())
                        attemptLoad(attemptsLeft - 1, done);
                });
                return;
            }
            if (outcome.ok()) {
                // Rows and notice are set before the phase, so whoever reacts to the loaded phase
                // finds them current.
                setConnections(std::move(outcome.value()));
                setEngineDown(std::nullopt);
                setPhase(Phase::loaded);
            } else {
                try {
                    std::rethrow_exception(outcome.error());
                } catch (const DaemonException& e) {
                    const QString description = QString::fromStdString(e.error().errorDescription());
                    if (e.error().isEngineDown()) {
                        // An engine that is down still counts as loaded: the rows last read stay
                        // and the notice explains their state. Other errors from the engine make
                        // the phase failed.
                        setEngineDown(description);
                        setPhase(Phase::loaded);
                    } else {
                        setPhase(Phase::failed,
                                 description.isEmpty() ? connectiontext::loadFailed() : description);
                    }
                } catch (...) {
                    setPhase(Phase::failed, QString::fromStdString(errorDescription(outcome.error())));
                }
            }
            // Reached once per load, not per attempt, since a retry returns above. The caller's
            // step runs last and sees the final state.
            emit loadFinished();
            if (done)
                done();
        });
}

void ConnectionsModel::validate(const QString& id)
{
    if (!client())
        return;
    validating_.insert(id);
    emit validatingChanged();
    // The rows carry the busy flag, so they are worded again as soon as the id is in the set.
    showRows();
    jobs_.run([client = *client(), id = id.toStdString()](std::stop_token stop) { return pindrel::validateConnection(client, id, stop); },
              [this, id](Outcome<ProbeOutcome> outcome) {
                  // Two checks of one connection share its entry: the first to end removes it.
                  auto finish = [this, id] {
                      validating_.remove(id);
                      emit validatingChanged();
                      showRows();
                      emit validateFinished(id);
                  };
                  // A failure that did not come as a DaemonException skips the reload and ends the
                  // check at once. Otherwise the busy mark stays until the reload has ended, so
                  // the row does not fall back to its old health in between.
                  bool reload = true;
                  if (!outcome.ok()) {
                      auto [message, fromEngine] = failureOf(outcome.error());
                      setLastError(message);
                      reload = fromEngine;
                  }
                  if (reload)
                      loadThen(finish);
                  else
                      finish();
              });
}

void ConnectionsModel::delete_(const QString& id)
{
    if (!client())
        return;
    jobs_.run([client = *client(), id = id.toStdString()](std::stop_token stop) { deleteConnection(client, id, stop); },
              [this, id](Outcome<Done> outcome) {
                  if (outcome.ok()) {
                      // deleteFinished waits for the reload here but goes out at once after a
                      // failure. It does not tell the two apart; lastError does.
                      loadThen([this, id] { emit deleteFinished(id); });
                      return;
                  }
                  setLastError(failureOf(outcome.error()).first);
                  emit deleteFinished(id);
              });
}

void ConnectionsModel::openCreate()
{
    if (!client())
        return;
    open(new ConnectionEditorModel(*client(), project(), std::nullopt, this));
}

void ConnectionsModel::openEdit(const QString& id)
{
    if (!client())
        return;
    const std::string wanted = id.toStdString();
    const auto found = std::find_if(connections_.begin(), connections_.end(), [&](const auto& c) { return c.id == wanted; });
    // The id may have left the list since the row was drawn; then no sheet opens and the current
    // one stays.
    if (found == connections_.end())
        return;
    open(new ConnectionEditorModel(*client(), project(), *found, this));
}

void ConnectionsModel::open(ConnectionEditorModel* editor)
{
    // Retired directly rather than through closeEditor(), so editorChanged goes out once, with the
    // new editor already in place.
    if (editor_)
        retire(editor_);
    editor_ = editor;
    // The editor is captured so that the handlers can tell a signal of the current sheet from one
    // of a retired editor that is still busy.
    connect(editor, &ConnectionEditorModel::saved, this, [this, editor] { editorSaved(editor); });
    connect(editor, &ConnectionEditorModel::dismissRequested, this, [this, editor] { editorDismissed(editor); });
    emit editorChanged();
}

void ConnectionsModel::closeEditor()
{
    if (!editor_)
        return;
    retire(editor_);
    editor_ = nullptr;
    emit editorChanged();
}

void ConnectionsModel::editorSaved(ConnectionEditorModel* editor)
{
    // A late save of a sheet closed meanwhile reloads the list but leaves the sheet opened since alone.
    if (editor == editor_)
        closeEditor();
    load();
}

void ConnectionsModel::editorDismissed(ConnectionEditorModel* editor)
{
    if (editor == editor_)
        closeEditor();
}

void ConnectionsModel::retire(ConnectionEditorModel* editor)
{
    // Deletion is deferred because this can run inside the editor's own saved or dismissRequested
    // signal, where deleting the sender at once would pull it from under its emission.
    if (!editor->busy()) {
        editor->deleteLater();
        return;
    }
    // With the editor as context, the connection ends together with it. Its other connections
    // stay, so a save that finishes late still reaches editorSaved().
    connect(editor, &ConnectionEditorModel::busyChanged, editor, [editor] {
        if (!editor->busy())
            editor->deleteLater();
    });
}

void ConnectionsModel::setSearch(const QString& search)
{
    if (search_ == search)
        return;
    search_ = search;
    emit searchChanged();
    // Only the rows depend on the search; connectionsChanged is not emitted, as the counts cover
    // the whole list.
    showRows();
}

std::vector<DaemonConnection> ConnectionsModel::filtered() const
{
    if (search_.isEmpty())
        return connections_;
    const QString needle = search_.toLower();
    std::vector<DaemonConnection> out;
    std::copy_if(connections_.begin(), connections_.end(), std::back_inserter(out), [&](const DaemonConnection& c) {
        return QString::fromStdString(c.name).toLower().contains(needle) || QString::fromStdString(c.host).toLower().contains(needle);
    });
    return out;
}

void ConnectionsModel::showRows()
{
    std::vector<QVariantList> out;
    for (const DaemonConnection& c : filtered()) {
        const connectiontext::HealthLook look = connectiontext::healthLook(ConnectionHealth::of(c));
        const QString id = QString::fromStdString(c.id);
        // The values must stand in the order of the keys given to rows_ in the constructor, from
        // connectionID to busy. A value added or moved here needs the same change there.
        out.push_back({id, QString::fromStdString(c.name),
                       c.validation && c.validation->engineMismatch ? QString::fromStdString(*c.validation->engineMismatch)
                                                                    : QString(),
                       QString::fromStdString(std::string(title(c.role))), QString::fromStdString(c.engineLabel),
                       QString::fromStdString(c.host) + u':' + QString::number(c.port), look.title,
                       static_cast<int>(look.role), look.symbol, look.detail, look.help, look.detailIsRemark,
                       validating_.contains(id)});
    }
    rows_.setRows(std::move(out));
}

QString ConnectionsModel::countLabel() const
{
    return connectiontext::countLabel(static_cast<qsizetype>(connections_.size()));
}

int ConnectionsModel::unreachableCount() const
{
    // A connection that was never checked is not counted: one good, one failed and one unchecked
    // give 1.
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(),
                                          [](const auto& c) { return c.validation && !c.validation->ok; }));
}

QString ConnectionsModel::engineDownNotice() const
{
    if (!engineDown_)
        return {};
    return connectiontext::engineDownNotice(*engineDown_);
}

void ConnectionsModel::setPhase(Phase phase, QString failure)
{
    // Both values share one signal, so a second failure with another text is announced too.
    // Leaving out the failure clears the old text.
    if (phase_ == phase && failure_ == failure)
        return;
    phase_ = phase;
    failure_ = std::move(failure);
    emit phaseChanged();
}

void ConnectionsModel::setConnections(std::vector<DaemonConnection> connections)
{
    // An equal list leaves the rows untouched, so a change in validating_ alone needs its own
    // showRows(), as in validate().
    if (connections_ == connections)
        return;
    connections_ = std::move(connections);
    emit connectionsChanged();
    showRows();
}

void ConnectionsModel::setEngineDown(std::optional<QString> text)
{
    if (engineDown_ == text)
        return;
    engineDown_ = std::move(text);
    emit engineDownChanged();
}

void ConnectionsModel::setLastError(std::optional<QString> text)
{
    // The same failure twice in a row signals once, unless it was dismissed in between.
    if (lastError_ == text)
        return;
    lastError_ = std::move(text);
    emit lastErrorChanged();
}

// An invalid QVariant reads as undefined in QML, which keeps "not set" apart from a text that is
// set but empty.
QVariant ConnectionsModel::engineDownValue() const { return engineDown_ ? QVariant(*engineDown_) : QVariant(); }
QVariant ConnectionsModel::lastErrorValue() const { return lastError_ ? QVariant(*lastError_) : QVariant(); }

} // namespace pindrel
