# The build lays out a literal application bundle so that the bundle lookups work unchanged.
set(PINDREL_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Pindrel.app)
set(PINDREL_BUNDLE_MACOS ${PINDREL_BUNDLE_DIR}/Contents/MacOS)
set(PINDREL_BUNDLE_ENGINE_DIR ${PINDREL_BUNDLE_DIR}/Contents/Library/LaunchServices)
set(PINDREL_BUNDLE_MENUBAR_DIR ${PINDREL_BUNDLE_DIR}/Contents/Library/LoginItems/PindrelMenuBar.app/Contents/MacOS)
file(MAKE_DIRECTORY ${PINDREL_BUNDLE_MACOS} ${PINDREL_BUNDLE_ENGINE_DIR} ${PINDREL_BUNDLE_MENUBAR_DIR})

# Until the stand-in engine is part of the tree, a placeholder stands at the shipped engine's place: it
# answers --version and otherwise says why it cannot run, as the engine does when it cannot start.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/engine/CMakeLists.txt)
  file(WRITE ${PINDREL_BUNDLE_ENGINE_DIR}/pindreld
       "#!/bin/sh\n"
       "if [ \"$1\" = --version ]; then echo '${PROJECT_VERSION}'; exit 0; fi\n"
       "echo 'pindreld: the stand-in engine is not part of this build' >&2\n"
       "exit 1\n")
  file(CHMOD ${PINDREL_BUNDLE_ENGINE_DIR}/pindreld
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)
