// The file chooser layer: the portal is asked when the session has one (here a stand-in portal on a bus of
// the test's own), the widget dialog otherwise; what the portal is asked and what its answer gives.
#include "platform/files/FileChooser.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/WaitLimit.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pindrel::platform;

// The portal as a desktop offers it: answers SaveFile with its request path, then the user's choice.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    explicit StandInPortal(QDBusConnection bus) : bus_(std::move(bus))
    {
        // The object is registered before the name, so whoever sees the service on the bus can
        // already call it.
        bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::ExportAllSlots);
        bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // What the last SaveFile call asked for, kept for the test to compare.
    QString title;
    QVariantMap options;
    // The reply to give, set by the test before it asks: 0 hands over the uris, 1 stands for a
    // cancelled dialog.
    uint answer = 0;
    QStringList uris;

public slots:
    // The slot's name and parameters form the D-Bus method. The trailing message is filled in by
    // Qt and is not an argument the caller sends; here it tells who is calling.
    QDBusObjectPath SaveFile(const QString&, const QString& askedTitle, const QVariantMap& askedOptions,
                             const QDBusMessage& message)
    {
        title = askedTitle;
        options = askedOptions;
        // The request path is built from the caller's bus name and token, so the caller can work
        // it out before the reply arrives. A sender ":1.42" with the token "t1" gives "1_42" and a
        // path ending in "request/1_42/t1".
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, askedOptions.value(QStringLiteral("handle_token")).toString());
        // The method's reply has to leave before the signal, as with a real dialog that is
        // answered later. The timer runs only once this slot has returned, and answer and uris are
        // read at that moment.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                               QStringLiteral("Response"));
            response << answer << QVariantMap{{QStringLiteral("uris"), uris}};
            bus_.send(response);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
};

TEST(FileChooserLayer, ThePortalIsAskedWhenTheSessionHasOneAndItsChoiceComesBack)
{
    pindrel::test::PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    // The chooser and the portal each get a connection of their own, so calls and signals cross
    // the bus as between two programs.
    QDBusConnection app = bus.connect();
    // The bus is there but nobody owns the portal's name yet, so a session bus alone does not
    // count as a portal.
    EXPECT_FALSE(fileChooserPortalPresent(app));

    StandInPortal portal(bus.connect());
    portal.uris = {QStringLiteral("file:///home/ada/Documents/orders")};
    ASSERT_TRUE(fileChooserPortalPresent(app));
    std::unique_ptr<FileChooser> chooser = makeFileChooser(fileChooserPortalPresent(app), app);

    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Save SQL Script");
    request.nameFilters = {QStringLiteral("SQL script (*.sql)")};
    request.defaultSuffix = QStringLiteral("sql");
    // One URL feeds two options: its folder becomes current_folder and its file name current_name.
    request.selectedFile = QUrl::fromLocalFile(QStringLiteral("/home/ada/Documents/orders.sql"));
    // The outer optional tells whether the callback has run, the inner one whether a file was
    // chosen. A cancelled dialog is therefore an outer value holding an empty inner one.
    std::optional<std::optional<QUrl>> result;
    chooser->choose(request, nullptr, [&](std::optional<QUrl> chosen) { result = chosen; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, pindrel::test::kWaitLimitMs));
    ASSERT_TRUE(result->has_value());
    // The chooser hands back the portal's URL as it came, without a suffix; adding ".sql" is a
    // separate step for the caller.
    EXPECT_EQ(**result, QUrl(QStringLiteral("file:///home/ada/Documents/orders")));
    EXPECT_EQ(withDefaultSuffix(**result, request.defaultSuffix).toLocalFile(), "/home/ada/Documents/orders.sql");
    EXPECT_EQ(portal.title, "Save SQL Script");
    EXPECT_EQ(portal.options.value("current_name").toString(), "orders.sql");
    // The folder travels as bytes with a closing zero: 19 characters and the zero make 20. The
    // size is given because a plain string constructor would stop before the zero.
    EXPECT_EQ(portal.options.value("current_folder").toByteArray(), QByteArray("/home/ada/Documents\0", 20));

    // Cancelled: nothing is chosen.
    portal.answer = 1;
    // Without the reset the first result would end the next wait at once. The uris stay set, so
    // only the answer code makes this a cancel.
    result.reset();
    chooser->choose(request, nullptr, [&](std::optional<QUrl> chosen) { result = chosen; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, pindrel::test::kWaitLimitMs));
    EXPECT_FALSE(result->has_value());
}

