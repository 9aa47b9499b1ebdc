#pragma once
// The open and save panels and folder choosers of the screens, shaped as Qt Quick's FileDialog and
// FolderDialog are used here (title, mode, filters, proposed file, `accepted`), but shown through the
// platform's file chooser: the desktop's own, else Qt's widget dialog.

#include "platform/files/FileChooser.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class FileChooserDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER title_ NOTIFY changed)
    Q_PROPERTY(FileMode fileMode MEMBER fileMode_ NOTIFY changed)
    Q_PROPERTY(QStringList nameFilters MEMBER nameFilters_ NOTIFY changed)
    Q_PROPERTY(QString defaultSuffix MEMBER defaultSuffix_ NOTIFY changed)
    Q_PROPERTY(QString acceptLabel MEMBER acceptLabel_ NOTIFY changed)
    Q_PROPERTY(QUrl selectedFile READ selectedFile WRITE setSelectedFile NOTIFY selectedFileChanged)
    Q_PROPERTY(QUrl currentFolder MEMBER currentFolder_ NOTIFY changed)
    Q_PROPERTY(QUrl selectedFolder READ selectedFolder WRITE setSelectedFolder NOTIFY selectedFolderChanged)
    Q_PROPERTY(QWindow* parentWindow MEMBER parentWindow_ NOTIFY changed)
    /// True from `open` until the choice is made or dropped.
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
public:
    enum FileMode { OpenFile, SaveFile, Folder };
    Q_ENUM(FileMode)

    using QObject::QObject;

    QUrl selectedFile() const { return selectedFile_; }
    void setSelectedFile(const QUrl& file);
    QUrl selectedFolder() const { return selectedFolder_; }
    void setSelectedFolder(const QUrl& folder);
    bool visible() const { return visible_; }

    /// What the platform's chooser is asked.
    platform::FileRequest request() const;

    /// Shows the chooser; a second call while one is up does nothing.
    Q_INVOKABLE void open();
    /// Settle the open chooser by hand, as FileDialog's own: with the selected file or folder, or none.
    Q_INVOKABLE void accept();
    Q_INVOKABLE void reject();

signals:
    void changed();
    void selectedFileChanged();
    void selectedFolderChanged();
    void visibleChanged();
    void accepted();
    void rejected();

private:
    void finish(std::optional<QUrl> chosen);
    void setVisible(bool visible);

    QString title_;
    FileMode fileMode_ = OpenFile;
    QStringList nameFilters_;
    QString defaultSuffix_;
    QString acceptLabel_;
    QUrl selectedFile_;
    QUrl currentFolder_;
    QUrl selectedFolder_;
    QPointer<QWindow> parentWindow_;
    bool visible_ = false;
    /// Counts the opens, so that an answer to an earlier one (settled by hand meanwhile) is dropped.
    quint64 opening_ = 0;
};

} // namespace pindrel
