#pragma once
// Open and save panels and folder choosers: the desktop's own file chooser through the file chooser
// portal when the session has one, else Qt's widget dialog (which itself uses the desktop's dialog when
// Qt's platform theme offers one). Never Qt Quick's bare fallback dialog.

#include <QDBusConnection>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace pindrel::platform {

struct FileRequest {
    enum class Mode { Open, Save, Folder };
    Mode mode = Mode::Open;
    QString title;
    /// Empty: the chooser's own ("Open", "Save").
    QString acceptLabel;
    /// Qt's form: "SQL script (*.sql)".
    QStringList nameFilters;
    /// Added to a saved name that has no suffix.
    QString defaultSuffix;
    /// The proposed file (save) as a local file URL; its folder is where the chooser starts.
    QUrl selectedFile;
    /// Where the chooser starts when no file is proposed.
    QUrl currentFolder;
};

class FileChooser {
public:
    /// The chosen place, or nothing when the user cancelled or the chooser failed.
    using Done = std::function<void(std::optional<QUrl>)>;
    virtual ~FileChooser() = default;
    /// Shows the chooser over `parent` (may be null) and returns at once; `done` runs once, on this thread.
    virtual void choose(const FileRequest& request, QWindow* parent, Done done) = 0;
};

/// One filter of the portal: its name and its glob patterns (kind 0).
struct PortalFilter {
    QString name;
    QList<QPair<uint, QString>> patterns;
};
/// "SQL script (*.sql *.ddl)" → {"SQL script", [(0, "*.sql"), (0, "*.ddl")]}; a filter without patterns
/// in parentheses names itself and matches "*".
PortalFilter portalFilter(const QString& nameFilter);
/// The options of the portal's OpenFile or SaveFile call for `request`.
QVariantMap portalOptions(const FileRequest& request, const QString& handleToken);
/// The place the portal's Response gives: the first of "uris" when `response` is 0 (success).
std::optional<QUrl> portalChoice(uint response, const QVariantMap& results);
/// A saved file's name with the default suffix added when it has none.
QUrl withDefaultSuffix(const QUrl& file, const QString& suffix);

/// The file chooser portal (org.freedesktop.portal.FileChooser) over `bus`.
std::unique_ptr<FileChooser> makePortalFileChooser(QDBusConnection bus);
/// Qt's widget dialog, QFileDialog. It needs a QApplication: without one nothing shows and `done` never
/// runs (a caller driven by hand, as in a view test, settles it itself).
std::unique_ptr<FileChooser> makeWidgetFileChooser();

/// Whether the session has the desktop portal (running or startable on demand).
bool fileChooserPortalPresent(const QDBusConnection& bus);
/// The portal when `portalPresent`, else the widget dialog.
std::unique_ptr<FileChooser> makeFileChooser(bool portalPresent, QDBusConnection bus);

/// The application's chooser, picked on first use from the session bus (the widget dialog in a program
/// without a QApplication, whatever the session offers). Tests may put a double in place.
FileChooser& desktopFileChooser();
void setDesktopFileChooser(std::unique_ptr<FileChooser> chooser);

} // namespace pindrel::platform
