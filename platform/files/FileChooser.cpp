/*
 * Lets the user pick a file or folder, through the desktop portal over D-Bus or through a Qt
 * dialog. desktopFileChooser decides between the two on first use and keeps its choice in a static
 * that setDesktopFileChooser can replace. On the portal path, choose creates a PortalRequest that
 * listens for the answer, sends the call with the options from portalOptions, and gets the result
 * back through portalChoice. Either way the answer comes later through the Done callback, as a URL
 * or none.
 */
#include "platform/files/FileChooser.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWindow>

#include <mutex>

// Needed to carry the filter list inside a QVariant, as portalOptions does.
Q_DECLARE_METATYPE(pindrel::platform::PortalFilter)
Q_DECLARE_METATYPE(QList<pindrel::platform::PortalFilter>)

namespace pindrel::platform {

// Writes a filter as a structure of its name and an array of (kind, pattern) structures. The
// reading operator below expects the same nesting and order, so the two change together.
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilter& filter)
{
    out.beginStructure();
    out << filter.name;
    // The element type is given up front because an empty array still needs its D-Bus signature.
    out.beginArray(qMetaTypeId<QPair<uint, QString>>());
    for (const auto& [kind, pattern] : filter.patterns) {
        out.beginStructure();
        out << kind << pattern;
        out.endStructure();
    }
    out.endArray();
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilter& filter)
{
    in.beginStructure();
    in >> filter.name;
    in.beginArray();
    // Drops what the target held before, so the result is exactly what was read.
    filter.patterns.clear();
    while (!in.atEnd()) {
        uint kind = 0;
        QString pattern;
        in.beginStructure();
        in >> kind >> pattern;
        in.endStructure();
        filter.patterns.append({kind, pattern});
    }
    in.endArray();
    in.endStructure();
    return in;
}

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Qt can marshal these types over D-Bus only once they are registered. Both the portal chooser's
// constructor and portalOptions ask for it, and call_once does the work a single time.
void registerPortalTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<QPair<uint, QString>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
    });
}

/// A path as the portal takes it: bytes ending in a NUL.
QByteArray portalPathBytes(const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    // The terminator is appended as data, because a D-Bus byte array carries a length and would
    // not include it by itself.
    bytes.append('\0');
    return bytes;
}

QString parentWindowHandle(const QWindow* parent)
{
    // The X11 form is the prefix and the window id in hexadecimal: id 44040199 becomes
    // "x11:2a00007". On other platforms the empty handle means the dialog has no parent.
    if (parent && QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:") + QString::number(parent->winId(), 16);
    return {};
}

/// One pending portal request: waits for its Response, then runs `done` once and goes.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    PortalRequest(QDBusConnection bus, FileChooser::Done done) : bus_(std::move(bus)), done_(std::move(done)) {}

    // Moves the subscription to `path`. It is called first with the predicted request path and
    // again with the one from the reply; when both are equal the subscription stays as it is,
    // without a gap in which the Response could be missed.
    bool listen(const QString& path)
    {
        if (path_ == path)
            return true;
        if (!path_.isEmpty())
            bus_.disconnect(portalService, path_, QStringLiteral("org.freedesktop.portal.Request"),
                            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
        path_ = path;
        return bus_.connect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    }

    // The first outcome wins, whether it is a Response or a failed call. done_ is emptied before
    // the callback runs, so a later or nested call returns at the test above. deleteLater only
    // queues the deletion, and no member is used once done has started.
    void finish(std::optional<QUrl> chosen)
    {
        if (!done_)
            return;
        auto done = std::move(done_);
        done_ = nullptr;
        deleteLater();
        done(std::move(chosen));
    }

public slots:
    void response(uint code, const QVariantMap& results) { finish(portalChoice(code, results)); }

private:
    QDBusConnection bus_;
    FileChooser::Done done_;
    QString path_;
};

class PortalFileChooser : public FileChooser {
public:
    explicit PortalFileChooser(QDBusConnection bus) : bus_(std::move(bus)) { registerPortalTypes(); }

    void choose(const FileRequest& request, QWindow* parent, Done done) override
    {
        // The portal uses this token as the last part of the request's path, which makes the path
        // known before the call; the random number keeps requests apart.
        const QString token = QStringLiteral("pindrel%1").arg(QRandomGenerator::global()->generate());
        // The Response may come before the call's reply: listen on the path the portal will use first.
        QString sender = bus_.baseService().mid(1);
        // A bus name ":1.42" has lost its colon above and becomes "1_42" here, so with the token
        // "pindrel7" the path ends in "1_42/pindrel7".
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        // The request has no parent and deletes itself in finish, so it does not depend on this
        // chooser staying alive.
        auto* pending = new PortalRequest(bus_, std::move(done));
        pending->listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

        const bool save = request.mode == FileRequest::Mode::Save;
        // A folder is asked for with OpenFile too; portalOptions adds the "directory" option that
        // tells it apart.
        QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                           QStringLiteral("org.freedesktop.portal.FileChooser"),
                                                           save ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
        call << parentWindowHandle(parent) << request.title << portalOptions(request, token);
        // The chooser stays up as long as the user wants: no time-out on the call.
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, std::numeric_limits<int>::max()), pending);
        // The reply names only the request's path; the user's choice comes with the Response. With
        // `pending` as context, the handler is dropped if the request has already finished and
        // been deleted.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, pending, [pending](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            if (reply.isError())
                pending->finish(std::nullopt);
            else
                pending->listen(reply.value().path());
        });
    }

