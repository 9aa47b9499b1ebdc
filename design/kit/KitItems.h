#pragma once
// Qt Quick's own item types (Text, Rectangle) are private API in C++: the kit's C++ pieces make them from
// small components compiled once per engine and write their properties through meta-properties looked up
// once per type.

#include <QByteArray>
#include <QMetaProperty>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <functional>
#include <type_traits>

class QObject;
class QQmlEngine;

namespace pindrel {

/// Gives a kit item made in C++ the engine's root context and its parent, and starts its making.
void startKitObject(QQmlEngine& engine, QQuickItem& parent, QQuickItem& item);

/// A child of `parent` made from the QML document `qml` (compiled on first use in `engine`); `fill` writes
/// its properties before it completes, so that it lays itself out once. Null when it cannot be made.
QQuickItem* makeKitItem(QQmlEngine& engine, const QByteArray& qml, QQuickItem& parent,
                        const std::function<void(QQuickItem&)>& fill);

/// A Text child of `parent` made from Qt Quick's own Text type rather than from a document: no compiled
/// component to run and no context of its own for each one, which lists repeating a glyph on every row pay
/// for. It lives in `engine`'s root context; `fill` writes its properties (all of them: it starts as a bare
/// Text) before it completes. Null when Qt Quick's Text type cannot be made.
QQuickItem* makeKitText(QQmlEngine& engine, QQuickItem& parent, const std::function<void(QQuickItem&)>& fill);

/// A child of `parent` of one of Qt Quick's own item classes (`className`, such as QQuickCheckBox) that the
/// QML module `module` registers, made from its type as `makeKitText` makes a Text. Null when the module
/// registers no item type of that class.
QQuickItem* makeQuickItem(QQmlEngine& engine, const char* module, const char* className, QQuickItem& parent,
                          const std::function<void(QQuickItem&)>& fill);

/// A child of `parent` of the kit's own C++ item type `T`, made directly rather than from a QML document: it
/// lives in `engine`'s root context, as a document's item would, and `fill` writes its properties before it
/// completes.
template <typename T>
T* makeKitObject(QQmlEngine& engine, QQuickItem& parent, const std::function<void(T&)>& fill)
{
    auto* item = new T;
    startKitObject(engine, parent, *item);
    fill(*item);
    static_cast<QQmlParserStatus*>(item)->componentComplete();
    return item;
}

/// The named property of `object`'s type, looked up once per type and name.
QMetaProperty kitProperty(const QObject& object, const char* name);
/// Writes the named property of `object`; nothing when `object` is null.
void writeKitProperty(QObject* object, const char* name, const QVariant& value);

/// Hands `value` to the named property's setter as it is, as QML's own bindings do, with no variant made
/// and none converted: for parts that rows make by the hundred. `T` is the property's own type, or int for
/// an enumeration.
template <typename T>
void setKitProperty(QObject& object, const char* name, const T& value)
{
    const QMetaProperty property = kitProperty(object, name);
    Q_ASSERT(property.metaType() == QMetaType::fromType<T>() || (property.isEnumType() && std::is_same_v<T, int>));
    int status = -1;
    int flags = 0;
    void* argv[] = {const_cast<T*>(&value), nullptr, &status, &flags};
    QMetaObject::metacall(&object, QMetaObject::WriteProperty, property.propertyIndex(), argv);
}

/// The kit's lines of plain text: `plain` is centred vertically and never wrapped; `elided` is cut at its end
/// where it does not fit (a row's second line under its name).
enum class TextLine { plain, elided };

/// Gives `text` the look of `line`.
void styleTextLine(QQuickItem& text, TextLine line);

/// A Text child of `parent` in the look of `line`, made as `makeKitText` makes one: rows make these by the
/// hundred. `fill` writes the rest of its properties before it completes.
QQuickItem* makeTextLine(QQmlEngine& engine, TextLine line, QQuickItem& parent,
                         const std::function<void(QQuickItem&)>& fill);

/// The engine's shared tool tip, attached to an item laid over a part so that it shows where the part's own
/// would; `show(text)` after the usual delay and `hide()`.
extern const QByteArray toolTipAnchor;

} // namespace pindrel
