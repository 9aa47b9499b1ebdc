# Strict warnings for our own targets only (Qt's generated sources get the defaults).
function(pindrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                         -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(PINDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The QML compiler's generated sources shadow their own parameters: they alone hear no shadow warnings, in
# the module's own library and in the one that loads its compiled documents.
function(pindrel_quiet_qml_compiler target)
  set(quiet -Wno-shadow=local -Wno-shadow=compatible-local)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "/\\.rcc/qmlcache/")
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${quiet})
    endif()
  endforeach()
  if(TARGET ${target}_qmlcache)
    target_compile_options(${target}_qmlcache PRIVATE ${quiet})
  endif()
endfunction()
