#pragma once
// What a text field shows when it is drawn as a static imitation of itself.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// The prompt while `text` is empty; otherwise the text, or one bullet per character when the field is secure.
QString imitationText(const QString& text, const QString& prompt, bool secure);

class FieldText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString imitation(const QString& text, const QString& prompt, bool secure) const
    {
        return imitationText(text, prompt, secure);
    }
    /// The prompt shows (in the faint colour) exactly while the text is empty.
    Q_INVOKABLE bool showsPrompt(const QString& text) const { return text.isEmpty(); }
    /// The name a screen reader gives a field: its own name, else the prompt.
    Q_INVOKABLE QString accessibleName(const QString& name, const QString& prompt) const
    {
        return name.isEmpty() ? prompt : name;
    }
};

} // namespace pindrel
