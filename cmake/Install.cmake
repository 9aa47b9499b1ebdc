# `cmake --install` puts the bundle folder under the prefix (a user's own ~/.local unless told otherwise)
# and tells the desktop about it: a desktop entry named by the application id, its icon in the icon
# theme's folders and an AppStream metainfo file. Removal takes these same files away again.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Where cmake --install puts Pindrel" FORCE)
endif()

set(PINDREL_APP_ID org.pindrel.desktop)
install(DIRECTORY ${PINDREL_BUNDLE_DIR} DESTINATION lib/pindrel USE_SOURCE_PERMISSIONS)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${PINDREL_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${PINDREL_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${PINDREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${PINDREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The entry names the installed executable, so it is written at install time, when the prefix is known.
install(CODE "
  set(exec \"\${CMAKE_INSTALL_PREFIX}/lib/pindrel/Pindrel.app/Contents/MacOS/Pindrel\")
  string(REPLACE \"\\\\\" \"\\\\\\\\\" exec \"\${exec}\")
  string(REPLACE \"\\\"\" \"\\\\\\\"\" exec \"\${exec}\")
  file(MAKE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
  file(WRITE \"\${CMAKE_INSTALL_PREFIX}/share/applications/${PINDREL_APP_ID}.desktop\"
\"[Desktop Entry]
Type=Application
Name=Pindrel
Comment=Keep databases in sync with the Pindrel engine
Exec=\\\"\${exec}\\\"
Icon=${PINDREL_APP_ID}
Terminal=false
Categories=Development;Database;
StartupWMClass=Pindrel
\")
  message(STATUS \"Installing: \${CMAKE_INSTALL_PREFIX}/share/applications/${PINDREL_APP_ID}.desktop\")
")
