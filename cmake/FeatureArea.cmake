# One screen area of features/: the static library pindrel_<area>, which is also the QML module
# Pindrel.<Module>, built from every .cpp and .h below the area's folder and every qml/*.qml in it.
#   pindrel_feature_area(<area> <Module> LINK <libraries...> [IMPORTS <QML modules beyond the design module>])
function(pindrel_feature_area area module)
  cmake_parse_arguments(ARG "" "" "LINK;IMPORTS" ${ARGN})
  set(target pindrel_${area})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/qml/*.qml)

  add_library(${target} STATIC)
  foreach(file ${qml_files})
    get_filename_component(name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  qt_add_qml_module(${target}
    URI Pindrel.${module}
    VERSION 1.0
    RESOURCE_PREFIX /
    SOURCES ${sources}
    QML_FILES ${qml_files}
    DEPENDENCIES QtQuick Pindrel.Design ${ARG_IMPORTS}
  )
  set_property(GLOBAL APPEND PROPERTY PINDREL_QML_MODULES ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # The generated type registrations include each QML_ELEMENT header by its bare name.
  foreach(file ${sources})
    if(file MATCHES "\\.h$")
      get_filename_component(header_dir ${file} DIRECTORY)
      target_include_directories(${target} PRIVATE ${header_dir})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${ARG_LINK} Qt6::Quick)
  pindrel_warnings(${target})
  pindrel_quiet_qml_compiler(${target})
  # The shell links every area and imports its module, so a new area needs no edit outside its folder.
  if(NOT area STREQUAL "shell")
    set_property(GLOBAL APPEND PROPERTY PINDREL_FEATURE_AREAS ${area})
    set_property(GLOBAL APPEND PROPERTY PINDREL_FEATURE_MODULES ${module})
  endif()
endfunction()
