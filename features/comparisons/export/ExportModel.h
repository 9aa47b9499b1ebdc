#pragma once
// The export sheet of one comparison: format, contents and folder, the engine's written files, and revealing
// them in the file manager. The engine writes the files; the application writes nothing.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/files/FileReveal.h"
#include "records/exports/ExportFormat.h"
#include "records/exports/ExportResult.h"
#include "features/runs/engine/GroupNotifier.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pindrel {

class ExportModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /// Setting it reads the engine's suggested folder once.
    Q_PROPERTY(QString runID READ runID WRITE setRunID NOTIFY runIDChanged)
    /// The format cards { title, detail, selected }.
    Q_PROPERTY(QVariantList formats READ formats NOTIFY formatChanged)
    Q_PROPERTY(int format READ formatIndex WRITE setFormatIndex NOTIFY formatChanged)
    Q_PROPERTY(bool includeRows READ includeRows WRITE setIncludeRows NOTIFY contentsChanged)
    Q_PROPERTY(QUrl directory READ directory WRITE setDirectory NOTIFY folderChanged)
    Q_PROPERTY(QString suggested READ suggestedText NOTIFY folderChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(bool folderPicked READ folderPicked NOTIFY folderChanged)
    /// Where the folder chooser starts: the suggestion, or its parent when it does not exist.
    Q_PROPERTY(QUrl chooserStart READ chooserStart NOTIFY folderChanged)
    Q_PROPERTY(QString formatWarning READ formatWarning NOTIFY formatChanged)
    Q_PROPERTY(QString contentsNote READ contentsNote NOTIFY contentsChanged)
    Q_PROPERTY(bool canExport READ canExport NOTIFY canExportChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)
    Q_PROPERTY(bool hasWritten READ hasWritten NOTIFY writtenChanged)
    /// The written files' names (last path component), in order.
    Q_PROPERTY(QStringList writtenNames READ writtenNames NOTIFY writtenChanged)
    Q_PROPERTY(QString writtenNote READ writtenNote NOTIFY writtenChanged)

public:
    explicit ExportModel(QObject* parent = nullptr);
    /// Shows a written file; the desktop's file manager by default.
    void setReveal(std::shared_ptr<platform::FileReveal> reveal) { reveal_ = std::move(reveal); }

    QString runID() const { return runID_; }
    void setRunID(const QString& runID);

    QVariantList formats() const;
    int formatIndex() const;
    void setFormatIndex(int index);
    ExportFormat format() const { return format_; }
    bool includeRows() const { return includeRows_; }
    void setIncludeRows(bool on);
    QUrl directory() const { return directory_; }
    void setDirectory(const QUrl& folder);
    QString suggestedText() const { return suggested_.value_or(QString()); }
    /// The picked folder, else the suggestion: where an export writes.
    std::optional<QString> chosenDirectory() const;
    QString folderText() const;
    bool folderPicked() const { return !directory_.isEmpty(); }
    QUrl chooserStart() const;
    QString formatWarning() const;
    QString contentsNote() const;
    bool canExport() const { return !busy_ && chosenDirectory().has_value(); }
    bool busy() const { return busy_; }
    QString problemText() const { return problem_.value_or(QString()); }
    bool hasWritten() const { return written_.has_value(); }
    const std::optional<ExportResult>& written() const { return written_; }
    QStringList writtenNames() const;
    QString writtenNote() const;

    /// Reads the engine's suggested folder.
    Q_INVOKABLE void loadSettings();
    Q_INVOKABLE void exportNow();
    /// Shows the written files in the file manager.
    Q_INVOKABLE void reveal();

signals:
    void runIDChanged();
    void formatChanged();
    /// Whether rows are written, and what that means for the chosen format.
    void contentsChanged();
    void folderChanged();
    /// Of the folder and of an export under way.
    void canExportChanged();
    void busyChanged();
    void problemChanged();
    void writtenChanged();

private:
    void engineReplaced() override { loadSettings(); }
    void projectReplaced() override { loadSettings(); }
    QString runID_;
    std::shared_ptr<platform::FileReveal> reveal_;
    ExportFormat format_ = ExportFormat::html;
    bool includeRows_ = true;
    QUrl directory_;
    std::optional<QString> suggested_;
    bool busy_ = false;
    std::optional<QString> problem_;
    std::optional<ExportResult> written_;
    GroupNotifier shown_{this, {&ExportModel::runIDChanged, &ExportModel::formatChanged, &ExportModel::contentsChanged,
                                &ExportModel::folderChanged, &ExportModel::canExportChanged, &ExportModel::busyChanged,
                                &ExportModel::problemChanged, &ExportModel::writtenChanged}};
    EngineJobs jobs_{this};
};

} // namespace pindrel
