#pragma once
// Shows files selected in the desktop's file manager, never opening or running them: the file manager's
// own ShowItems over the session bus, else the folder that holds the first file.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace pindrel::platform {

class FileReveal {
public:
    virtual ~FileReveal() = default;
    /// Asks for `paths` (absolute) to be shown; returns at once. False when none is given or one is not
    /// absolute: then nothing is asked.
    virtual bool reveal(const QStringList& paths) = 0;
};

/// org.freedesktop.FileManager1 ShowItems; when no file manager answers, `openFolder` with the first file's
/// folder. Lives on the thread whose event loop answers it.
class FileManagerReveal : public QObject, public FileReveal {
    Q_OBJECT
public:
    using OpenFolder = std::function<void(const QString& folder)>;

    FileManagerReveal(QDBusConnection bus, OpenFolder openFolder, QObject* parent = nullptr);

    bool reveal(const QStringList& paths) override;

private:
    QDBusConnection bus_;
    OpenFolder openFolder_;
};

} // namespace pindrel::platform
