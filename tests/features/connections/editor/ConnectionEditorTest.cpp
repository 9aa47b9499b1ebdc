// The connection editor's rules: what each request carries (the password only where it must go), the
// create wizard's steps, the three outcomes of saving an edit, and the form's port, engine, kind and
// password rules.
#include "features/connections/editor/ConnectionEditorModel.h"
#include "features/connections/editor/PortText.h"
#include "design/kit/WizardStep.h"
#include "records/connections/EngineFamily.h"
#include "tests/features/connections/support/ConnectionsFake.h"

#include <QMetaProperty>
#include <QSet>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pindrel::test {
namespace {

using Step = ConnectionEditorModel::Step;

// parse throws on text that is not JSON, an empty body included, so a request sent without its
// body fails the test at once.
nlohmann::json body(const ReceivedRequest& r) { return nlohmann::json::parse(r.body); }

/// The names of the properties whose change signal `action` emitted.
template <class Action>
QSet<QString> notified(QObject& model, Action action)
{
    // propertyOffset() is the first property the model's own class declares, so inherited ones
    // such as QObject's objectName are not watched.
    const QMetaObject* meta = model.metaObject();
    // QSignalSpy is a QObject and can be neither copied nor moved, while a growing vector moves
    // its elements; hence the pointers.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A property without a notify signal has nothing to watch. Properties that share one
        // signal each get a spy of their own, so a single emission puts all their names in the
        // result.
        if (property.hasNotifySignal())
            spies.emplace_back(property.name(), std::make_unique<QSignalSpy>(&model, property.notifySignal()));
    }
    // All spies are connected by now, and they are read straight after the action. Only what is
    // emitted before it returns counts; a change that comes with a later reply is missed.
    action();
    QSet<QString> out;
    for (const auto& [name, spy] : spies)
        if (!spy->isEmpty())
            out << name;
    return out;
}

// One editor on its own fake engine: the create wizard by default, or the edit of the connection
// passed in. The model is declared after the engine whose client it uses, so it is destroyed
// first. The signal handlers capture this, so an Editor has to stay where it was built.
struct Editor {
    RouteEngine fake;
    std::unique_ptr<ConnectionEditorModel> model;
    int saves = 0;
    int dismissals = 0;

    explicit Editor(std::optional<DaemonConnection> editing = std::nullopt)
    {
        model = std::make_unique<ConnectionEditorModel>(fake.client(), "p1", std::move(editing));
        // The two signals are counted apart because the outcomes differ in them: a stored create
        // emits both, a cancelled edit only dismissRequested, and a stored edit closed through
        // finish() only saved.
        QObject::connect(model.get(), &ConnectionEditorModel::saved, [this] { ++saves; });
        QObject::connect(model.get(), &ConnectionEditorModel::dismissRequested, [this] { ++dismissals; });
    }
    // Runs the primary action through to its reply. The model has to be busy as soon as advance()
    // returns, or the wait below would end before the request had gone out. The form must
    // therefore be complete and the reply routed before the call. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void advance()
    {
        model->advance();
        ASSERT_TRUE(model->busy());
        ASSERT_TRUE(waitUntil([&] { return !model->busy(); }));
    }
    // Name and host are enough to advance, because a new form already holds an engine and a port.
    void fill()
    {
        model->setName("Orders");
        model->setHost("10.0.1.24");
    }
};

