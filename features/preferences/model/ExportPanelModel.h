#pragma once
// The exports panel's state: the active project's export settings as last read.

#include "records/exports/ExportSettings.h"

#include <QObject>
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
    using QObject::QObject;

    const std::optional<ExportSettings>& exports() const { return exports_; }
    QVariantMap exportFacts() const;
    bool known() const { return exports_.has_value(); }
    void set(std::optional<ExportSettings> exports);

signals:
    void exportsChanged();

private:
    std::optional<ExportSettings> exports_;
};

} // namespace pindrel
