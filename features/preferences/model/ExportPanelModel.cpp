/*
 * Holds the last known export settings and sends a new folder to the engine as a job. A success
 * stores the returned settings, then has the removal plan read again before the action finishes.
 */
#include "features/preferences/model/ExportPanelModel.h"

#include "client/exports/ExportRoutes.h"
#include "features/preferences/text/PanelText.h"
#include "features/preferences/text/PreferencesText.h"

namespace pindrel {

ExportPanelModel::ExportPanelModel(PanelHost& host, QObject* parent) : QObject(parent), host_(host) {}

QVariantMap ExportPanelModel::exportFacts() const { return exports_ ? preferencestext::exportPanelFacts(*exports_) : QVariantMap(); }

void ExportPanelModel::set(std::optional<ExportSettings> exports)
{
    if (exports_ == exports)
        return;
    exports_ = std::move(exports);
    emit exportsChanged();
}

void ExportPanelModel::setExportRoot(const QString& path)
{
    host_.begin();
    // The strings are copied before the job starts, so the work does not reach back into the host.
    jobs_.run([client = host_.client(), project = host_.project().toStdString(), root = path.toStdString()](std::stop_token stop) {
        return pindrel::setExportRoot(client, project, root, stop);
    }, [this, path](Outcome<ExportSettings> outcome) {
        // A failure leaves the known settings and the removal plan untouched, but still finishes
        // the action.
        if (!outcome.ok()) {
            host_.setError(preferencestext::failure(outcome.error()));
            host_.finish();
            return;
        }
        set(outcome.value());
        host_.setNote(preferencestext::exportFolderNote(path));
        host_.setError(std::nullopt);
        // The removal card names the export folder and keeps the data when it lies inside: it follows now.
        host_.readPlan([this] { host_.finish(); });
    });
}

} // namespace pindrel
