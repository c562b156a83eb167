# The build tree mirrors the install layout, so everything runs from it without installing:
#   bin/                        host application and tests
#   lib/                        host core, device service and peer libraries
#   plugins/CallLogUIPlugin/    the plug-in, its Config.xml and images
#   translations/               compiled .qm files
set(DIALBRIDGE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(DIALBRIDGE_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(DIALBRIDGE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins/CallLogUIPlugin)
set(DIALBRIDGE_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${DIALBRIDGE_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${DIALBRIDGE_LIB_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${DIALBRIDGE_LIB_DIR})

# Installed: <prefix>/bin, <prefix>/lib, and the host's home <prefix>/lib/dialbridge holding
# plugins/ and translations/ (the host core finds it from its own location).
set(DIALBRIDGE_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/dialbridge)
set(DIALBRIDGE_INSTALL_PLUGIN_DIR ${DIALBRIDGE_INSTALL_HOME}/plugins/CallLogUIPlugin)
set(DIALBRIDGE_INSTALL_TRANSLATIONS_DIR ${DIALBRIDGE_INSTALL_HOME}/translations)

# Binaries find the project's libraries relative to themselves, built or installed.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
