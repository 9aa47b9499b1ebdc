# Fails when a source file includes a folder above its own in the layering:
#   platform  <-  records  <-  client  <-  design, features, app, menubar
#   records, platform  <-  engine
# and, inside the engine and the design system, when a folder includes one after it here (the top folder's own
# files, such as the engine's Engine.h and main.cpp, stand above them all):
#   engine: sql  <-  catalogue  <-  state  <-  routing  <-  server  <-  runs  <-  exports  <-  schedules
#           <-  overview  <-  sim  <-  routes
#   design: theme  <-  icons  <-  format  <-  brand  <-  ambient  <-  behaviour  <-  env  <-  material  <-  kit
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

# Appends to `violations` each include of a folder of `top` that stands after the including folder in the
# list that follows.
function(check_order top)
  set(order ${ARGN})
  set(found "")
  foreach(layer ${order})
    list(FIND order ${layer} own)
    file(GLOB_RECURSE sources ${ROOT}/${top}/${layer}/*.h ${ROOT}/${top}/${layer}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"${top}/[^\"/]+/")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"${top}/([^\"/]+)/.*$" "\\1" folder "${line}")
        list(FIND order ${folder} other)
        if(other GREATER own)
          file(RELATIVE_PATH where ${ROOT} ${source})
          string(STRIP "${line}" line)
          list(APPEND found "${where} includes ${top}/${folder}/: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(violations ${violations} ${found} PARENT_SCOPE)
endfunction()

check_order(engine sql catalogue state routing server runs exports schedules overview sim routes)
check_order(design theme icons format brand ambient behaviour env material kit)

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that reach up the layering:\n  ${text}")
endif()
message(STATUS "Layering holds")
