#include "design/behaviour/PlainToolTips.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace pindrel {

void makeSharedToolTipPlain(QQmlEngine& engine)
{
    // The attached `ToolTip.toolTip` is the engine's shared instance, made on first use.
    QQmlComponent probe(&engine);
    probe.setData("import QtQuick\nimport QtQuick.Controls\nItem { readonly property QtObject tip: ToolTip.toolTip }\n",
                  QUrl());
    const std::unique_ptr<QObject> item(probe.create());
    QObject* tip = item ? item->property("tip").value<QObject*>() : nullptr;
    if (QObject* text = tip ? tip->property("contentItem").value<QObject*>() : nullptr)
        text->setProperty("textFormat", int(Qt::PlainText));
}

} // namespace pindrel
