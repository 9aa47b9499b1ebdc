#include "tests/support/view/QmlFixture.h"

#include "tests/support/view/ViewTesting.h"

#include <QCoreApplication>

#include <QMutex>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

QMutex mutex;
QStringList recorded;
QtMessageHandler previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker lock(&mutex);
        recorded << message;
    }
    if (previous)
        previous(type, context, message);
}

} // namespace

WarningRecorder::WarningRecorder()
{
    QMutexLocker lock(&mutex);
    recorded.clear();
    previous = qInstallMessageHandler(record);
}

WarningRecorder::~WarningRecorder() { qInstallMessageHandler(previous); }

QStringList WarningRecorder::warnings() const
{
    QMutexLocker lock(&mutex);
    return recorded;
}

QmlFixture::QmlFixture() : engine_(std::make_unique<QQmlEngine>()), window_(std::make_unique<QQuickWindow>())
{
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // The module registers its types on first import; the theme singleton is reached only after it.
    QQmlComponent importer(engine_.get());
    importer.setData("import QtQml\nimport Pindrel.Design\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject>(importer.create());
    window_->setColor(Qt::black);
}

QmlFixture::~QmlFixture()
{
    root_.reset();
    window_.reset();
    engine_.reset();
}

QQuickItem* QmlFixture::load(const QByteArray& qml, QSize size, const QVariantMap& properties)
{
    root_.reset();
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/View.qml")));
    // Creating a component that did not compile can crash Qt 6.4: its errors are the failure.
    if (component.isError()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(object.release());
    root_.reset(item);
    item->setParentItem(window_->contentItem());
    window_->resize(size);
    item->setSize(QSizeF(size));
    return item;
}

QQuickItem* QmlFixture::loadPage(const QByteArray& module, const QByteArray& page, QSize size, QObject* engine,
                                 const QString& project, QObject* host)
{
    QQuickItem* item = load("import QtQuick\nimport " + module + "\n" + page + " {}\n", size,
                            {{"engine", QVariant::fromValue(engine)},
                             {"project", project},
                             {"host", QVariant::fromValue(host)}});
    window_->show();
    return item;
}

QImage QmlFixture::grab()
{
    // The software renderer draws a layer (a disabled primary button's, for one) from the frame before:
    // one frame first, so that the picture is the window as it stands.
    window_->grabWindow();
    return window_->grabWindow();
}

QImage QmlFixture::settledGrab()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return grab();
}

void QmlFixture::saveInBothLooks(const QString& name)
{
    for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
        theme().setSelection({Accent::violet, look, Ambience::aurora});
        saveRender(settledGrab(), QStringLiteral("%1-%2").arg(name, rawValue(look)));
    }
}

} // namespace pindrel::test
