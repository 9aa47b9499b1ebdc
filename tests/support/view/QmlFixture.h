#pragma once
// Loads views of the design module into an offscreen window and draws them.

#include "design/env/ThemeProvider.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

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
    /// Builds the screen page `page` of `module` ("Pindrel.Overview") as the root view does, handing it the
    /// engine, the project and the screen host, and shows the window.
    QQuickItem* loadPage(const QByteArray& module, const QByteArray& page, QSize size, QObject* engine,
                         const QString& project, QObject* host);
    /// Drops the loaded view, for a test whose view must go before an object it shows.
    void unload() { root_.reset(); }
    /// Draws the window as it stands.
    QImage grab();
    /// Lets queued work (bindings, layouts, posted replies) run, then draws the window.
    QImage settledGrab();
    /// Saves the window drawn light and dark (violet, aurora) as `<name>-light` and `<name>-dark`.
    void saveInBothLooks(const QString& name);
    QQuickWindow& window() { return *window_; }
    /// A real left click at the centre of `item`.
    void click(QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace pindrel::test
