# Strict warnings for our own targets only (Qt's generated sources get the defaults).
function(pindrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                         -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(PINDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
