# Every QML module's output folder follows its URI below one import root of the build folder
# (qml/Pindrel/<Module>), as Qt's tooling expects: qmllint then finds each module and every module it
# imports there. The programs themselves load the modules from their resources.
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)
# Every module the QML linter checks as a test (see QmlLint.cmake); each qt_add_qml_module call adds its target.
set_property(GLOBAL PROPERTY PINDREL_QML_MODULES)
