// The connections list as the window hosts it (a page in the screen area's scroll view, as tall as it
// asks): at the narrowest page every row action lies inside its row and the table, and thousands of
// connections scroll inside the table, which builds only the lean rows in view, each making the parts it shows.
#include "client/core/EngineHandle.h"
#include "design/kit/KeyedRows.h"
#include "design/kit/MiddleTruncation.h"
#include "features/connections/list/ConnectionHealth.h"
#include "features/connections/text/ConnectionsText.h"
#include "features/connections/list/ConnectionsModel.h"
#include "features/connections/text/ConnectionsWords.h"
#include "tests/features/connections/support/ConnectionsFake.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Pindrel_ConnectionsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)

namespace pindrel::test {
namespace {

const QByteArray host = inScreenArea("Pindrel.Connections", "ConnectionsListView { engine: host.engine; project: \"p1\" }");

class ConnectionsListLayout : public ::testing::Test {
protected:
    bool open(std::vector<DaemonConnection> list, QSize page)
    {
        const int count = static_cast<int>(list.size());
        routeList(fake, std::move(list));
        root = fixture.load(host, page + QSize(48, 48), {{"engine", QVariant::fromValue(&handle)}});
        if (!root)
            return false;
        fixture.window().show();
        model = root->findChild<ConnectionsModel*>();
        if (!model || !waitUntil([&] { return model->rows()->count() == count; }))
            return false;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Drawing polishes every row now, however late the window's own frame would come on a busy machine.
        fixture.grab();
        return true;
    }
    /// The rows the table has built.
    QList<QQuickItem*> rows()
    {
        QList<QQuickItem*> out;
        QQuickItem* list = table();
        QQuickItem* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
        for (QQuickItem* item : content ? content->childItems() : QList<QQuickItem*>())
            if (item->inherits("pindrel::RowChrome") && item->isVisible())
                out << item;
        return out;
    }
    QQuickItem* table()
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->inherits("QQuickListView"))
                return item;
        return nullptr;
    }
    QQuickItem* rowOf(const QString& id)
    {
        for (QQuickItem* row : rows())
            if (row->property("connectionID").toString() == id)
                return row;
        return nullptr;
    }
    static QRectF inScene(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    static bool inside(const QRectF& outer, const QRectF& inner) { return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner); }

    WarningRecorder warnings;
    RouteEngine fake;
    EngineHandle handle{fake.client()};
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    ConnectionsModel* model = nullptr;
};

