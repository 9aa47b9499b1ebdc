# One ctest entry per QML module, qml_lint_<target>, running the QML linter over the module's QML and
# failing on any warning: a misspelt property of a typed model, an unqualified id or a missing import fails
# here instead of showing nothing at run time. It lints what the last build produced (type descriptions and
# resource lists), so build before testing, as with every other test.

# Modules that still warn until pending work lands, with the most warnings each may give (never more).
# Remove a module from here once it lints clean. Parts made on demand by a Loader (the design kit's halo and
# symbol, rows' tool tips and actions) reach their owner by id, and Qt 6.4 refuses to make such a part when its
# file is bound (`pragma ComponentBehavior: Bound`), so those files keep their unqualified lookups for now.
set(PINDREL_QML_LINT_NOT_YET_CLEAN
  pindrel_app=5
  pindrel_design=6
  pindrel_changecapture=14
  pindrel_comparisons=61
  pindrel_connections=28
  pindrel_endpoints=8
  pindrel_mapping=1
  pindrel_notifications=10
  pindrel_overview=4
  pindrel_preferences=22
  pindrel_reconciliations=21
  pindrel_schedules=23
  pindrel_shell=20
  pindrel_snapshots=40
)

function(pindrel_qml_lint_tests)
  get_property(modules GLOBAL PROPERTY PINDREL_QML_MODULES)
  foreach(target ${modules})
    set(allowed 0)
    foreach(entry ${PINDREL_QML_LINT_NOT_YET_CLEAN})
      if(entry MATCHES "^${target}=([0-9]+)$")
        set(allowed ${CMAKE_MATCH_1})
      endif()
    endforeach()
    # The linter finds the module's own files through its resource lists, and every module under the
    # build's import root. The resource lists' property is the one Qt's own lint targets read.
    set(qrc $<TARGET_PROPERTY:${target},_qt_generated_qrc_files>)
    set(arguments ${CMAKE_BINARY_DIR}/qmllint/${target}.args)
    file(GENERATE OUTPUT ${arguments} CONTENT
      "-I\n${QT_QML_OUTPUT_DIRECTORY}\n$<$<BOOL:${qrc}>:--resource\n$<JOIN:${qrc},\n--resource\n>\n>$<JOIN:$<TARGET_PROPERTY:${target},QT_QML_LINT_FILES>,\n>\n")
    add_test(NAME qml_lint_${target}
      COMMAND ${CMAKE_COMMAND} -DQMLLINT=$<TARGET_FILE:Qt6::qmllint> -DARGUMENTS=${arguments}
              -DSOURCE_DIR=$<TARGET_PROPERTY:${target},SOURCE_DIR> -DALLOWED=${allowed}
              -P ${PROJECT_SOURCE_DIR}/cmake/RunQmlLint.cmake)
    set_tests_properties(qml_lint_${target} PROPERTIES LABELS lint TIMEOUT 600)
  endforeach()
endfunction()
