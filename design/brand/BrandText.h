#pragma once
// What the brand images say to assistive technology.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class BrandText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString logoLabel READ logoLabel CONSTANT)
    Q_PROPERTY(QString markLabel READ markLabel CONSTANT)
public:
    using QObject::QObject;

    /// The product's full name, a spaced em dash and its tagline.
    static QString logoLabel() { return QStringLiteral("Pindrel-VORL \u2014 Compare. Reconcile. Sync."); }
    static QString markLabel() { return QStringLiteral("Pindrel"); }
};

} // namespace pindrel