TEST(FileChooserLayer, WithoutAPortalTheWidgetDialogIsUsedNeverQtQuicksOwn)
{
    // No session bus at all: the widget dialog, which needs a QApplication. This test program has none, so
    // it shows nothing (and never Qt Quick's dialog) and answers nothing.
    EXPECT_FALSE(fileChooserPortalPresent(QDBusConnection(QStringLiteral("no-such-connection"))));
    std::unique_ptr<FileChooser> chooser = makeFileChooser(false, QDBusConnection(QStringLiteral("no-such-connection")));
    std::optional<std::optional<QUrl>> result;
    chooser->choose(FileRequest{}, nullptr, [&](std::optional<QUrl> chosen) { result = chosen; });
    // Lets anything the chooser may have queued run first, so that the empty result means more
    // than "not yet".
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(QGuiApplication::topLevelWindows().isEmpty());
}

TEST(FileChooserLayer, PortalFiltersOptionsAndAnswers)
{
    struct Case {
        QString filter, name;
        QStringList patterns;
    };
    // The name is the text before the parentheses, and the patterns inside are split at spaces:
    // "Scripts (*.sql *.ddl)" gives "Scripts" with two patterns. Without parentheses the whole
    // text is the name and the pattern is "*".
    for (const Case& c : std::vector<Case>{{"SQL script (*.sql)", "SQL script", {"*.sql"}},
                                           {"Scripts (*.sql *.ddl)", "Scripts", {"*.sql", "*.ddl"}},
                                           {"All files (*)", "All files", {"*"}},
                                           {"Anything", "Anything", {"*"}}}) {
        const PortalFilter filter = portalFilter(c.filter);
        EXPECT_EQ(filter.name, c.name) << c.filter.toStdString();
        QStringList patterns;
        for (const auto& [kind, pattern] : filter.patterns) {
            // Kind 0 marks a file name pattern; the portal uses another number for MIME types.
            EXPECT_EQ(kind, 0u);
            patterns << pattern;
        }
        EXPECT_EQ(patterns, c.patterns) << c.filter.toStdString();
    }

    FileRequest folder;
    folder.mode = FileRequest::Mode::Folder;
    folder.acceptLabel = QStringLiteral("Use This Folder");
    // Set on purpose although a folder is asked for: the checks below show that filters are left
    // out in this mode.
    folder.nameFilters = {QStringLiteral("SQL script (*.sql)")};
    folder.currentFolder = QUrl::fromLocalFile(QStringLiteral("/srv/exports"));
    const QVariantMap options = portalOptions(folder, QStringLiteral("t1"));
    EXPECT_EQ(options.value("handle_token").toString(), "t1");
    EXPECT_TRUE(options.value("directory").toBool());
    EXPECT_TRUE(options.value("modal").toBool());
    EXPECT_EQ(options.value("accept_label").toString(), "Use This Folder");
    EXPECT_FALSE(options.contains("filters"));
    EXPECT_FALSE(options.contains("current_name"));
    // 12 characters and the closing zero make 13.
    EXPECT_EQ(options.value("current_folder").toByteArray(), QByteArray("/srv/exports\0", 13));

    // A choice needs both the code 0 and a URI. A URI sent with code 1 is ignored, and code 0
    // without one gives nothing.
    EXPECT_EQ(portalChoice(0, {{"uris", QStringList{"file:///tmp/a.sql"}}}), QUrl("file:///tmp/a.sql"));
    EXPECT_EQ(portalChoice(1, {{"uris", QStringList{"file:///tmp/a.sql"}}}), std::nullopt);
    EXPECT_EQ(portalChoice(2, {}), std::nullopt);
    EXPECT_EQ(portalChoice(0, {}), std::nullopt);
    // A suffix the user typed is kept even when it differs from the default, and an empty default
    // adds nothing, not even a dot.
    EXPECT_EQ(withDefaultSuffix(QUrl::fromLocalFile("/tmp/a.txt"), "sql"), QUrl::fromLocalFile("/tmp/a.txt"));
    EXPECT_EQ(withDefaultSuffix(QUrl::fromLocalFile("/tmp/a"), ""), QUrl::fromLocalFile("/tmp/a"));
}

#include "FileChooserTest.moc"
#include "tests/support/PrivateBus.h"
#include "tests/support/WaitLimit.h"