private:
    QDBusConnection bus_;
};

class WidgetFileChooser : public FileChooser {
public:
    void choose(const FileRequest& request, QWindow* parent, Done done) override
    {
        // Without widgets (a view test) nothing shows: the caller settles the choice by hand.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        // The parent is a QWindow and not a widget, so it cannot be passed here and is attached
        // further down. The dialog frees itself on closing.
        auto* dialog = new QFileDialog(nullptr, request.title);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        switch (request.mode) {
        case FileRequest::Mode::Save:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            // AnyFile accepts a name that does not exist yet, as saving needs.
            dialog->setFileMode(QFileDialog::AnyFile);
            break;
        case FileRequest::Mode::Open:
            dialog->setFileMode(QFileDialog::ExistingFile);
            break;
        case FileRequest::Mode::Folder:
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
        }
        if (!request.nameFilters.isEmpty())
            dialog->setNameFilters(request.nameFilters);
        if (!request.defaultSuffix.isEmpty())
            dialog->setDefaultSuffix(request.defaultSuffix);
        if (!request.acceptLabel.isEmpty())
            dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
        // A selected file takes precedence over the current folder: "/data/report.csv" opens
        // "/data" with "report.csv" selected. URLs that are not local are ignored.
        if (request.selectedFile.isLocalFile()) {
            const QFileInfo file(request.selectedFile.toLocalFile());
            dialog->setDirectory(file.absolutePath());
            dialog->selectFile(file.fileName());
        } else if (request.currentFolder.isLocalFile()) {
            dialog->setDirectory(request.currentFolder.toLocalFile());
        }
        if (parent) {
            // winId makes Qt create the native window; until then windowHandle would return null.
            dialog->winId();
            dialog->windowHandle()->setTransientParent(parent);
        }
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
            // A cancelled dialog can still have a selection, so the result code is tested as well.
            const QList<QUrl> chosen = dialog->selectedUrls();
            done(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional(chosen.front()) : std::nullopt);
        });
        // Returns at once; the choice arrives through the finished signal.
        dialog->open();
    }
};

// Returned by reference to the owning pointer, so callers can both read and replace the chooser.
std::unique_ptr<FileChooser>& chosenChooser()
{
    static std::unique_ptr<FileChooser> chooser;
    return chooser;
}

} // namespace

