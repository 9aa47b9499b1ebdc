/*
 * Checks the project calls against a fake engine, from the request each one sends to the record or
 * error it returns. Changes answer with the updated project, while a delete goes by the status
 * alone. Refusals come back with the engine's own code and message, except that opening a project
 * swallows them. Tests that expect an error pass the call to one helper, which catches the
 * exception and returns what it holds.
 */
#include "client/projects/ProjectRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using test::FakeEngine;

namespace {

// The status is "archived" so that isArchived() has something to find. The change calls below get
// this same reply whatever they send.
const std::string kProject = R"({"id":"p-1","name":"Billing","status":"archived","created_at":"2026-03-01T09:00:00Z",)"
                             R"("connections":0,"plans":0,"runs":3})";

// Runs the call and returns the error inside the DaemonException it throws. If the call succeeds,
// the test is marked as failed and a made-up decoding error is returned, so the caller still has a
// value to look at. Exceptions of other types pass through.
template <class Call>
DaemonError failure(Call call)
{
    try {
        call();
    } catch (const DaemonException& e) {
        return e.error();
    }
    ADD_FAILURE() << "the call succeeded";
    return DaemonError::decoding("none");
}

} // namespace

TEST(ProjectRoutes, ListsProjects)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, R"({"projects":[)" + kProject + "]}");
    const auto list = projects(client);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, "p-1");
    EXPECT_TRUE(list[0].isArchived());
    EXPECT_EQ(engine.lastRequest().method, "GET");
    EXPECT_EQ(engine.lastRequest().target, "/v1/projects");

    // An empty list is a valid answer, unlike the missing field below.
    engine.replyJson(200, R"({"projects":[]})");
    EXPECT_TRUE(projects(client).empty());

    engine.replyJson(200, "{}");
    const auto error = failure([&] { projects(client); });
    ASSERT_TRUE(error.as<DaemonError::Decoding>());
    EXPECT_EQ(error.as<DaemonError::Decoding>()->detail, R"(the response had no "projects" field)");
}

TEST(ProjectRoutes, ChangesSendOneTextMember)
{
    struct Case {
        std::function<DaemonProject(const DaemonClient&)> call;
        std::string method;
        std::string target;
        std::string body;
    };
    // Renaming and archiving share a method and a target, so the single member in the body is what
    // tells them apart. Names go out as given: " Billing " keeps its spaces and an empty name is
    // still sent.
    const Case cases[] = {
        {[](const DaemonClient& c) { return createProject(c, " Billing "); }, "POST", "/v1/projects",
         R"({"name":" Billing "})"},
        {[](const DaemonClient& c) { return renameProject(c, "p-1", ""); }, "PUT", "/v1/projects/p-1", R"({"name":""})"},
        {[](const DaemonClient& c) { return setProjectArchived(c, "p-1", true); }, "PUT", "/v1/projects/p-1",
         R"({"status":"archived"})"},
        {[](const DaemonClient& c) { return setProjectArchived(c, "p-1", false); }, "PUT", "/v1/projects/p-1",
         R"({"status":"active"})"},
        // An id stays one path segment.
        {[](const DaemonClient& c) { return renameProject(c, "../x?y", "n"); }, "PUT", "/v1/projects/..%2Fx%3Fy",
         R"({"name":"n"})"},
    };
    for (const auto& c : cases) {
        // Each row gets its own engine, so lastRequest() cannot show a request from an earlier
        // row.
        FakeEngine engine;
        engine.replyJson(200, kProject);
        EXPECT_EQ(c.call(DaemonClient(engine.path())).id, "p-1");
        const auto request = engine.lastRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, c.body);
    }
}

TEST(ProjectRoutes, RenameReturnsTheRejection)
{
    FakeEngine engine;
    // The client does not refuse the empty name itself. The engine does, and its message must
    // reach the caller unchanged.
    engine.replyJson(422, R"({"code":"invalid_name","message":"A project needs a name.","recoverable":false})");
    const auto error = failure([&] { renameProject(DaemonClient(engine.path()), "p-1", ""); });
    ASSERT_TRUE(error.as<DaemonError::Rejected>());
    EXPECT_EQ(error.as<DaemonError::Rejected>()->error.message, "A project needs a name.");
}

TEST(ProjectRoutes, DeleteAcceptsAny2xx)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    // A 204 has no body, so success must not depend on decoding one.
    engine.replyJson(204, "");
    EXPECT_NO_THROW(deleteProject(client, "p-1"));
    EXPECT_EQ(engine.lastRequest().method, "DELETE");
    EXPECT_EQ(engine.lastRequest().target, "/v1/projects/p-1");
    EXPECT_EQ(engine.lastRequest().body, "");

    // A refused delete does throw, with both the code and the message from the reply.
    engine.replyJson(409, R"({"code":"not_empty","message":"The project still has plans.","recoverable":false})");
    const auto error = failure([&] { deleteProject(client, "p-1"); });
    ASSERT_TRUE(error.as<DaemonError::Rejected>());
    EXPECT_EQ(error.as<DaemonError::Rejected>()->error.code, "not_empty");
    EXPECT_EQ(error.as<DaemonError::Rejected>()->error.message, "The project still has plans.");
}

TEST(ProjectRoutes, OpenNeverFails)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    // Nothing here catches exceptions, so the test fails if openProject() lets the 404 out. The
    // request must still have been sent, which the next checks confirm.
    engine.replyJson(404, R"({"code":"not_found","message":"No such project.","recoverable":false})");
    openProject(client, "p-9");
    EXPECT_EQ(engine.lastRequest().method, "POST");
    EXPECT_EQ(engine.lastRequest().target, "/v1/projects/p-9/open");
    EXPECT_EQ(engine.lastRequest().raw.find("Content-Length"), std::string::npos);

    engine.replyJson(204, "");
    openProject(client, "p-9");

    // The engine is down.
    openProject(DaemonClient(engine.path() + ".gone"), "p-9");
}