// Walks one model through the whole wizard, so each block starts from the state the one before
// left. Routing the same request again replaces its reply for the next advance(). The order
// matters: the probe count near the end adds up every test made on the way.
TEST(ConnectionEditorCreate, ProbeThenCreateBothSendTheTypedPasswordAndTheWizardMovesOnOnlyOnASuccess)
{
    Editor e;
    e.fill();
    EXPECT_EQ(e.model->primaryTitle(), "Validate Connection");
    EXPECT_EQ(e.model->busyTitle(), QString::fromUtf8("Validating\u2026"));

    // A server that does not answer: the step stays, the engine's words show once, in the validation panel.
    e.fake.route("POST /v1/connections/probe", 200, probeBody(check(false, "connection refused")));
    e.advance();
    EXPECT_EQ(e.model->step(), Step::details);
    EXPECT_EQ(e.model->probeFailure(), "connection refused");
    EXPECT_EQ(e.model->failure(), "connection refused");
    EXPECT_FALSE(e.model->failureCallout().isValid()) << "the callout under the form would repeat the panel";
    // requests() returns all matching requests so far, so back() is the one just sent.
    nlohmann::json probe = body(requests(e.fake, "POST /v1/connections/probe").back());
    // A probe sends the password key even when it is empty. An edit's PUT leaves the key out when
    // the password was not touched.
    EXPECT_EQ(probe["password"], "");
    EXPECT_EQ(probe["validate"], false);
    EXPECT_EQ(probe["engine"], "mysql_8");
    EXPECT_EQ(probe["tls_mode"], "default");

    // Without the engine's words only the panel speaks.
    e.fake.route("POST /v1/connections/probe", 200, probeBody(check(false)));
    e.advance();
    EXPECT_EQ(e.model->probeFailure(), "The server could not be reached.");
    // failure() holds only the engine's own words. The general sentence above is the panel's, so
    // with no words from the engine this one stays empty.
    EXPECT_EQ(e.model->failure(), std::nullopt);

    // A successful probe moves the wizard on even when it reports another server than the chosen
    // engine; the mismatch is only a warning.
    e.model->setPassword("s3cret");
    e.fake.route("POST /v1/connections/probe", 200, probeBody(check(true, std::nullopt, "The server is MariaDB 11.")));
    e.advance();
    EXPECT_EQ(e.model->step(), Step::validate);
    EXPECT_EQ(e.model->primaryTitle(), "Save Connection");
    EXPECT_TRUE(e.model->showsBack());
    EXPECT_EQ(e.model->mismatchWarning(), "The server is MariaDB 11. You can continue, but check the engine is right.");
    EXPECT_EQ(e.model->databasesVisible(), "2");
    EXPECT_EQ(body(requests(e.fake, "POST /v1/connections/probe").back())["password"], "s3cret");

    // Back drops the result; a second test brings the wizard forward again.
    e.model->back();
    EXPECT_EQ(e.model->step(), Step::details);
    EXPECT_FALSE(e.model->hasProbe());
    // No new route is needed: the last successful reply still answers, and the typed password is
    // still in the form.
    e.advance();
    ASSERT_EQ(e.model->step(), Step::validate);

    // The form stays editable on the validate step; the create carries the change without a new test.
    e.model->setHost("10.0.1.25");
    EXPECT_EQ(e.model->step(), Step::validate);
    e.fake.route("POST /v1/connections", 500, apiError("The project is archived."));
    e.advance();
    EXPECT_EQ(e.model->failure(), "The project is archived.");
    EXPECT_EQ(e.saves, 0);

    // The refused create left the form as it was, so the retry needs no new input and still
    // carries the password and the changed host.
    e.fake.route("POST /v1/connections", 200, connectionBody(connection("c9", "Orders", "10.0.1.25")));
    e.advance();
    const ReceivedRequest create = requests(e.fake, "POST /v1/connections").back();
    // The route is named without its query, so the project has to be checked on the full target.
    EXPECT_EQ(create.target, "/v1/connections?project=p1");
    EXPECT_EQ(body(create)["password"], "s3cret");
    EXPECT_EQ(body(create)["validate"], true);
    EXPECT_EQ(body(create)["host"], "10.0.1.25");
    // The four are the refused probe, the one without a reason, the mismatch and the one after
    // going back. A fifth would mean that the host change on the validate step had caused another
    // test.
    EXPECT_EQ(requests(e.fake, "POST /v1/connections/probe").size(), 4u);
    EXPECT_EQ(e.saves, 1);
    EXPECT_EQ(e.dismissals, 1);
    // Nothing of the password is kept once the connection is stored.
    EXPECT_EQ(e.model->draft().password, "");
}

// The client has no engine to talk to, so no route is involved and the failure text does not come
// from a reply. The typed password survives, unlike after a stored create, so the same form can be
// sent again.
TEST(ConnectionEditorCreate, AnEngineThatIsDownShowsItsTextAndKeepsTheForm)
{
    ConnectionEditorModel model(stoppedEngine(), "p1", std::nullopt);
    model.setName("Orders");
    model.setHost("db");
    model.setPassword("pw");
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    EXPECT_EQ(model.failure(), "Pindrel's sync engine is not running.");
    EXPECT_EQ(model.step(), Step::details);
    EXPECT_EQ(model.draft().password, "pw");
    EXPECT_EQ(model.draft().name, "Orders");
}