// Splits a Qt name filter into a label and its patterns: "Tables (*.csv *.tsv)" gives the name
// "Tables" with "*.csv" and "*.tsv". Kind 0 marks a glob pattern for the portal.
PortalFilter portalFilter(const QString& nameFilter)
{
    static const QRegularExpression form(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = form.match(nameFilter);
    PortalFilter filter;
    // Text without closing parentheses is only a name, so the filter matches every file.
    if (!match.hasMatch()) {
        filter.name = nameFilter.trimmed();
        filter.patterns.append({0, QStringLiteral("*")});
        return filter;
    }
    // "(*.csv)" has no label, so its pattern text serves as the name.
    filter.name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    for (const QString& pattern : match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        filter.patterns.append({0, pattern});
    // Empty parentheses, as in "Tables ()", also match every file.
    if (filter.patterns.isEmpty())
        filter.patterns.append({0, QStringLiteral("*")});
    return filter;
}

QVariantMap portalOptions(const FileRequest& request, const QString& handleToken)
{
    // Registered here too, since this function can be called without a portal chooser having been
    // made.
    registerPortalTypes();
    QVariantMap options{{QStringLiteral("handle_token"), handleToken}, {QStringLiteral("modal"), true}};
    if (!request.acceptLabel.isEmpty())
        options.insert(QStringLiteral("accept_label"), request.acceptLabel);
    if (request.mode == FileRequest::Mode::Folder)
        options.insert(QStringLiteral("directory"), true);
    // Name filters select files, so they are left out when a folder is chosen.
    if (!request.nameFilters.isEmpty() && request.mode != FileRequest::Mode::Folder) {
        QList<PortalFilter> filters;
        for (const QString& nameFilter : request.nameFilters)
            filters.append(portalFilter(nameFilter));
        options.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
    }
    QString folder = request.currentFolder.isLocalFile() ? request.currentFolder.toLocalFile() : QString();
    // The selected file's folder replaces the current folder. Its name is suggested only when
    // saving; opening uses just the folder.
    if (request.selectedFile.isLocalFile()) {
        const QFileInfo file(request.selectedFile.toLocalFile());
        folder = file.absolutePath();
        if (request.mode == FileRequest::Mode::Save)
            options.insert(QStringLiteral("current_name"), file.fileName());
    }
    if (!folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), portalPathBytes(folder));
    return options;
}

// Response code 0 means the user confirmed; other codes give none, even with URIs present. Only
// the first URI is used.
std::optional<QUrl> portalChoice(uint response, const QVariantMap& results)
{
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    if (response != 0 || uris.isEmpty())
        return std::nullopt;
    const QUrl url(uris.front());
    return url.isValid() ? std::optional(url) : std::nullopt;
}

// Adds the suffix only to a local file that has none: with "csv", "/data/report" becomes
// "/data/report.csv", while "/data/report.v2" stays, because "v2" counts as a suffix.
QUrl withDefaultSuffix(const QUrl& file, const QString& suffix)
{
    if (suffix.isEmpty() || !file.isLocalFile() || !QFileInfo(file.toLocalFile()).suffix().isEmpty())
        return file;
    return QUrl::fromLocalFile(file.toLocalFile() + QLatin1Char('.') + suffix);
}

std::unique_ptr<FileChooser> makePortalFileChooser(QDBusConnection bus)
{
    return std::make_unique<PortalFileChooser>(std::move(bus));
}

std::unique_ptr<FileChooser> makeWidgetFileChooser() { return std::make_unique<WidgetFileChooser>(); }

bool fileChooserPortalPresent(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(portalService))
        return true;
    // A portal that is not running but can be started by the bus counts as present, because the
    // first call to it starts it.
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(portalService);
}

std::unique_ptr<FileChooser> makeFileChooser(bool portalPresent, QDBusConnection bus)
{
    return portalPresent ? makePortalFileChooser(std::move(bus)) : makeWidgetFileChooser();
}

// The reference is valid until setDesktopFileChooser replaces the chooser.
FileChooser& desktopFileChooser()
{
    std::unique_ptr<FileChooser>& chooser = chosenChooser();
    if (!chooser) {
        // A program without widgets is a view test: it must not depend on the session's portal.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            chooser = makeWidgetFileChooser();
        } else {
            // The portal is looked for once; one that appears later is not noticed while this
            // chooser is kept.
            const QDBusConnection bus = QDBusConnection::sessionBus();
            chooser = makeFileChooser(fileChooserPortalPresent(bus), bus);
        }
    }
    return *chooser;
}

// Destroys the previous chooser. Passing null makes the next desktopFileChooser call decide
// afresh.
void setDesktopFileChooser(std::unique_ptr<FileChooser> chooser) { chosenChooser() = std::move(chooser); }

} // namespace pindrel::platform

#include "FileChooser.moc"