TEST_F(ConnectionsListLayout, AtTheNarrowestPageEveryRowActionLiesInsideItsRowAndTheTable)
{
    ASSERT_TRUE(open({connection("c1", "Orders primary with a long name", "orders-primary.db.internal", 45),
                      connection("c2", "Warehouse", "10.0.0.2", 2 * 3600, false), connection("c3", "Archive", "10.0.0.9")},
                     QSize(844, 620)));
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    const QRectF window(QPointF(0, 0), QSizeF(fixture.window().size()));
    const QList<QQuickItem*> drawn = rows();
    ASSERT_EQ(drawn.size(), 3);
    for (QQuickItem* row : drawn) {
        int actions = 0;
        for (QQuickItem* item : descendants(row)) {
            if (!item->isVisible() || !(item->inherits("QQuickAbstractButton") || item->inherits("pindrel::GlyphButton")))
                continue;
            ++actions;
            const QRectF at = inScene(item);
            const std::string name = item->property("help").toString().toStdString();
            EXPECT_TRUE(inside(inScene(row), at)) << name << " lies outside its row";
            EXPECT_TRUE(inside(inScene(list), at)) << name << " lies outside the table";
            EXPECT_TRUE(inside(window, at)) << name << " lies outside the window";
        }
        EXPECT_EQ(actions, 3) << "edit, check and delete";
    }
    fixture.saveInBothLooks(QStringLiteral("connections-list-844"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ConnectionsListLayout, ANameOrAddressThatDoesNotFitShortensInTheMiddleAndShowsWholeOnceThereIsRoom)
{
    const QString name = QStringLiteral("Orders primary replica in the eu-west-1 region, read only");
    const QString host = QStringLiteral("orders-primary-replica.eu-west-1.rds.internal.example.com");
    ASSERT_TRUE(open({connection("c1", name.toStdString(), host.toStdString(), 45), connection("c2", "Archive", "10.0.0.9")},
                     QSize(844, 620)));
    const auto shown = [&](const QString& id, const QString& starts) {
        QQuickItem* row = rowOf(id);
        for (QQuickItem* item : row ? descendants(row) : QList<QQuickItem*>())
            if (item->isVisible() && item->property("text").toString().startsWith(starts))
                return item->property("text").toString();
        return QString();
    };
    const auto resize = [&](int width) {
        fixture.window().resize(width, 620);
        root->setWidth(width);
    };
    // Narrow, then wide enough for both, then narrow again: the same row shows each width's text.
    const struct {
        int width;
        bool whole;
    } cases[] = {{892, false}, {2400, true}, {892, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        resize(c.width);
        for (const QString& text : {name, host}) {
            const QString head = text.left(6);
            const auto expected = [&] {
                const QString now = shown(QStringLiteral("c1"), head);
                // The address shows with its port after it.
                return c.whole ? now.startsWith(text) && !now.contains(QChar(0x2026))
                               : !now.contains(text) && now.contains(QChar(0x2026)) && !now.endsWith(QChar(0x2026));
            };
            EXPECT_TRUE(waitUntil(expected)) << shown(QStringLiteral("c1"), head).toStdString();
        }
        // A short text stays whole at every width.
        EXPECT_EQ(shown(QStringLiteral("c2"), QStringLiteral("Arch")), QStringLiteral("Archive"));
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// Names that fit, some in scripts the kit cannot size by a glance: each is laid out by its line alone, never
// measured apart, whenever the rows are laid out again at a width that still holds them.
TEST_F(ConnectionsListLayout, ANameThatFitsIsNotMeasuredApart)
{
    ASSERT_TRUE(open({connection("c1", "東京 primary", "10.0.0.1"), connection("c2", "Zürich ☃ archive", "10.0.0.2"),
                      connection("c3", "عربي replica", "10.0.0.3")},
                     QSize(1184, 620)));
    fixture.grab();
    const quint64 before = textsMeasured();
    for (const int width : {1400, 1300, 1184}) {
        fixture.window().resize(width + 48, 620);
        root->setWidth(width);
        fixture.grab();
    }
    EXPECT_EQ(textsMeasured() - before, 0u);
}

TEST_F(ConnectionsListLayout, FiveThousandConnectionsScrollInsideTheTable)
{
    std::vector<DaemonConnection> many;
    for (int i = 1; i <= 5000; ++i)
        many.push_back(connection(std::string("c").append(std::to_string(i)), std::string("Server ").append(std::to_string(i)),
                                   std::string("10.0.").append(std::to_string(i / 250)).append(".").append(std::to_string(i % 250)), 60));
    ASSERT_TRUE(open(std::move(many), QSize(1184, 800)));
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    // Only the rows in view and the one after them are built, each of few objects: a row at rest makes no
    // spinner, and no tool tip or focus ring before it is shown.
    const QList<QQuickItem*> built = rows();
    ASSERT_FALSE(built.isEmpty());
    EXPECT_LE(built.size(), static_cast<int>(std::ceil(list->height() / built.front()->height())) + 2);
    for (QQuickItem* row : built) {
        EXPECT_EQ(chromeMadeAhead(row), QStringList());
        EXPECT_LE(objectsMade(row).size(), 50) << objectsMade(row).join(u' ').toStdString();
    }
    EXPECT_LE(inScene(list).bottom(), fixture.window().height()) << "the table ends inside the window";
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    bool lastShown = false;
    for (QQuickItem* row : rows()) {
        if (row->property("connectionID").toString() == "c5000")
            lastShown = inside(inScene(list), inScene(row));
    }
    EXPECT_TRUE(lastShown) << "the last connection is reached by scrolling";
    fixture.saveInBothLooks(QStringLiteral("connections-list-5000-end"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ConnectionsListLayout, ARowMakesItsMismatchLineCheckingLineAndPillTipOnlyOnceShown)
{
    DaemonConnection mismatched = connection("c2", "Warehouse", "10.0.0.2", 60);
    mismatched.validation->engineMismatch = "Server reports MariaDB 11.4";
    ASSERT_TRUE(open({connection("c1", "Orders", "10.0.0.1", 45), mismatched}, QSize(1184, 800)));
    const auto made = [](QQuickItem* row, const char* type) { return objectsMade(row).count(QString::fromLatin1(type)); };
    QQuickItem* plain = rowOf("c1");
    QQuickItem* withMismatch = rowOf("c2");
    ASSERT_TRUE(plain && withMismatch);

    // At rest: its texts, the pill and its detail, and the three buttons, placed without positioners or loaders.
    for (QQuickItem* row : {plain, withMismatch}) {
        for (const char* type : {"QQuickRow", "QQuickColumn", "QQuickLoader", "HealthChecking", "Spinner", "HoverHelp"})
            EXPECT_EQ(made(row, type), 0) << type << ": " << objectsMade(row).join(u' ').toStdString();
        EXPECT_EQ(made(row, "GlyphButton"), 3);
    }
    EXPECT_EQ(made(withMismatch, "QQuickText"), made(plain, "QQuickText") + 1) << "the mismatch line";
    const QString mismatch = withMismatch->property("mismatch").toString();
    ASSERT_FALSE(mismatch.isEmpty());
    EXPECT_TRUE(findVisibleText(withMismatch, mismatch));

    // A check in progress shows the spinner in place of the pill, at once.
    fake.route("POST /v1/connections/c1/validate", 200, probeBody(check(true)), std::chrono::milliseconds(2000));
    model->validate("c1");
    EXPECT_EQ(made(plain, "HealthChecking"), 1);
    EXPECT_TRUE(findVisibleText(plain, ConnectionsWords::checking()));
    EXPECT_FALSE(findVisibleText(plain, plain->property("healthTitle").toString()));

    // The pointer coming onto the row makes the pill's tip area, once.
    const QPoint onRow = withMismatch->mapToScene(QPointF(withMismatch->width() / 2, withMismatch->height() / 2)).toPoint();
    QTest::mouseMove(&fixture.window(), onRow);
    ASSERT_TRUE(waitUntil([&] { return withMismatch->property("hovering").toBool(); }));
    EXPECT_EQ(made(withMismatch, "HoverHelp"), 1);
    EXPECT_EQ(made(plain, "HoverHelp"), 0);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ConnectionsListLayout, TabWalksEveryRowsActionsDownTheListAndBack)
{
    std::vector<DaemonConnection> many;
    for (int i = 1; i <= 40; ++i)
        many.push_back(connection(std::string("c").append(std::to_string(i)), std::string("Server ").append(std::to_string(i)),
                                   std::string("10.0.0.").append(std::to_string(i)), 60));
    ASSERT_TRUE(open(std::move(many), QSize(1184, 800)));
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    ASSERT_LT(list->height(), 40 * rows().front()->height()) << "the rows must not all fit";
    const QString fault = walkListWithTab(fixture.window(), list);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

namespace {

std::vector<DaemonConnection> numbered(int count)
{
    std::vector<DaemonConnection> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(connection(std::string("c").append(std::to_string(i)), std::string("Server ").append(std::to_string(i)),
                                 std::string("10.0.0.").append(std::to_string(i)), 60, i % 3 != 0));
    return out;
}

/// The pill of a row: the kit's StatusPill among its parts.
QQuickItem* pillOf(QQuickItem* row)
{
    for (QQuickItem* item : descendants(row))
        if (item->inherits("pindrel::StatusCapsule"))
            return item;
    return nullptr;
}

/// Qt Quick's attached `Accessible` objects on `item` and every item below it.
int attachedAccessibleUnder(const QQuickItem* item)
{
    int count = 0;
    for (const QObject* child : item->children())
        count += qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0;
    for (const QQuickItem* child : item->childItems())
        count += attachedAccessibleUnder(child);
    return count;
}

} // namespace

// The row after the last in view is there for Tab: it is built once the keyboard is in the table, not with
// the first screen.
TEST_F(ConnectionsListLayout, TheRowAfterThoseInViewIsBuiltOnlyOnceTheKeyboardIsInTheTable)
{
    // A page whose list ends halfway down a row: the row after it lies wholly below the view.
    ASSERT_TRUE(open(numbered(200), QSize(1184, 800)));
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    fixture.grab();
    const auto outOfView = [&] { return rowsOutOfView(list, rows()); };
    const double rowHeight = rows().front()->height();
    const double cut = std::fmod(list->height(), rowHeight);
    fixture.window().resize(fixture.window().width(),
                            fixture.window().height() - qRound(cut + (cut >= rowHeight / 2 ? -rowHeight / 2 : rowHeight / 2)));
    fixture.grab();
    ASSERT_NEAR(std::fmod(list->height(), rowHeight), rowHeight / 2, rowHeight / 4);
    EXPECT_EQ(outOfView(), 0) << rows().size() << " rows built for a list " << list->height() << " high";

    QQuickItem* first = firstTabStop(rows().front());
    ASSERT_TRUE(first);
    first->forceActiveFocus(Qt::TabFocusReason);
    fixture.grab();
    EXPECT_EQ(outOfView(), 1) << rows().size() << " rows built for a list " << list->height() << " high";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// A row makes the text after its pill only for a connection with a detail to show, and makes it once one
// has; the kit's pill and buttons are its C++ items as they are, not a QML document each: they share the
// engine's root context rather than make one of their own.
TEST_F(ConnectionsListLayout, ARowMakesItsHealthDetailOnlyOnceItHasOneAndItsKitPartsWithoutADocument)
{
    DaemonConnection unreachable = connection("c2", "Warehouse", "10.0.0.2", 60, false);
    ASSERT_TRUE(open({connection("c1", "Orders", "10.0.0.1", 45), unreachable, connection("c3", "Archive", "10.0.0.9")},
                     QSize(1184, 800)));
    const auto detailOf = [&](const QString& id) {
        for (int i = 0; i < model->rows()->count(); ++i)
            if (model->rows()->value(i, QStringLiteral("connectionID")).toString() == id)
                return model->rows()->value(i, QStringLiteral("healthDetail")).toString();
        return QString();
    };
    const auto texts = [](QQuickItem* row) { return objectsMade(row).count(QStringLiteral("QQuickText")); };
    QQuickItem* checked = rowOf("c1");
    QQuickItem* failed = rowOf("c2");
    QQuickItem* never = rowOf("c3");
    ASSERT_TRUE(checked && failed && never);
    ASSERT_FALSE(detailOf("c1").isEmpty());
    ASSERT_TRUE(detailOf("c2").isEmpty());
    ASSERT_FALSE(detailOf("c3").isEmpty()) << "an unchecked connection reads as never reached";
    EXPECT_TRUE(findVisibleText(checked, detailOf("c1")));
    EXPECT_TRUE(findVisibleText(never, detailOf("c3")));
    EXPECT_EQ(texts(failed), texts(checked) - 1) << objectsMade(failed).join(u' ').toStdString();

    for (QQuickItem* row : rows()) {
        int kitParts = 0;
        for (QQuickItem* item : descendants(row)) {
            const QString type = QString::fromLatin1(item->metaObject()->className());
            if (type != u"pindrel::GlyphButton" && type != u"pindrel::StatusCapsule")
                continue;
            ++kitParts;
            EXPECT_EQ(QQmlEngine::contextForObject(item), qmlEngine(item)->rootContext()) << type.toStdString();
        }
        EXPECT_EQ(kitParts, 4) << "the pill, edit, check and delete";
    }

    // Checked again and reached: the row shows its detail after the pill, in the order read out.
    unreachable.validation = check(true);
    unreachable.validation->ageSeconds = 5;
    routeList(fake, {connection("c1", "Orders", "10.0.0.1", 45), unreachable, connection("c3", "Archive", "10.0.0.9")});
    QSignalSpy loaded(model, &ConnectionsModel::loadFinished);
    model->load();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    fixture.grab();
    ASSERT_FALSE(detailOf("c2").isEmpty());
    QQuickItem* detail = findVisibleText(failed, detailOf("c2"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(texts(failed), texts(checked));
    const QList<QQuickItem*> parts = failed->childItems();
    EXPECT_EQ(parts.indexOf(detail), parts.indexOf(pillOf(failed)) + 1);
    EXPECT_GT(detail->x(), pillOf(failed)->x() + pillOf(failed)->width());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The list hands a row its index alone; the row reads its connection from the rows and tells of it once,
// however many of its cells changed, when the row is made and each time it is reused for another connection.
TEST_F(ConnectionsListLayout, ARowTakesOnlyItsIndexAndTellsOfItsConnectionOnceWhenReused)
{
    ASSERT_TRUE(open(numbered(200), QSize(1184, 800)));
    QQuickItem* list = table();
    ASSERT_TRUE(list && !rows().isEmpty());
    const QMetaObject* type = rows().front()->metaObject();
    QStringList required;
    for (int i = 0; i < type->propertyCount(); ++i)
        if (type->property(i).isRequired())
            required << QString::fromLatin1(type->property(i).name());
    EXPECT_EQ(required, QStringList{QStringLiteral("index")});

    // Every notify signal of the row's own properties, counted across one page of scrolling.
    struct Heard {
        QQuickItem* row;
        QString shown;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
    };
    std::vector<Heard> heard;
    const int own = QQuickItem::staticMetaObject.propertyCount();
    for (QQuickItem* row : rows()) {
        Heard h{row, row->property("connectionID").toString(), {}};
        QSet<int> notifies;
        for (int i = own; i < row->metaObject()->propertyCount(); ++i)
            if (const QMetaProperty p = row->metaObject()->property(i); p.hasNotifySignal() && !notifies.contains(p.notifySignalIndex())) {
                notifies.insert(p.notifySignalIndex());
                h.spies.push_back(std::make_unique<QSignalSpy>(row, p.notifySignal()));
            }
        heard.push_back(std::move(h));
    }
    // Two screens down: the rows made for the first screen are reused for connections further on.
    const int shownAtFirst = static_cast<int>(heard.size());
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 2 * shownAtFirst), Q_ARG(int, 1 /* Beginning */));
    const auto reusedRows = [&] {
        int reused = 0;
        for (const Heard& h : heard)
            reused += h.row->property("connectionID").toString() != h.shown;
        return reused;
    };
    EXPECT_TRUE(waitUntil([&] { return reusedRows() > 0; })) << "a page down reuses rows";
    fixture.grab();
    for (const Heard& h : heard) {
        const QString now = h.row->property("connectionID").toString();
        if (now == h.shown)
            continue;
        for (const auto& spy : h.spies)
            EXPECT_LE(spy->count(), 1) << now.toStdString() << ": " << spy->signal().constData();
    }
    // Each row shows the connection at its index (a row waiting in the list's pool, the one it showed last).
    for (QQuickItem* row : rows()) {
        const int index = row->property("index").toInt();
        EXPECT_EQ(row->property("connectionID").toString(), QStringLiteral("c%1").arg(index + 1));
        EXPECT_TRUE(findVisibleText(row, QStringLiteral("Server %1").arg(index + 1))) << index;
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// Connections that come, go, move or change between loads: every row shows the connection now at its index,
// a row reused at the index it had included.
TEST_F(ConnectionsListLayout, EveryRowShowsTheConnectionAtItsIndexAfterEachReload)
{
    std::vector<DaemonConnection> all = numbered(5);
    ASSERT_TRUE(open({all[0], all[1], all[2]}, QSize(1184, 800)));
    DaemonConnection c1Failed = all[0];
    c1Failed.validation->ok = false;
    c1Failed.validation->error = "access denied";
    const struct {
        const char* step;
        std::vector<DaemonConnection> list;
    } steps[] = {{"one replaced in place", {all[0], all[3], all[2]}},
                 {"moved", {all[2], all[0], all[3]}},
                 {"health changed", {all[2], c1Failed, all[3]}},
                 {"one gone, two come", {all[4], c1Failed, all[1], all[3]}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        routeList(fake, step.list);
        QSignalSpy loaded(model, &ConnectionsModel::loadFinished);
        model->load();
        ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
        fixture.grab();
        // A removed row waits in the list's pool, hidden, with no index.
        QList<QQuickItem*> drawn = rows();
        drawn.removeIf([](QQuickItem* row) { return row->property("index").toInt() < 0; });
        ASSERT_EQ(drawn.size(), static_cast<int>(step.list.size()));
        for (QQuickItem* row : drawn) {
            const DaemonConnection& c = step.list.at(size_t(row->property("index").toInt()));
            const connectiontext::HealthLook look = connectiontext::healthLook(ConnectionHealth::of(c));
            EXPECT_EQ(row->property("connectionID").toString().toStdString(), c.id);
            EXPECT_TRUE(findVisibleText(row, QString::fromStdString(c.name))) << c.id;
            QQuickItem* pill = pillOf(row);
            ASSERT_TRUE(pill);
            EXPECT_EQ(pill->property("title").toString(), look.title) << c.id;
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// A row, its pill and its texts make no accessibility object while no screen reader listens; one that starts
// later hears a selectable row named by its cells, the pill's title and the failure as its description, and
// a row reused for another connection describes that one.
TEST_F(ConnectionsListLayout, ARowAndItsHealthPillAreNamedOnlyOnceAScreenReaderListens)
{
    QAccessible::setActive(false);
    ASSERT_TRUE(open(numbered(60), QSize(1184, 800)));
    ASSERT_FALSE(rows().isEmpty());
    for (QQuickItem* row : rows()) {
        ASSERT_TRUE(pillOf(row));
        EXPECT_EQ(attachedAccessibleUnder(row), 0) << objectsMade(row).join(u' ').toStdString();
    }

    QAccessible::setActive(true);
    const auto describedAsListed = [&] {
        int unreachable = 0;
        for (QQuickItem* row : rows()) {
            const int index = row->property("index").toInt();
            const bool failed = (index + 1) % 3 == 0;
            QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(pillOf(row));
            QAccessibleInterface* named = QAccessible::queryAccessibleInterface(row);
            if (!pill || !named)
                return ::testing::AssertionFailure() << "no accessible pill or row " << index;
            const QString rowName = named->text(QAccessible::Name);
            if (named->role() != QAccessible::Row || !named->state().selectable || named->state().selected
                || !rowName.startsWith(QStringLiteral("Server %1").arg(index + 1) + u',')
                || !rowName.contains(failed ? QStringLiteral("Unreachable") : QStringLiteral("Connected")))
                return ::testing::AssertionFailure() << "row " << index << ": " << rowName.toStdString();
            const QString name = pill->text(QAccessible::Name);
            const QString description = pill->text(QAccessible::Description);
            if (name != (failed ? QStringLiteral("Unreachable") : QStringLiteral("Connected"))
                || description != (failed ? QStringLiteral("connection refused") : QString()))
                return ::testing::AssertionFailure() << "row " << index << ": " << name.toStdString() << " / "
                                                     << description.toStdString();
            unreachable += failed;
        }
        if (unreachable == 0)
            return ::testing::AssertionFailure() << "no unreachable connection in view";
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(describedAsListed());
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    list->setProperty("contentY", list->height() + 7 * rows().front()->height());
    fixture.grab();
    EXPECT_TRUE(describedAsListed());
    QAccessible::setActive(false);
}

// The rows take what the window leaves below them and end at the screen's margin, however the parts above the
// table come and go: a failed check's callout above the panel, or a banner over the screen area, moves the
// whole table down.
TEST_F(ConnectionsListLayout, TheListEndsAtTheWindowsMarginWhateverComesAboveIt)
{
    ASSERT_TRUE(open(numbered(40), QSize(1184, 800)));
    QQuickItem* list = table();
    ASSERT_TRUE(list);
    const auto endsAtTheMargin = [&]() -> std::string {
        fixture.grab();
        const qreal bottom = inScene(list).bottom();
        const qreal margin = fixture.window().height() - 24 - 1;
        if (std::abs(bottom - margin) < 0.5)
            return {};
        return "the list ends at " + std::to_string(bottom) + " for a margin at " + std::to_string(margin);
    };
    EXPECT_EQ(endsAtTheMargin(), "") << "after a load";

    fake.route("POST /v1/connections/c1/validate", 409, apiError("The engine is already checking this server."));
    model->validate("c1");
    ASSERT_TRUE(waitUntil([&] { return model->lastError().has_value(); }));
    EXPECT_EQ(endsAtTheMargin(), "") << "under a failed check's callout";

    model->dismissLastError();
    EXPECT_EQ(endsAtTheMargin(), "") << "once the callout is dismissed";

    // A banner over the screen area moves the whole page down.
    for (const int banner : {96, 0}) {
        root->setY(banner);
        root->setHeight(fixture.window().height() - banner);
        EXPECT_EQ(endsAtTheMargin(), "") << "under a banner " << banner << " high";
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
