#pragma once
// A fake engine that keeps a list of projects and answers the project routes from it, with replies that a
// test can put in place of any route; and a store over it with settings in a temporary file.

#include "client/core/DaemonClient.h"
#include "features/projects/store/ProjectStore.h"
#include "records/projects/DaemonProject.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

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
    return R"({"code":")" + code + R"(","message":")" + message + R"(","recoverable":false})";
}

class ProjectsEngine {
public:
    ProjectsEngine()
    {
        engine.setHandler([this](const ReceivedRequest& r) { return handle(r); });
    }

    DaemonClient client() const { return DaemonClient(engine.path(), clientLimit); }

    void setProjects(std::vector<DaemonProject> list)
    {
        std::lock_guard lock(mutex_);
        projects_ = std::move(list);
    }
    /// Answers `methodAndPath` (no query) with these bytes instead of the list's own answer.
    void script(const std::string& methodAndPath, ScriptedReply reply)
    {
        std::lock_guard lock(mutex_);
        scripted_[methodAndPath] = std::move(reply);
    }
    void script(const std::string& methodAndPath, int status, const std::string& body)
    {
        script(methodAndPath, ScriptedReply{FakeEngine::reply(status, body)});
    }
    void unscript(const std::string& methodAndPath)
    {
        std::lock_guard lock(mutex_);
        scripted_.erase(methodAndPath);
    }
    /// From the next accepted change on, listing fails with a 500 carrying `message`.
    void failListingAfterChange(std::string message)
    {
        std::lock_guard lock(mutex_);
        listFailureAfterChange_ = std::move(message);
    }

    /// "METHOD target" of every request, in order.
    std::vector<std::string> sent() const
    {
        std::vector<std::string> out;
        for (const auto& r : engine.requests())
            out.push_back(r.method + " " + r.target);
        return out;
    }
    /// The ids the open route was called with, in order.
    std::vector<std::string> opened() const
    {
        std::vector<std::string> out;
        const std::string prefix = "/v1/projects/";
        for (const auto& r : engine.requests())
            if (r.method == "POST" && r.target.starts_with(prefix) && r.target.ends_with("/open"))
                out.push_back(r.target.substr(prefix.size(), r.target.size() - prefix.size() - 5));
        return out;
    }
    int count(const std::string& methodAndTarget) const
    {
        const auto all = sent();
        return static_cast<int>(std::count(all.begin(), all.end(), methodAndTarget));
    }

private:
    ScriptedReply handle(const ReceivedRequest& r)
    {
        std::lock_guard lock(mutex_);
        const std::string key = r.method + " " + r.target.substr(0, r.target.find('?'));
        if (auto found = scripted_.find(key); found != scripted_.end())
            return found->second;
        const std::string prefix = "/v1/projects/";
        if (key == "GET /v1/projects") {
            if (changed_ && listFailureAfterChange_)
                return ok(500, apiError("internal", *listFailureAfterChange_));
            json::Json list = json::Json::array();
            for (const auto& p : projects_)
                list.push_back(p.toJson());
            return ok(200, json::Json{{"projects", list}}.dump());
        }
        if (key == "POST /v1/projects") {
            auto p = project("new" + std::to_string(++created_));
            p.name = json::Json::parse(r.body).at("name").get<std::string>();
            projects_.push_back(p);
            changed_ = true;
            return ok(201, p.toJson().dump());
        }
        if (!r.target.starts_with(prefix))
            return ok(404, apiError("not_found", "no route"));
        std::string id = r.target.substr(prefix.size());
        if (r.method == "POST" && id.ends_with("/open"))
            return ok(204, "");
        const auto it = std::find_if(projects_.begin(), projects_.end(), [&](const auto& p) { return p.id == id; });
        if (it == projects_.end())
            return ok(404, apiError("not_found", "no such project"));
        changed_ = true;
        if (r.method == "DELETE") {
            projects_.erase(it);
            return ok(204, "");
        }
        const auto body = json::Json::parse(r.body);
        if (body.contains("name"))
            it->name = body.at("name").get<std::string>();
        if (body.contains("status"))
            it->status = body.at("status").get<std::string>();
        return ok(200, it->toJson().dump());
    }
    static ScriptedReply ok(int status, const std::string& body) { return ScriptedReply{FakeEngine::reply(status, body)}; }

    mutable std::mutex mutex_;
    std::vector<DaemonProject> projects_;
    std::map<std::string, ScriptedReply> scripted_;
    std::optional<std::string> listFailureAfterChange_;
    bool changed_ = false;
    int created_ = 0;

public:
    // Declared last: its server thread stops before the state it answers from goes.
    FakeEngine engine;
};

class StoreFixture : public ::testing::Test {
protected:
    std::unique_ptr<ProjectStore> makeStore() { return std::make_unique<ProjectStore>(fake.client(), settings); }

    void storedDefault(const std::string& id) { settings->setValue(ProjectStore::kDefaultsKey, QString::fromStdString(id)); }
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
    std::shared_ptr<QSettings> settings =
        std::make_shared<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    std::unique_ptr<ProjectStore> store = makeStore();
};

} // namespace pindrel::test
