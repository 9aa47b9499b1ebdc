#pragma once
// The Appearance screen's choices and the user's look they edit: clicking a card writes a new selection
// with that one value changed, and the stored look re-themes the window.

#include "design/env/ThemeSettings.h"
#include "design/theme/ThemeSelection.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class AppearanceChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root builds it around the stored look.")
    /// Each a list of {value, title, subtitle, tint}, in the order the enumerations list their cases.
    Q_PROPERTY(QVariantList accents READ accents CONSTANT)
    Q_PROPERTY(QVariantList appearances READ appearances CONSTANT)
    Q_PROPERTY(QVariantList ambiences READ ambiences CONSTANT)
    /// Raw values of the current selection.
    Q_PROPERTY(QString accent READ accent NOTIFY selectionChanged)
    Q_PROPERTY(QString appearance READ appearance NOTIFY selectionChanged)
    Q_PROPERTY(QString ambience READ ambience NOTIFY selectionChanged)
public:
    /// `settings` must outlive this object.
    explicit AppearanceChoices(ThemeSettings& settings, QObject* parent = nullptr);

    static QVariantList accents();
    static QVariantList appearances();
    static QVariantList ambiences();

    ThemeSelection selection() const { return settings_.selection(); }
    QString accent() const;
    QString appearance() const;
    QString ambience() const;

    /// Each writes the current selection with one value replaced; an unknown raw value changes nothing.
    Q_INVOKABLE void chooseAccent(const QString& value);
    Q_INVOKABLE void chooseAppearance(const QString& value);
    Q_INVOKABLE void chooseAmbience(const QString& value);

signals:
    void selectionChanged();

private:
    ThemeSettings& settings_;
};

} // namespace pindrel
