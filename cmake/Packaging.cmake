# Debian packages through CPack (cpack -G DEB in the build tree):
#   dialbridge-calllog  the plug-in with Config.xml, images, translations, host core and device service
#   dialbridge-host     the host application and its reference peers
#   dialbridge-dev      headers and the CMake package for hosts built against the plug-in
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)

set(CPACK_PACKAGE_NAME dialbridge)
set(CPACK_PACKAGE_VENDOR "DialBridge")
set(CPACK_PACKAGE_CONTACT "DialBridge maintainers <maintainers@dialbridge.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL calllog host dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)

set(_qt_deps "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4)")
set(CPACK_DEBIAN_CALLLOG_PACKAGE_NAME dialbridge-calllog)
set(CPACK_DEBIAN_CALLLOG_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), ${_qt_deps}, libsqlite3-0 (>= 3.35), libphonenumber8 (>= 8.12), qt6-qpa-plugins")
set(CPACK_COMPONENT_CALLLOG_DESCRIPTION
    "Call log plug-in for the DialBridge connection manager\n"
    " Shows the modem's call history (all, received, missed and dialled calls) and lets the\n"
    " user call back, send a message, save a number, delete calls and clear a list.")
set(CPACK_DEBIAN_HOST_PACKAGE_NAME dialbridge-host)
set(CPACK_DEBIAN_HOST_PACKAGE_DEPENDS
    "dialbridge-calllog (= ${PROJECT_VERSION}), libc6 (>= 2.34), libstdc++6 (>= 12), ${_qt_deps}")
set(CPACK_COMPONENT_HOST_DESCRIPTION
    "Reference host application for the DialBridge call log plug-in\n"
    " A desktop host that loads the call log plug-in and simulates the modem.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME dialbridge-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "dialbridge-calllog (= ${PROJECT_VERSION}), qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "Headers and CMake package for DialBridge hosts\n"
    " The host interfaces, the device service API and find_package(DialBridgeHost).")

include(CPack)
