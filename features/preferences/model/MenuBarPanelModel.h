#pragma once
// The system tray panel: whether the tray item shows and whether it is installed, and bringing it back.

#include "client/core/EngineWork.h"
#include "features/preferences/model/PanelHost.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class MenuBarPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by PreferencesModel")
    Q_PROPERTY(bool showing READ showing NOTIFY menuBarChanged)
    Q_PROPERTY(bool installed READ installed NOTIFY menuBarChanged)
    Q_PROPERTY(QString status READ status NOTIFY menuBarChanged)
    Q_PROPERTY(QString line READ line NOTIFY menuBarChanged)
    Q_PROPERTY(QString help READ help NOTIFY menuBarChanged)

public:
    MenuBarPanelModel(PanelHost& host, QObject* parent);

    bool showing() const { return showing_; }
    bool installed() const { return installed_; }
    QString status() const;
    QString line() const;
    QString help() const;
    void set(bool showing, bool installed);

    /// Starts the tray item; ends with the page's `actionFinished`.
    Q_INVOKABLE void showMenuBarItem();

signals:
    void menuBarChanged();

private:
    PanelHost& host_;
    bool showing_ = false;
    bool installed_ = false;
    EngineJobs jobs_{this};
};

} // namespace pindrel
