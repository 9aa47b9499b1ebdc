# Runs the QML linter over one module's QML (a ctest entry; see QmlLint.cmake) and fails when it warns more
# often than the module is allowed to.
#   cmake -DQMLLINT=<program> -DARGUMENTS=<file, one argument a line> -DSOURCE_DIR=<dir> -DALLOWED=<n> -P RunQmlLint.cmake
file(STRINGS ${ARGUMENTS} arguments)
execute_process(COMMAND ${QMLLINT} ${arguments}
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
string(REGEX MATCHALL "(^|\n)Warning: " warnings "${output}")
list(LENGTH warnings count)
message("${output}")
if(count GREATER ALLOWED)
  message(FATAL_ERROR "qmllint: ${count} warnings, ${ALLOWED} allowed")
elseif(ALLOWED EQUAL 0 AND NOT result EQUAL 0)
  message(FATAL_ERROR "qmllint failed (${result}) without a warning")
elseif(count LESS ALLOWED)
  message("qmllint: ${count} warnings, fewer than the ${ALLOWED} allowed: lower the module's count in QmlLint.cmake")
endif()
