/*
 * Gives the project tests an in-memory engine and a real store talking to it. Route handlers run
 * on the engine's server thread and share one mutex-guarded state with the test thread, which
 * fills it through setProjects and changes it indirectly through create, update and delete
 * requests. Scripted replies stand in front of single routes until they are taken back. The
 * fixture builds the store last, over the fake's client and a settings file, and turns its
 * callback-style calls into blocking helpers, so a test reads as plain steps.
 */
#pragma once
// The project routes of the fake engine, kept in a list of projects, and a store over them with settings in
// a temporary file.

#include "features/projects/store/ProjectStore.h"
#include "records/projects/DaemonProject.h"
#include "tests/support/RouteEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::test {

/// A project as the engine lists it; `openedAt` is seconds after the epoch.
inline DaemonProject project(std::string id, std::optional<int> openedAt = std::nullopt, std::string status = "active")
{
    // The name is derived from the id, so project("b") is shown as "Project b", which tests
    // compare against. The creation time is the same for all, so it cannot tell two projects
    // apart. Without openedAt the last-opened time stays unset, which stands for a project never
    // opened.
    DaemonProject p;
    p.id = id;
    p.name = "Project " + id;
    p.status = std::move(status);
    p.createdAt = Timestamp(std::chrono::seconds(1));
    if (openedAt)
        p.lastOpenedAt = Timestamp(std::chrono::seconds(*openedAt));
    return p;
}

inline std::string apiError(const std::string& code, const std::string& message)
{
    // The text is pasted in unescaped, so code and message must hold no quotes, backslashes or
    // control characters.
    return R"({"code":")" + code + R"(","message":")" + message + R"(","recoverable":false})";
}

/// The project routes on the shared fake engine, answered from a list of projects that they change as the
/// engine would; a test can put its own reply in place of any route.
class ProjectsEngine : public RouteEngine {
public:
    // Registers the handlers prepared in own_. The map keeps its copies, so unscript can put a
    // replaced route back.
    ProjectsEngine()
    {
        for (const auto& [key, handler] : own_)
            route(key, handler);
    }

    void setProjects(std::vector<DaemonProject> list)
    {
        // A test may replace the list while the server thread is answering from it, hence the
        // lock.
        std::lock_guard lock(state_->mutex);
        state_->projects = std::move(list);
    }
    /// Answers `methodAndPath` (no query) with these bytes instead of the list's own answer.
    void script(const std::string& methodAndPath, ScriptedReply reply) { route(methodAndPath, std::move(reply)); }
    void script(const std::string& methodAndPath, int status, const std::string& body)
    {
        script(methodAndPath, ScriptedReply{FakeEngine::reply(status, body)});
    }
    /// Gives the route back to the list.
    void unscript(const std::string& methodAndPath)
    {
        if (const auto own = own_.find(methodAndPath); own != own_.end())
            route(methodAndPath, own->second);
        else
            unroute(methodAndPath);
    }
    /// From the next accepted change on, listing fails with a 500 carrying `message`.
    void failListingAfterChange(std::string message)
    {
        std::lock_guard lock(state_->mutex);
        state_->listFailureAfterChange = std::move(message);
    }

    /// The ids the open route was called with, in order.
    std::vector<std::string> opened() const
    {
        // Reads the request log, not the project list: the open route changes no state, so the log
        // is its only trace. The 5 is the length of "/open". For "/v1/projects/b/open", 19
        // characters with a prefix of 13, the piece taken is 19 - 13 - 5 = 1 character, "b".
        std::vector<std::string> out;
        const std::string prefix = "/v1/projects/";
        for (const auto& r : engine.requests())
            if (r.method == "POST" && r.target.starts_with(prefix) && r.target.ends_with("/open"))
                out.push_back(r.target.substr(prefix.size(), r.target.size() - prefix.size() - 5));
        return out;
    }

private:
    // Held by the routes too, so it lasts until the engine's server thread has stopped.
    struct State {
        // Guards all the fields below, which the test thread and the server thread both use.
        std::mutex mutex;
        std::vector<DaemonProject> projects;
        std::optional<std::string> listFailureAfterChange;
        // Set by an accepted create, update or delete; a request for an unknown id leaves it
        // alone.
        bool changed = false;
        // Numbers the ids of created projects: new1, new2 and so on. Replacing the list does not
        // restart it.
        int created = 0;

        // The caller must already hold the mutex, since it is not recursive and locking here again
        // would deadlock. The iterator is good only while that lock is held. Everything after the
        // prefix counts as the id, so the target must start with "/v1/projects/".
        std::vector<DaemonProject>::iterator find(const std::string& target)
        {
            const std::string id = target.substr(std::string("/v1/projects/").size());
            return std::find_if(projects.begin(), projects.end(), [&](const auto& p) { return p.id == id; });
        }
    };
    static ScriptedReply ok(int status, const std::string& body) { return ScriptedReply{FakeEngine::reply(status, body)}; }

