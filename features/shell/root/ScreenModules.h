#pragma once
// The QML modules the root view is built from, linked as static plugins. A program that loads the root
// view includes this header in exactly one of its source files.

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Pindrel_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ProjectsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_PlansPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_MappingPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_EndpointsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ExpressionsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ConnectionsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ShellPlugin)
