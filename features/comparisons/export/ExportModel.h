#pragma once
// The export sheet of one comparison: format, contents and folder, the engine's written files, and revealing
// them in the file manager. The engine writes the files; the application writes nothing.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/files/FileReveal.h"
#include "records/exports/ExportFormat.h"
#include "records/exports/ExportResult.h"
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
    Q_PROPERTY(QString runID READ runID WRITE setRunID NOTIFY changed)
    /// The format cards { title, detail, selected }.
    Q_PROPERTY(QVariantList formats READ formats NOTIFY changed)
    Q_PROPERTY(int format READ formatIndex WRITE setFormatIndex NOTIFY changed)
    Q_PROPERTY(bool includeRows READ includeRows WRITE setIncludeRows NOTIFY changed)
    Q_PROPERTY(QUrl directory READ directory WRITE setDirectory NOTIFY changed)
    Q_PROPERTY(QString suggested READ suggestedText NOTIFY changed)
    Q_PROPERTY(QString folderText READ folderText NOTIFY changed)
    Q_PROPERTY(bool folderPicked READ folderPicked NOTIFY changed)
    /// Where the folder chooser starts: the suggestion, or its parent when it does not exist.
    Q_PROPERTY(QUrl chooserStart READ chooserStart NOTIFY changed)
    Q_PROPERTY(QString formatWarning READ formatWarning NOTIFY changed)
    Q_PROPERTY(QString contentsNote READ contentsNote NOTIFY changed)
    Q_PROPERTY(bool canExport READ canExport NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString problem READ problemText NOTIFY changed)
    Q_PROPERTY(bool hasWritten READ hasWritten NOTIFY changed)
    /// The written files' names (last path component), in order.
    Q_PROPERTY(QStringList writtenNames READ writtenNames NOTIFY changed)
    Q_PROPERTY(QString writtenNote READ writtenNote NOTIFY changed)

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
    void changed();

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
    EngineJobs jobs_{this};
};

} // namespace pindrel
