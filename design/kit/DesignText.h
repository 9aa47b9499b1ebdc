#pragma once
// The texts and choices of the shared views, kept here so that tests reach them.

#include "design/theme/StatusRole.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

/// What the endpoint card's pill shows.
struct EndpointPill {
    QString title;
    StatusRole role;
    QString symbol;
};
EndpointPill endpointPill(bool isConnected);

class DesignText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString swapHelp READ swapHelp CONSTANT)
    Q_PROPERTY(QString bullet READ bullet CONSTANT)
    Q_PROPERTY(QString endpointSymbol READ endpointSymbol CONSTANT)
public:
    using QObject::QObject;

    static QString swapHelp() { return QStringLiteral("Swap source and target"); }
    static QString bullet() { return QStringLiteral("\u2022"); }
    static QString endpointSymbol() { return QStringLiteral("cylinder.split.1x2"); }

    Q_INVOKABLE QString endpointPillTitle(bool isConnected) const { return endpointPill(isConnected).title; }
    Q_INVOKABLE QString endpointPillSymbol(bool isConnected) const { return endpointPill(isConnected).symbol; }
    Q_INVOKABLE pindrel::StatusRoles::StatusRole endpointPillRole(bool isConnected) const
    {
        return endpointPill(isConnected).role;
    }
    /// A latency line is shown whenever a text is given, an empty one included.
    Q_INVOKABLE bool showsLatency(const QVariant& latency) const { return latency.isValid() && !latency.isNull(); }
};

} // namespace pindrel