// An absent key and an empty one are different requests. Untouched sends no key, "new" sends
// "new", and "new" followed by "" sends an empty string, since the user did change the field.
TEST(ConnectionEditorEdit, ThePasswordKeyGoesOnlyWhenThePasswordWasChanged)
{
    struct Case { const char* name; std::vector<const char*> typed; std::optional<std::string> sent; };
    const Case cases[] = {
        {"untouched", {}, std::nullopt},
        {"typed", {"new"}, "new"},
        {"typed then deleted", {"new", ""}, ""},
    };
    for (const Case& c : cases) {
        Editor e(connection("c1", "Primary", "db1"));
        for (const char* text : c.typed)
            e.model->setPassword(text);
        // The notes change in each case, so the request is shown to carry the edit even where the
        // password key is missing.
        e.model->setNotes("moved racks");
        e.fake.route("PUT /v1/connections/c1", 200, connectionBody(connection("c1", "Primary", "db1", 0)));
        e.advance();
        const nlohmann::json sent = body(requests(e.fake, "PUT /v1/connections/c1").back());
        if (c.sent) {
            // value() with a default reports a missing key as a readable mismatch; operator[] on a
            // const json must not be given a key that is absent.
            EXPECT_EQ(sent.value("password", "<absent>"), *c.sent) << c.name;
        } else {
            EXPECT_FALSE(sent.contains("password")) << c.name;
        }
        EXPECT_EQ(sent["notes"], "moved racks");
        EXPECT_EQ(sent["validate"], true);
    }
}

// A clean result emits saved at once. With no result, a mismatch or an unreachable server the edit
// is stored too, but saved is held back until finish(), so that the notice can be read first.
TEST(ConnectionEditorEdit, ACleanSaveEndsTheEditAndEveryOtherOutcomeKeepsTheSheetOnWhatWasStored)
{
    DaemonConnection stored = connection("c1", "Primary", "db1");
    {
        Editor e(stored);
        // The fourth argument gives the stored connection a check zero seconds old. Without a
        // check in the reply the save would count as the "no test" case below.
        e.fake.route("PUT /v1/connections/c1", 200, connectionBody(connection("c1", "Primary", "db1", 0)));
        e.advance();
        EXPECT_EQ(e.saves, 1);
        EXPECT_EQ(e.model->headerButtonTitle(), "Done");
        EXPECT_EQ(e.model->notice(), std::nullopt);
    }
    struct Case {
        const char* name;
        std::optional<ConnectionValidation> validation;
        const char* notice;
        bool probe;
    };
    const Case cases[] = {
        {"no test", std::nullopt, "Saved, but no test result came back. Check the connection from the list.", false},
        {"mismatch", check(true, std::nullopt, "The server is PostgreSQL 16."),
         "Saved. The server answered, but check the engine is right.", true},
        {"unreachable", check(false, "timed out"),
         "Saved. The server could not be reached with these details; the list will show it as unreachable until it is "
         "fixed.",
         true},
    };
    for (const Case& c : cases) {
        Editor e(stored);
        // Password and host are both changed so that the checks after the save can tell a form
        // reloaded from the reply from one left as typed.
        e.model->setPassword("typed");
        e.model->setHost("db2");
        DaemonConnection saved = connection("c1", "Primary", "db2");
        saved.validation = c.validation;
        e.fake.route("PUT /v1/connections/c1", 200, connectionBody(saved, {"shop"}));
        e.advance();
        EXPECT_EQ(e.saves, 0) << c.name;
        EXPECT_EQ(e.model->notice(), QString::fromUtf8(c.notice)) << c.name;
        EXPECT_EQ(e.model->hasProbe(), c.probe) << c.name;
        EXPECT_EQ(e.model->headerButtonTitle(), "Done") << c.name;
        // The form now shows what the engine stored, with the password rules starting over.
        EXPECT_EQ(e.model->draft().host, "db2") << c.name;
        EXPECT_EQ(e.model->draft().password, "") << c.name;
        EXPECT_FALSE(e.model->passwordEdited()) << c.name;
        EXPECT_EQ(e.model->passwordHint(), "unchanged") << c.name;
        EXPECT_EQ(e.model->stored()->host, "db2") << c.name;
        // The comparison now starts from the saved connection. Measured against db1, where the
        // edit began, db2 would still count as a move to another server.
        EXPECT_FALSE(e.model->willDropStoredPassword()) << c.name;
        // With the edit already stored, closing the sheet reports saved and not a dismissal. After
        // a failed save, in the next test, it is the other way round.
        e.model->finish();
        EXPECT_EQ(e.saves, 1) << c.name;
        EXPECT_EQ(e.dismissals, 0) << c.name;
    }
}

