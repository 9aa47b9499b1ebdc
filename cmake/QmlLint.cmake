# One ctest entry per QML module, qml_lint_<target>, running the QML linter over the module's QML and
# failing on any warning: a misspelt property of a typed model, an unqualified id or a missing import fails
# here instead of showing nothing at run time. It lints what the last build produced (type descriptions and
# resource lists), so build before testing, as with every other test.

# Qt 6.4 refuses to make a component written in a bound file (`pragma ComponentBehavior: Bound`) through a
# Loader, or as a list view's header or footer, and says so only at run time: a part made on demand lives in
# its own small file with a typed property for its owner and is loaded by address (StatusDot's halo in
# StatusDotHalo.qml is the shape), and a slot filled by the caller takes an item, not a component.

function(pindrel_qml_lint_tests)
  get_property(modules GLOBAL PROPERTY PINDREL_QML_MODULES)
  foreach(target ${modules})
    # The linter finds the module's own files through its resource lists, and every module under the
    # build's import root. The resource lists' property is the one Qt's own lint targets read.
    set(qrc $<TARGET_PROPERTY:${target},_qt_generated_qrc_files>)
    set(arguments ${CMAKE_BINARY_DIR}/qmllint/${target}.args)
    file(GENERATE OUTPUT ${arguments} CONTENT
      "-I\n${QT_QML_OUTPUT_DIRECTORY}\n$<$<BOOL:${qrc}>:--resource\n$<JOIN:${qrc},\n--resource\n>\n>$<JOIN:$<TARGET_PROPERTY:${target},QT_QML_LINT_FILES>,\n>\n")
    add_test(NAME qml_lint_${target}
      COMMAND ${CMAKE_COMMAND} -DQMLLINT=$<TARGET_FILE:Qt6::qmllint> -DARGUMENTS=${arguments}
              -DSOURCE_DIR=$<TARGET_PROPERTY:${target},SOURCE_DIR>
              -P ${PROJECT_SOURCE_DIR}/cmake/RunQmlLint.cmake)
    set_tests_properties(qml_lint_${target} PROPERTIES LABELS lint TIMEOUT 600)
  endforeach()
endfunction()
