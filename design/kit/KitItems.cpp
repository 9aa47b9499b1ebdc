/*
 * Makes Qt Quick items from C++ in two ways: from a small QML document compiled once per engine,
 * or straight from the item type that Qt Quick registers. Both follow the order the QML engine
 * uses: the item gets its context and parents, the caller's fill writes its properties, and then
 * it completes. Properties are reached by name through a cache of meta-properties. The caches are
 * plain statics without a lock, so calls belong on one thread.
 */
#include "design/kit/KitItems.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <map>
#include <utility>

namespace pindrel {

const QByteArray toolTipAnchor = "import QtQuick\nimport QtQuick.Controls\n"
                                 "Item {\n"
                                 "    function show(text: string) { ToolTip.delay = 600; ToolTip.show(text) }\n"
                                 "    function hide() { ToolTip.hide() }\n"
                                 "}\n";

namespace {

// A document that fails to compile stays cached as well, so later calls give null again without
// another try.
QQmlComponent* componentFor(QQmlEngine& engine, const QByteArray& qml)
{
    // Owned by the engine; an engine made later at the same address finds the pointer cleared.
    static std::map<std::pair<QQmlEngine*, QByteArray>, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent>& component = components[{&engine, qml}];
    if (!component) {
        component = new QQmlComponent(&engine, &engine);
        component->setData(qml, QUrl(QStringLiteral("qrc:/pindrel/kit/item-%1.qml").arg(qHash(qml), 0, 16)));
    }
    return component->isReady() ? component.data() : nullptr;
}

/// The type QML registers for Qt Quick's class `className`; known once a document of the engine has imported
/// `module`.
QMetaType quickItemType(QQmlEngine& engine, const char* module, const char* className)
{
    // Keyed by the name as written: callers pass literals, and rows make these by the hundred.
    static std::map<const char*, QMetaType, decltype([](const char* a, const char* b) { return qstrcmp(a, b) < 0; })>
        types;
    QMetaType& type = types[className];
    if (!type.isValid()) {
        // Compiled for its import alone, which registers the module's types; the component itself
        // is not used. While the type is not found its entry stays invalid, and the next call
        // tries again.
        componentFor(engine, QByteArray("import QtQml\nimport ") + module + "\nQtObject {}\n");
        // The lookup goes by the pointer type's name, and the class's own type, the one that can
        // be created, comes from its meta-object.
        const QMetaObject* made = QMetaType::fromName(QByteArray(className) + '*').metaObject();
        if (made && made->inherits(&QQuickItem::staticMetaObject))
            type = made->metaType();
    }
    return type;
}

} // namespace

QQuickItem* makeQuickItem(QQmlEngine& engine, const char* module, const char* className, QQuickItem& parent,
                          const std::function<void(QQuickItem&)>& fill)
{
    const QMetaType type = quickItemType(engine, module, className);
    void* made = type.isValid() ? type.create() : nullptr;
    // QObject is the type's first base, as the QML engine takes it when it makes one.
    auto* item = qobject_cast<QQuickItem*>(static_cast<QObject*>(made));
    if (!item) {
        // Made, but not usable as an item: it goes back through the type that created it.
        if (made)
            type.destroy(made);
        return nullptr;
    }
    startKitObject(engine, parent, *item);
    fill(*item);
    static_cast<QQmlParserStatus*>(item)->componentComplete();
    return item;
}

QQuickItem* makeKitText(QQmlEngine& engine, QQuickItem& parent, const std::function<void(QQuickItem&)>& fill)
{
    return makeQuickItem(engine, "QtQuick", "QQuickText", parent, fill);
}

QQuickItem* makeTextLine(QQmlEngine& engine, TextLine line, QQuickItem& parent,
                         const std::function<void(QQuickItem&)>& fill)
{
    return makeKitText(engine, parent, [&](QQuickItem& text) {
        // Styled first, so that fill can override any part of the look.
        styleTextLine(text, line);
        fill(text);
    });
}

void styleTextLine(QQuickItem& text, TextLine line)
{
    // Markup in a name or title is shown as written rather than interpreted.
    setKitProperty(text, "textFormat", int(Qt::PlainText));
    if (line == TextLine::plain) {
        setKitProperty(text, "verticalAlignment", int(Qt::AlignVCenter));
    } else {
        setKitProperty(text, "elide", int(Qt::ElideRight));
        setKitProperty(text, "maximumLineCount", 1);
    }
}

QQuickItem* makeKitItem(QQmlEngine& engine, const QByteArray& qml, QQuickItem& parent,
                        const std::function<void(QQuickItem&)>& fill)
{
    QQmlComponent* component = componentFor(engine, qml);
    if (!component)
        return nullptr;
    QObject* object = component->beginCreate(engine.rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // A creation that was begun has to be completed, even for an object about to be deleted.
        if (object)
            component->completeCreate();
        delete object;
        return nullptr;
    }
    // The two parents do different work: the QObject parent owns and deletes the item, the parent
    // item places it in the scene.
    item->setParent(&parent);
    item->setParentItem(&parent);
    fill(*item);
    component->completeCreate();
    return item;
}

void startKitObject(QQmlEngine& engine, QQuickItem& parent, QQuickItem& item)
{
    QQmlEngine::setContextForObject(&item, engine.rootContext());
    item.setParent(&parent);
    item.setParentItem(&parent);
    // Opens the making that componentComplete() closes; the caller has to fill the item and then
    // complete it.
    static_cast<QQmlParserStatus&>(item).classBegin();
}

QMetaProperty kitProperty(const QObject& object, const char* name)
{
    // Keyed by the name's address, not its text, so names should be literals: a buffer reused for
    // another name would find the earlier property. Equal literals at two addresses just take two
    // entries.
    static QHash<std::pair<const QMetaObject*, const char*>, QMetaProperty> cache;
    const QMetaObject* type = object.metaObject();
    const std::pair key{type, name};
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, type->property(type->indexOfProperty(name)));
    // An unknown name gives an invalid property, which is cached too; writing through it does
    // nothing.
    return *found;
}

void writeKitProperty(QObject* object, const char* name, const QVariant& value)
{
    if (object)
        kitProperty(*object, name).write(object, value);
}

} // namespace pindrel