// Nothing was stored, so the header button still reads Cancel, the typed notes stay in the form,
// and finish() asks to be dismissed without reporting a save.
TEST(ConnectionEditorEdit, AFailedSaveChangesNothingAndCancelOnlyCloses)
{
    Editor e(connection("c1", "Primary", "db1"));
    e.model->setNotes("changed");
    e.fake.route("PUT /v1/connections/c1", 400, apiError("The port is not valid."));
    e.advance();
    EXPECT_EQ(e.model->failure(), "The port is not valid.");
    EXPECT_EQ(e.model->headerButtonTitle(), "Cancel");
    EXPECT_EQ(e.model->draft().notes, "changed");
    e.model->finish();
    EXPECT_EQ(e.saves, 0);
    EXPECT_EQ(e.dismissals, 1);
}

// Everything but the digits 0 to 9 is dropped and the rest is read as one number: "33a06" gives
// 3306 and "-1" gives 1. No digits left gives 0, as with "abc" or the Arabic-Indic numerals, and
// so does a number too large for 64 bits. 70000 comes through as typed.
TEST(ConnectionEditorForm, PortTextKeepsOnlyNumerals)
{
    const std::pair<const char*, std::int64_t> cases[] = {
        {"3306", 3306}, {"33a06", 3306}, {"", 0}, {"abc", 0}, {" 5 4 3 2 ", 5432},
        {"99999999999999999999", 0}, {"\u0663\u0663\u0660\u0666", 0}, {"-1", 1}, {"70000", 70000},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(portFromText(QString::fromUtf8(text)), port) << text;

    ConnectionEditorModel model(stoppedEngine(), "p1", std::nullopt);
    // The text is rebuilt from the stored number, so an emptied field reads back as 0, a port the
    // primary action refuses.
    model.setPortText("");
    EXPECT_EQ(model.portText(), "0");
}

// Name and host are judged without their surrounding blanks, so "  Orders\t" passes and " \t "
// counts as empty. The ports "0" and "" are the same case, as both become 0.
TEST(ConnectionEditorForm, ThePrimaryActionNeedsANameAHostAPortAndAKnownEngine)
{
    struct Case { const char* name; const char* host; const char* port; bool can; };
    const Case cases[] = {
        {"Orders", "db", "3306", true},
        {"  Orders\t", " db ", "3306", true},
        {" \t ", "db", "3306", false},
        {"Orders", "   ", "3306", false},
        {"Orders", "db", "0", false},
        {"Orders", "db", "", false},
    };
    for (const Case& c : cases) {
        ConnectionEditorModel model(stoppedEngine(), "p1", std::nullopt);
        model.setName(c.name);
        model.setHost(c.host);
        model.setPortText(c.port);
        EXPECT_EQ(model.canAdvance(), c.can) << c.name << "|" << c.host << "|" << c.port;
    }

    // An engine name the model does not know blocks saving until a card is chosen, although name
    // and host are filled in.
    DaemonConnection unknown = connection("c1", "Primary", "db1");
    unknown.engine = "oracle_23";
    ConnectionEditorModel model(stoppedEngine(), "p1", unknown);
    EXPECT_FALSE(model.canAdvance());
    EXPECT_EQ(model.engineWarning().toString(),
              QString::fromUtf8("This connection declares oracle_23, which this version of Pindrel does not recognise. "
                                "Choose the engine below before saving \u2014 saving now would change what the "
                                "connection is."));
    // A selected card would present an engine nobody picked as the connection's own.
    for (const QVariant& card : model.familyCards() + model.versionCards())
        EXPECT_FALSE(card.toMap()["selected"].toBool());
    EXPECT_EQ(model.versionCards().size(), 2);
    // The summary does not pass the engine held meanwhile off as the connection's.
    const auto engineRow = [&] { return model.summaryRows()[1].toMap(); };
    // Summary rows are read by position, so the label confirms the right one. engineRow asks the
    // model anew at each call and so sees the choice made below.
    EXPECT_EQ(engineRow()["label"], "Engine");
    EXPECT_EQ(engineRow()["value"], "oracle_23 (not recognised)");
    // Choosing a family is enough to settle the engine: it selects a version as well and brings
    // that family's default port.
    model.chooseFamily(static_cast<int>(EngineFamily::postgres));
    EXPECT_TRUE(model.canAdvance());
    EXPECT_EQ(engineRow()["value"], QString::fromStdString(std::string(title(DatabaseEngine::postgres17))));
    EXPECT_EQ(model.draft().engine, DatabaseEngine::postgres17);
    EXPECT_EQ(model.draft().port, 5432);
}

// A port that is still an engine's default follows the engine: 3306 for MariaDB, 5432 for
// PostgreSQL, 3306 again for MySQL. Any other port is taken as the user's own and stays.
TEST(ConnectionEditorForm, EngineChangesMoveOnlyADefaultPort)
{
    ConnectionEditorModel model(stoppedEngine(), "p1", std::nullopt);
    model.select(static_cast<int>(DatabaseEngine::mariadb11));
    EXPECT_EQ(model.draft().port, 3306);
    model.select(static_cast<int>(DatabaseEngine::postgres16));
    EXPECT_EQ(model.draft().port, 5432);
    // A family card picks the newest version even when an older one of that family was chosen.
    model.chooseFamily(static_cast<int>(EngineFamily::postgres));
    EXPECT_EQ(model.draft().engine, DatabaseEngine::postgres17);
    model.select(static_cast<int>(DatabaseEngine::mysql8));
    EXPECT_EQ(model.draft().port, 3306);

    // The loop passes through all three families, so 3307 is held against both defaults.
    model.setPortText("3307");
    for (DatabaseEngine engine : {DatabaseEngine::postgres14, DatabaseEngine::mariadb10, DatabaseEngine::mysql57})
        model.select(static_cast<int>(engine));
    EXPECT_EQ(model.draft().port, 3307);
}

TEST(ConnectionEditorForm, ALocalConnectionFillsOnlyAnEmptyHost)
{
    ConnectionEditorModel model(stoppedEngine(), "p1", std::nullopt);
    model.chooseKind(static_cast<int>(ConnectionKind::local));
    EXPECT_EQ(model.draft().host, "127.0.0.1");
    // Going back to a standard connection does not take the filled-in address away again.
    model.chooseKind(static_cast<int>(ConnectionKind::standard));
    EXPECT_EQ(model.draft().host, "127.0.0.1");

    // A fresh model is needed, since the first one's host is no longer empty.
    ConnectionEditorModel typed(stoppedEngine(), "p1", std::nullopt);
    typed.setHost("db.internal");
    typed.chooseKind(static_cast<int>(ConnectionKind::local));
    EXPECT_EQ(typed.draft().host, "db.internal");
    EXPECT_EQ(typed.kindCards()[1].toMap()["title"], "Local computer Database");
}

// A stored password belongs to its host and port, and changing either warns that it will be
// dropped. Name, notes, role, TLS mode and default database do not count.
TEST(ConnectionEditorForm, TheStoredPasswordWarningFollowsTheEndpointAndAnyTypedPassword)
{
    ConnectionEditorModel model(stoppedEngine(), "p1", connection("c1", "Primary", "db1"));
    EXPECT_EQ(model.passwordHint(), "unchanged");
    EXPECT_FALSE(model.passwordWillBeCleared());
    model.setName("Renamed");
    model.setNotes("n");
    model.chooseRole(2);
    model.chooseTLS(4);
    model.setDefaultDatabase("shop");
    EXPECT_FALSE(model.willDropStoredPassword());

    model.setHost("db2");
    EXPECT_TRUE(model.willDropStoredPassword());
    // The host is compared without surrounding blanks, so this is the stored db1 again and the
    // warning goes.
    model.setHost(" db1 ");
    EXPECT_FALSE(model.willDropStoredPassword());
    // The host is back to the stored one, so the warning now comes from the port alone.
    model.setPortText("3307");
    EXPECT_TRUE(model.willDropStoredPassword());

    // Writing the same text changes nothing; any different text counts, even back to empty.
    model.setPassword("");
    EXPECT_FALSE(model.passwordEdited());
    model.setPassword("x");
    model.setPassword("");
    // The port is still 3307, yet the warning about dropping is gone: the emptied field counts as
    // an edit, so the password is cleared by the user's choice instead.
    EXPECT_FALSE(model.willDropStoredPassword());
    EXPECT_TRUE(model.passwordWillBeCleared());
    EXPECT_EQ(model.passwordHint(), "");

    // With no password stored there is nothing to lose, whatever the host.
    DaemonConnection bare = connection("c2", "Bare", "db1");
    bare.hasPassword = false;
    ConnectionEditorModel without(stoppedEngine(), "p1", bare);
    without.setHost("elsewhere");
    EXPECT_FALSE(without.willDropStoredPassword());
}

// Creating has three rail steps and editing two, since an edit saves and tests in one action. Both
// models only have their texts read, so an engine that is not running will do.
TEST(ConnectionEditorForm, RailAndPanelTextsFollowTheModeAndStep)
{
    ConnectionEditorModel creating(stoppedEngine(), "p1", std::nullopt);
    const QVariantList rail = creating.railSteps();
    ASSERT_EQ(rail.size(), 3);
    EXPECT_TRUE(rail[0].value<WizardStep>().current());
    EXPECT_TRUE(rail[2].value<WizardStep>().upcoming());
    EXPECT_EQ(creating.actionTitle(), "Ready to Validate");
    EXPECT_EQ(creating.securityChecks().first(), "Stored in the Linux keyring");
    // Nothing has been typed yet, and an empty value is shown as a dash.
    EXPECT_EQ(creating.summaryRows()[2].toMap()["value"], QString::fromUtf8("\u2014"));

    ConnectionEditorModel editing(stoppedEngine(), "p1", connection("c1", "Primary", "db1"));
    EXPECT_EQ(editing.railSteps().size(), 2);
    EXPECT_EQ(editing.primaryTitle(), "Save Changes");
    EXPECT_EQ(editing.busyTitle(), QString::fromUtf8("Saving\u2026"));
    EXPECT_EQ(editing.actionTitle(), "Save and Test");
    EXPECT_EQ(editing.passwordPrompt(), "Leave blank to keep the current password");
}

// Properties that change together share a notification, and these checks keep the groups apart:
// typing a name must not make the view rebuild the engine cards, for instance.
TEST(ConnectionEditorForm, EachChangeNotifiesOnlyTheGroupItTouches)
{
    Editor e;
    const QSet<QString> typed = notified(*e.model, [&] { e.model->setName("Orders"); });
    EXPECT_TRUE(typed.contains("name") && typed.contains("summaryRows") && typed.contains("canAdvance")) << typed.values().join(' ').toStdString();
    for (const char* other : {"step", "railSteps", "probeOk", "failure", "primaryTitle", "revealPassword", "busy",
                              "roleCards", "kindCards", "familyCards", "versionCards", "engineWarning"})
        EXPECT_FALSE(typed.contains(other)) << "typing a name notified " << other;
    const QSet<QString> role = notified(*e.model, [&] { e.model->chooseRole(1); });
    EXPECT_TRUE(role.contains("roleCards") && role.contains("summaryRows")) << role.values().join(' ').toStdString();

    // The whole set is compared here, so any further notification fails the test.
    EXPECT_EQ(notified(*e.model, [&] { e.model->toggleRevealPassword(); }), QSet<QString>{"revealPassword"});

    // Going back needs the validate step, which only a successful probe reaches.
    e.fill();
    e.fake.route("POST /v1/connections/probe", 200, probeBody(check(true)));
    e.advance();
    ASSERT_EQ(e.model->step(), Step::validate);
    const QSet<QString> back = notified(*e.model, [&] { e.model->back(); });
    EXPECT_TRUE(back.contains("step") && back.contains("probeOk") && back.contains("canAdvance")) << back.values().join(' ').toStdString();
    // back() drops the probe result but leaves the form alone, so no field may report a change.
    for (const char* other : {"name", "host", "summaryRows", "revealPassword"})
        EXPECT_FALSE(back.contains(other)) << "going back notified " << other;
}

} // namespace
} // namespace pindrel::test
