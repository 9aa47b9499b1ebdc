#pragma once
// Shows a file selected in the desktop's file manager, never opening or running it: the file manager's
// own ShowItems over the session bus, else the folder that holds the file.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace pindrel::platform {

class FileReveal {
public:
    virtual ~FileReveal() = default;
    /// Asks for `path` (absolute) to be shown; returns at once. False when the path is not absolute.
    virtual bool reveal(const QString& path) = 0;
};

/// org.freedesktop.FileManager1 ShowItems; when no file manager answers, `openFolder` with the file's folder.
class FileManagerReveal : public QObject, public FileReveal {
    Q_OBJECT
public:
    using OpenFolder = std::function<void(const QString& folder)>;

    FileManagerReveal(QDBusConnection bus, OpenFolder openFolder, QObject* parent = nullptr);

    bool reveal(const QString& path) override;

private:
    QDBusConnection bus_;
    OpenFolder openFolder_;
};

} // namespace pindrel::platform
