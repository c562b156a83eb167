# Debian packages through CPack (cpack -G DEB in the build tree):
#   dialbridge-calllog  the plug-in with Config.xml, images, translations, host core and device service
#   dialbridge-host     the host application, its reference peers and its desktop files
#   dialbridge-dev      headers and the CMake package for hosts built against the plug-in
# The Qt 5 build (DIALBRIDGE_QT_MAJOR=5) makes dialbridge-calllog-qt5 and dialbridge-dev-qt5
# for hosts on Qt 5, with folders of their own, so that they install beside the Qt 6 ones; the
# desktop host application is packaged from the Qt 6 build only.
# The project's libraries are private to it (<libdir>/dialbridge/lib, reached through run
# paths), so there are no public shared libraries, no ldconfig trigger and no library package.
include(${CMAKE_CURRENT_LIST_DIR}/Install.cmake)

set(CPACK_PACKAGE_NAME dialbridge)
set(CPACK_PACKAGE_VENDOR "DialBridge")
set(CPACK_PACKAGE_CONTACT "DialBridge maintainers <maintainers@dialbridge.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description below starts with its own summary line; CPack would put the
# project's summary in front of every one of them.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
if(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    set(CPACK_COMPONENTS_ALL calllog dev)
else()
    set(CPACK_COMPONENTS_ALL calllog host dev)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Depends on shared libraries come from dpkg-shlibdeps; the project's own private libraries
# are found in the build tree and belong to dialbridge-calllog, which is named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${DIALBRIDGE_LIB_DIR})

# Each package carries the copyright file and the changelog.
set(_dialbridge_packages calllog=dialbridge-calllog${DIALBRIDGE_QT_SUFFIX}
                         dev=dialbridge-dev${DIALBRIDGE_QT_SUFFIX})
if("host" IN_LIST CPACK_COMPONENTS_ALL)
    list(APPEND _dialbridge_packages host=dialbridge-host)
endif()
set(_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
    OUTPUT ${_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${_changelog_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the package changelog")
add_custom_target(dialbridge_changelog ALL DEPENDS ${_changelog_gz})
foreach(entry IN LISTS _dialbridge_packages)
    string(REPLACE "=" ";" entry ${entry})
    list(GET entry 0 component)
    list(GET entry 1 package)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_changelog_gz}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_DEBIAN_CALLLOG_PACKAGE_NAME dialbridge-calllog${DIALBRIDGE_QT_SUFFIX})
# Qt's own translations name the keys of shortcuts in the chosen language ("Strg+Entf").
if(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    set(CPACK_DEBIAN_CALLLOG_PACKAGE_RECOMMENDS "qttranslations5-l10n")
else()
    set(CPACK_DEBIAN_CALLLOG_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
if(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    # Qt 5's platform plug-ins come with libqt5gui5, which dpkg-shlibdeps finds.
    set(_calllog_summary "Call log plug-in for DialBridge connection managers on Qt 5")
    set(_calllog_for "This build is for hosts that are Qt 5 applications;
dialbridge-calllog is the one for hosts on Qt 6.")
else()
    # The platform plug-in is loaded at run time, so dpkg-shlibdeps cannot see it.
    set(CPACK_DEBIAN_CALLLOG_PACKAGE_DEPENDS "qt6-qpa-plugins")
    set(_calllog_summary "Call log plug-in for the DialBridge connection manager")
    set(_calllog_for "This build is for hosts that are Qt 6 applications;
dialbridge-calllog-qt5 is the one for hosts on Qt 5.")
endif()
set(CPACK_DEBIAN_CALLLOG_DESCRIPTION "${_calllog_summary}
Shows the call history of a mobile-broadband modem in four lists (all,
received, missed and dialled calls) with a preview of the selected call, and
lets the user call back by voice or video, send a message, save a number,
delete calls and clear a list. Comes with the host core library it is loaded
by and the reference device service it reads the modem through.
${_calllog_for}")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME dialbridge-host)
set(CPACK_DEBIAN_HOST_PACKAGE_DEPENDS "dialbridge-calllog (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_HOST_DESCRIPTION [=[
Desktop host of the DialBridge call log, with a simulated modem
A desktop application that loads the call log plug-in and shows it in a
window, beside a panel that stands in for the modem: it places incoming,
missed and dialled calls, switches the connection, the network and the SIM,
saves contact names and makes device functions fail on demand. A journal
lists what the plug-in asked of the host and of the device.]=])

set(CPACK_DEBIAN_DEV_PACKAGE_NAME dialbridge-dev${DIALBRIDGE_QT_SUFFIX})
if(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    set(_dev_qt "qtbase5-dev (>= 5.15)")
    set(_dev_summary "Development files for DialBridge hosts on Qt 5")
    set(_dev_include /usr/include/dialbridge-qt5)
else()
    set(_dev_qt "qt6-base-dev (>= 6.4)")
    set(_dev_summary "Development files for DialBridge hosts")
    set(_dev_include /usr/include/dialbridge)
endif()
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "dialbridge-calllog${DIALBRIDGE_QT_SUFFIX} (= ${PROJECT_VERSION}), ${_dev_qt}")
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DEV_DESCRIPTION "${_dev_summary}
The host interfaces and the device service API (headers under
${_dev_include}) and the CMake package find_package(DialBridgeHost)
for building a host of the DialBridge call log plug-in against Qt ${DIALBRIDGE_QT_MAJOR}.")

include(CPack)
