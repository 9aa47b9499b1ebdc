#pragma once
// The exports panel: the active project's export settings as last read, and the choice of the folder.

#include "client/core/EngineWork.h"
#include "features/preferences/model/PanelHost.h"
#include "records/exports/ExportSettings.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class ExportPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreferencesModel")
    /// The export panel's facts; empty while the settings are not known.
    Q_PROPERTY(QVariantMap exportFacts READ exportFacts NOTIFY exportsChanged)
    /// The settings have been read.
    Q_PROPERTY(bool known READ known NOTIFY exportsChanged)

public:
    ExportPanelModel(PanelHost& host, QObject* parent);

    const std::optional<ExportSettings>& exports() const { return exports_; }
    QVariantMap exportFacts() const;
    bool known() const { return exports_.has_value(); }
    void set(std::optional<ExportSettings> exports);

    /// Sets the export folder ("" for the default); once the engine took it, the removal plan is made again
    /// for it. Ends with the page's `actionFinished`.
    Q_INVOKABLE void setExportRoot(const QString& path);
    /// The folder chooser's answer: its local path, without percent escapes.
    Q_INVOKABLE void setExportFolder(const QUrl& folder) { setExportRoot(folder.toLocalFile()); }

signals:
    void exportsChanged();

private:
    PanelHost& host_;
    std::optional<ExportSettings> exports_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
