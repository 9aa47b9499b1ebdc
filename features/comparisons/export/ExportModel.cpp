/*
 * Holds the choices for exporting one comparison run, then writes the export and keeps its outcome
 * for display. Setting the run loads a suggested folder in the background; a folder the user picks
 * takes precedence over it. exportNow() copies the current choices into a background job and
 * stores either the written files or a problem text when it ends. Changes to the shown state are
 * announced through shown_.
 */
#include "features/comparisons/export/ExportModel.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/exports/ExportRoutes.h"
#include "features/comparisons/text/ExportText.h"
#include "features/runs/files/DesktopReveal.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QVariantMap>

namespace pindrel {
namespace {

// Passes the length explicitly, because a string_view need not end in a null character.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

} // namespace

ExportModel::ExportModel(QObject* parent) : ScreenModel(parent), reveal_(desktopReveal()) {}

void ExportModel::setRunID(const QString& runID)
{
    if (runID_ == runID)
        return;
    // Stored before loadSettings(), which reads runID_ to build its request.
    runID_ = runID;
    shown_.notify();
    loadSettings();
}

void ExportModel::loadSettings()
{
    if (!client() || project().isEmpty() || runID_.isEmpty())
        return;
    jobs_.restart();
    // The job gets its own copies, so it does not read the model's fields while they may change.
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string runID = runID_.toStdString();
    jobs_.run([client, project, runID](std::stop_token stop) { return exportSettings(client, project, runID, stop); },
              [this](Outcome<ExportSettings> outcome) {
                  // Cleared first, so a failed load or one without a suggestion leaves no folder
                  // from an earlier run.
                  suggested_.reset();
                  if (outcome.ok() && outcome.value().suggested)
                      suggested_ = QString::fromStdString(*outcome.value().suggested);
                  shown_.notify();
              });
}

QVariantList ExportModel::formats() const
{
    QVariantList out;
    for (const ExportFormat f : kExportFormats)
        out << QVariantMap{{QStringLiteral("title"), text(title(f))},
                           {QStringLiteral("detail"), text(detail(f))},
                           {QStringLiteral("selected"), f == format_}};
    return out;
}

int ExportModel::formatIndex() const
{
    // The distance from the start is the index; a format missing from the list would give its
    // size, one past the last valid index.
    return static_cast<int>(std::find(kExportFormats.begin(), kExportFormats.end(), format_) - kExportFormats.begin());
}

void ExportModel::setFormatIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(kExportFormats.size()) || formatIndex() == index)
        return;
    format_ = kExportFormats[static_cast<std::size_t>(index)];
    shown_.notify();
}

void ExportModel::setIncludeRows(bool on)
{
    if (includeRows_ == on)
        return;
    includeRows_ = on;
    shown_.notify();
}

void ExportModel::setDirectory(const QUrl& folder)
{
    // An empty URL is ignored, so a folder already picked is not lost to it.
    if (folder.isEmpty() || directory_ == folder)
        return;
    directory_ = folder;
    shown_.notify();
}

std::optional<QString> ExportModel::chosenDirectory() const
{
    if (!directory_.isEmpty())
        return directory_.toLocalFile();
    // May be empty, and exportNow() then does nothing.
    return suggested_;
}

QString ExportModel::folderText() const
{
    if (!directory_.isEmpty())
        return directory_.toLocalFile();
    return suggested_.value_or(comparetext::noFolderChosen());
}

QUrl ExportModel::chooserStart() const
{
    if (!suggested_)
        return {};
    const QFileInfo info(*suggested_);
    // A suggested folder that does not exist yet opens its parent instead: a missing
    // "/data/exports" starts the chooser in "/data".
    return QUrl::fromLocalFile(info.exists() ? info.absoluteFilePath() : info.absolutePath());
}

QString ExportModel::formatWarning() const
{
    if (exact(format_))
        return {};
    return comparetext::formatWarning(format_);
}

QString ExportModel::contentsNote() const
{
    // The note applies only when rows are included and the format is spread over more than one
    // file.
    if (!includeRows_ || singleFile(format_))
        return {};
    return comparetext::contentsNote(format_);
}

QStringList ExportModel::writtenNames() const
{
    QStringList out;
    if (written_)
        for (const std::string& path : written_->files)
            out << QFileInfo(QString::fromStdString(path)).fileName();
    return out;
}

QString ExportModel::writtenNote() const
{
    return written_ && written_->note ? QString::fromStdString(*written_->note) : QString();
}

void ExportModel::exportNow()
{
    const auto folder = chosenDirectory();
    // busy_ stays true until the result arrives, so a second press cannot start a parallel export.
    if (!folder || busy_ || !client())
        return;
    busy_ = true;
    shown_.notify();
    // Copied now, so changing the format, rows or folder during the export affects only the next
    // one.
    const DaemonClient client = *this->client();
    const std::string runID = runID_.toStdString();
    const std::string project = this->project().toStdString();
    const std::string directory = folder->toStdString();
    const ExportFormat format = format_;
    const bool rows = includeRows_;
    // An export runs to its end; a sheet closed meanwhile just does not show it.
    runEngineWork(
        this, {},
        [client, runID, project, directory, format, rows](std::stop_token stop) {
            return exportComparison(client, runID, project, directory, format, rows, stop);
        },
        [this](Outcome<ExportResult> outcome) {
            if (outcome.ok()) {
                written_ = std::move(outcome.value());
                problem_.reset();
            } else {
                // written_ is left alone here, so reveal() still shows the files of the last
                // successful export.
                problem_ = errorMessageText(outcome.error());
            }
            busy_ = false;
            shown_.notify();
        });
}

void ExportModel::reveal()
{
    if (!written_ || !reveal_)
        return;
    // Full paths are needed here, unlike writtenNames(), which keeps only the file names.
    QStringList paths;
    for (const std::string& path : written_->files)
        paths << QString::fromStdString(path);
    reveal_->reveal(paths);
}

} // namespace pindrel