    std::map<std::string, Handler> routes() const
    {
        // Handlers capture this shared pointer instead of the object itself. Members of this class
        // are destroyed before the base class with its engine, so a handler still running on the
        // server thread needs its own hold on the state.
        const std::shared_ptr<State> state = state_;
        const auto missing = [] { return ok(404, apiError("not_found", "no such project")); };
        return {
            {"GET /v1/projects",
             [state](const ReceivedRequest&) {
                 std::lock_guard lock(state->mutex);
                 // Both parts are needed: a failure message alone leaves listing intact until a
                 // change has been accepted.
                 if (state->changed && state->listFailureAfterChange)
                     return ok(500, apiError("internal", *state->listFailureAfterChange));
                 // Made an array from the start, so that no projects gives "projects":[] and not a
                 // null.
                 json::Json list = json::Json::array();
                 for (const auto& p : state->projects)
                     list.push_back(p.toJson());
                 return ok(200, json::Json{{"projects", list}}.dump());
             }},
            {"POST /v1/projects",
             [state](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 // The counter goes up before use, so the first created project is "new1". It has
                 // no open time, so it can become active only through a selection or by being
                 // first in the list, not by being the latest opened.
                 auto p = project("new" + std::to_string(++state->created));
                 p.name = json::Json::parse(r.body).at("name").get<std::string>();
                 state->projects.push_back(p);
                 state->changed = true;
                 return ok(201, p.toJson().dump());
             }},
            {"POST /v1/projects/*/open", [](const ReceivedRequest&) { return ok(204, ""); }},
            {"DELETE /v1/projects/*",
             [state, missing](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 const auto it = state->find(r.target);
                 // Returns before the changed flag is set, so deleting an unknown id does not
                 // trigger the listing failure.
                 if (it == state->projects.end())
                     return missing();
                 state->changed = true;
                 state->projects.erase(it);
                 return ok(204, "");
             }},
            {"PUT /v1/projects/*",
             [state, missing](const ReceivedRequest& r) {
                 std::lock_guard lock(state->mutex);
                 const auto it = state->find(r.target);
                 if (it == state->projects.end())
                     return missing();
                 state->changed = true;
                 const auto body = json::Json::parse(r.body);
                 // A partial update: a field missing from the body keeps its value, so a rename
                 // leaves the status alone and archiving leaves the name alone.
                 if (body.contains("name"))
                     it->name = body.at("name").get<std::string>();
                 if (body.contains("status"))
                     it->status = body.at("status").get<std::string>();
                 return ok(200, it->toJson().dump());
             }},
        };
    }

    // Must be declared before own_. Members are built in declaration order, and routes() copies
    // this pointer into the handlers.
    std::shared_ptr<State> state_ = std::make_shared<State>();
    const std::map<std::string, Handler> own_ = routes();
};

class StoreFixture : public ::testing::Test {
protected:
    // Every call gives a separate store over the same engine and the same settings object.
    std::unique_ptr<ProjectStore> makeStore() { return std::make_unique<ProjectStore>(fake.client(), settings); }

    void storedDefault(const std::string& id) { settings->setValue(ProjectStore::kDefaultsKey, QString::fromStdString(id)); }
    // Empty when the key was never written, which differs from a key holding an empty string.
    // Tests use this to prove that nothing was stored.
    std::optional<std::string> stored() const
    {
        const QVariant v = settings->value(ProjectStore::kDefaultsKey);
        return v.isValid() ? std::optional<std::string>(v.toString().toStdString()) : std::nullopt;
    }
    std::optional<std::string> active() const
    {
        return store->activeID() ? std::optional<std::string>(store->activeID()->toStdString()) : std::nullopt;
    }
    std::optional<std::string> error() const
    {
        return store->error() ? std::optional<std::string>(store->error()->toStdString()) : std::nullopt;
    }

    // The ASSERT ends only this helper, not the calling test, which goes on after a load that
    // timed out.
    void load()
    {
        bool done = false;
        store->load([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; })) << "the load did not finish";
    }
    void select(const std::string& id)
    {
        bool done = false;
        store->select(QString::fromStdString(id), [&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; })) << "the select did not finish";
    }
    /// Runs one of the store's changes and answers what it answered.
    bool change(const std::function<void(ProjectStore::Answer)>& op)
    {
        // The optional keeps "not answered yet" apart from the answer false. The wait below uses
        // EXPECT because ASSERT cannot be used in a function that returns a value; a timeout is
        // reported and then counts as false.
        std::optional<bool> answer;
        op([&](bool ok) { answer = ok; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); })) << "the change did not finish";
        return answer.value_or(false);
    }
    bool create(const std::string& name)
    {
        return change([&](auto done) { store->create(QString::fromStdString(name), done); });
    }
    bool rename(const std::string& id, const std::string& name)
    {
        return change([&](auto done) { store->rename(QString::fromStdString(id), QString::fromStdString(name), done); });
    }
    bool archive(const std::string& id, bool archived)
    {
        return change([&](auto done) { store->setArchived(QString::fromStdString(id), archived, done); });
    }
    bool remove(const std::string& id)
    {
        return change([&](auto done) { store->remove(QString::fromStdString(id), done); });
    }

    ProjectsEngine fake;
    QTemporaryDir dir;
    // Shared between the store and the fixture, so stored() reads the same object the store writes
    // to and needs no sync with the file.
    std::shared_ptr<QSettings> settings =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // Built last because it needs fake and settings, and therefore destroyed first, while both
    // still exist. The temporary directory in turn outlives the fixture's hold on the settings,
    // which live in a file inside it.
    std::unique_ptr<ProjectStore> store = makeStore();
};

} // namespace pindrel::test
