# The build lays out a literal application bundle so that the bundle lookups work unchanged.
set(PINDREL_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Pindrel.app)
set(PINDREL_BUNDLE_MACOS ${PINDREL_BUNDLE_DIR}/Contents/MacOS)
set(PINDREL_BUNDLE_ENGINE_DIR ${PINDREL_BUNDLE_DIR}/Contents/Library/LaunchServices)
set(PINDREL_BUNDLE_MENUBAR_DIR ${PINDREL_BUNDLE_DIR}/Contents/Library/LoginItems/PindrelMenuBar.app/Contents/MacOS)
file(MAKE_DIRECTORY ${PINDREL_BUNDLE_MACOS} ${PINDREL_BUNDLE_ENGINE_DIR} ${PINDREL_BUNDLE_MENUBAR_DIR})
