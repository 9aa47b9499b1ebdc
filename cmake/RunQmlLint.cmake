# Runs the QML linter over one module's QML (a ctest entry; see QmlLint.cmake) and fails on any warning.
#   cmake -DQMLLINT=<program> -DARGUMENTS=<file, one argument a line> -DSOURCE_DIR=<dir> -P RunQmlLint.cmake
file(STRINGS ${ARGUMENTS} arguments)
execute_process(COMMAND ${QMLLINT} ${arguments}
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
string(REGEX MATCHALL "(^|\n)Warning: " warnings "${output}")
list(LENGTH warnings count)
message("${output}")
if(count GREATER 0)
  message(FATAL_ERROR "qmllint: ${count} warnings")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "qmllint failed (${result}) without a warning")
endif()
