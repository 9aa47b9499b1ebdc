# Fails when a source file includes a folder above its own in the layering:
#   platform  <-  records  <-  client  <-  design, features, app, menubar
#   records, platform  <-  engine
# and, inside the engine, when a folder includes one after it here (the engine's own files at its top,
# Engine.h and main.cpp, stand above them all):
#   sql  <-  catalogue  <-  state  <-  routing  <-  server  <-  runs  <-  exports  <-  schedules  <-  overview
#        <-  sim  <-  routes
# Run as: cmake -DROOT=<source tree> -P CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# What each folder may include besides itself.
set(allowed_platform "")
set(allowed_records "")
set(allowed_client records platform)
set(allowed_design records platform)
set(allowed_features records client design platform)
set(allowed_app records client design features platform)
set(allowed_menubar records client design platform)
set(allowed_engine records platform)
set(layers platform records client design features app menubar engine)

set(violations "")
foreach(layer ${layers})
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" folder "${line}")
      list(FIND layers ${folder} known)
      if(known EQUAL -1 OR folder STREQUAL layer)
        continue()
      endif()
      list(FIND allowed_${layer} ${folder} allowed)
      if(allowed EQUAL -1)
        file(RELATIVE_PATH where ${ROOT} ${source})
        string(STRIP "${line}" line)
        list(APPEND violations "${where} includes ${folder}/: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

set(engine_layers sql catalogue state routing server runs exports schedules overview sim routes)
foreach(layer ${engine_layers})
  list(FIND engine_layers ${layer} own)
  file(GLOB_RECURSE sources ${ROOT}/engine/${layer}/*.h ${ROOT}/engine/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"engine/([^\"/]+)/.*$" "\\1" folder "${line}")
      list(FIND engine_layers ${folder} other)
      if(other GREATER own)
        file(RELATIVE_PATH where ${ROOT} ${source})
        string(STRIP "${line}" line)
        list(APPEND violations "${where} includes engine/${folder}/: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that reach up the layering:\n  ${text}")
endif()
message(STATUS "Layering holds")
