# The build tree mirrors the install layout, so everything runs from it without installing:
#   bin/                        host application and tests
#   lib/                        host core, device service and peer libraries
#   plugins/CallLogUIPlugin/    the plug-in, its Config.xml and images
#   translations/               compiled .qm files
#   share/                      desktop entry, metainfo, icons and manual page
set(DIALBRIDGE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(DIALBRIDGE_LIB_DIR ${CMAKE_BINARY_DIR}/lib)
set(DIALBRIDGE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins/CallLogUIPlugin)
set(DIALBRIDGE_TRANSLATIONS_DIR ${CMAKE_BINARY_DIR}/translations)
set(DIALBRIDGE_SHARE_DIR ${CMAKE_BINARY_DIR}/share)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${DIALBRIDGE_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${DIALBRIDGE_LIB_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${DIALBRIDGE_LIB_DIR})

# Installed, the host's home <prefix>/<libdir>/dialbridge (dialbridge-qt5 for the Qt 5 build)
# is laid out as the build tree is:
# lib/ with the project's own libraries (private to it: they are not on the linker's search
# path and carry no version), plugins/ and translations/. The host core finds the home as the
# parent of the folder it was loaded from.
set(DIALBRIDGE_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/dialbridge${DIALBRIDGE_QT_SUFFIX})
set(DIALBRIDGE_INSTALL_LIB_DIR ${DIALBRIDGE_INSTALL_HOME}/lib)
set(DIALBRIDGE_INSTALL_PLUGIN_DIR ${DIALBRIDGE_INSTALL_HOME}/plugins/CallLogUIPlugin)
set(DIALBRIDGE_INSTALL_TRANSLATIONS_DIR ${DIALBRIDGE_INSTALL_HOME}/translations)
set(DIALBRIDGE_INSTALL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/dialbridge${DIALBRIDGE_QT_SUFFIX})

# Binaries find the project's libraries relative to themselves, built or installed: programs
# in bin/ through the run path below, the libraries beside each other through "$ORIGIN", the
# plug-in two folders up.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
file(RELATIVE_PATH _bin_to_lib /${CMAKE_INSTALL_BINDIR} /${DIALBRIDGE_INSTALL_LIB_DIR})
set(DIALBRIDGE_BIN_INSTALL_RPATH "$ORIGIN/${_bin_to_lib}")
# The installed targets are built with their install run path, valid in both layouts: CMake
# would otherwise pad the build tree's run path with empty entries ("$ORIGIN/../lib:",
# ":::::::") to edit it in place at install, and the loader reads an empty entry as the current
# folder, so a library planted there would be loaded. The host's entry for the build tree
# (bin/../lib) comes after the installed one and is absent from an install that has it
# elsewhere.
set(DIALBRIDGE_HOST_RPATH "${DIALBRIDGE_BIN_INSTALL_RPATH}")
if(NOT _bin_to_lib STREQUAL "../lib")
    string(APPEND DIALBRIDGE_HOST_RPATH ":$ORIGIN/../lib")
endif()
file(RELATIVE_PATH DIALBRIDGE_PLUGIN_TO_LIB
     /${DIALBRIDGE_INSTALL_PLUGIN_DIR} /${DIALBRIDGE_INSTALL_LIB_DIR})
