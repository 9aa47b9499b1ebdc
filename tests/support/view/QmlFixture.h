#pragma once
// Loads views of the design module into an offscreen window and draws them.

#include "design/env/ThemeProvider.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

namespace pindrel::test {

/// Every warning Qt logs while one is alive.
class WarningRecorder {
public:
    WarningRecorder();
    ~WarningRecorder();
    QStringList warnings() const;
};

class QmlFixture {
public:
    QmlFixture();
    ~QmlFixture();

    QQmlEngine& engine() { return *engine_; }
    ThemeProvider& theme() { return *ThemeProvider::of(*engine_); }

    /// Builds `qml` (a document importing QtQuick and Pindrel.Design) as the window's content.
    QQuickItem* load(const QByteArray& qml, QSize size, const QVariantMap& properties = {});
    /// Draws the window as it stands.
    QImage grab();
    /// Lets queued work (bindings, layouts, posted replies) run, then draws the window.
    QImage settledGrab();
    /// Saves the window drawn light and dark (violet, aurora) as `<name>-light` and `<name>-dark`.
    void saveInBothLooks(const QString& name);
    QQuickWindow& window() { return *window_; }

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace pindrel::test
