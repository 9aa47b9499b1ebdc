/*
 * Carries a file or folder choice from `open` to one `accepted` or `rejected`. `open` hands
 * `request()` to the platform's chooser, and both its answer and a choice settled by hand end in
 * `finish`, which stores the result before it signals.
 */
#include "design/kit/FileChooserDialog.h"

#include <QGuiApplication>

namespace pindrel {

void FileChooserDialog::setSelectedFile(const QUrl& file)
{
    if (selectedFile_ == file)
        return;
    selectedFile_ = file;
    emit selectedFileChanged();
}

void FileChooserDialog::setSelectedFolder(const QUrl& folder)
{
    if (selectedFolder_ == folder)
        return;
    selectedFolder_ = folder;
    emit selectedFolderChanged();
}

platform::FileRequest FileChooserDialog::request() const
{
    using Mode = platform::FileRequest::Mode;
    platform::FileRequest request;
    request.mode = fileMode_ == SaveFile ? Mode::Save : fileMode_ == Folder ? Mode::Folder : Mode::Open;
    request.title = title_;
    request.acceptLabel = acceptLabel_;
    request.nameFilters = nameFilters_;
    request.defaultSuffix = defaultSuffix_;
    request.selectedFile = fileMode_ == Folder ? QUrl() : selectedFile_;
    // An unset or non-local selected folder falls back to `currentFolder_`.
    request.currentFolder = fileMode_ == Folder && selectedFolder_.isLocalFile() ? selectedFolder_ : currentFolder_;
    return request;
}

void FileChooserDialog::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    emit visibleChanged();
}

void FileChooserDialog::open()
{
    if (visible_)
        return;
    setVisible(true);
    const quint64 opening = ++opening_;
    QWindow* parent = parentWindow_ ? parentWindow_.data() : QGuiApplication::focusWindow();
    QPointer<FileChooserDialog> self(this);
    // The answer may come after the dialog is gone or was settled by hand. If opening 1 is
    // rejected by hand and the dialog opened again as 2, the late answer to 1 no longer matches
    // and is dropped.
    platform::desktopFileChooser().choose(request(), parent, [self, opening](std::optional<QUrl> chosen) {
        if (self && self->visible_ && self->opening_ == opening)
            self->finish(std::move(chosen));
    });
}

void FileChooserDialog::accept()
{
    if (visible_)
        finish(fileMode_ == Folder ? selectedFolder_ : selectedFile_);
}

void FileChooserDialog::reject()
{
    if (visible_)
        finish(std::nullopt);
}

void FileChooserDialog::finish(std::optional<QUrl> chosen)
{
    // Cleared before the result is signalled, so a handler of `accepted` or `rejected` can call
    // `open` again.
    setVisible(false);
    if (!chosen) {
        emit rejected();
        return;
    }
    if (fileMode_ == Folder)
        setSelectedFolder(*chosen);
    else
        setSelectedFile(fileMode_ == SaveFile ? platform::withDefaultSuffix(*chosen, defaultSuffix_) : *chosen);
    emit accepted();
}

} // namespace pindrel
