# Installation of the project's binaries, headers and CMake package. Resources (Config.xml,
# images) and translations are installed by their own folders. The installed layout is the
# build tree's:
#   <prefix>/bin/dialbridge-host
#   <prefix>/lib/libhostcore.so, libdevservice.so, libpeers.so
#   <prefix>/lib/dialbridge/plugins/CallLogUIPlugin/   the plug-in, Config.xml, images
#   <prefix>/lib/dialbridge/translations/              .qm files
#   <prefix>/include/host, <prefix>/include/devservice
#   <prefix>/lib/cmake/DialBridgeHost/                 find_package(DialBridgeHost)
include(CMakePackageConfigHelpers)

set(DIALBRIDGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/DialBridgeHost)

install(DIRECTORY include/host include/devservice
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

set_target_properties(dialbridge_headers PROPERTIES EXPORT_NAME headers)
install(TARGETS dialbridge_headers EXPORT DialBridgeHostTargets COMPONENT dev)

foreach(lib hostcore devservice)
    if(TARGET ${lib})
        install(TARGETS ${lib} EXPORT DialBridgeHostTargets
                LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT calllog
                NAMELINK_COMPONENT dev)
    endif()
endforeach()
if(TARGET peers)
    get_target_property(_peers_type peers TYPE)
    if(_peers_type STREQUAL "SHARED_LIBRARY")
        install(TARGETS peers LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT host
                NAMELINK_SKIP)
    endif()
endif()
if(TARGET CallLogUIPlugin)
    install(TARGETS CallLogUIPlugin
            LIBRARY DESTINATION ${DIALBRIDGE_INSTALL_PLUGIN_DIR} COMPONENT calllog
            NAMELINK_SKIP)
endif()
if(TARGET dialbridge-host)
    install(TARGETS dialbridge-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)
endif()

install(EXPORT DialBridgeHostTargets NAMESPACE DialBridge::
        DESTINATION ${DIALBRIDGE_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/DialBridgeHostConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfig.cmake
    INSTALL_DESTINATION ${DIALBRIDGE_CMAKE_DIR}
    PATH_VARS DIALBRIDGE_INSTALL_HOME)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfigVersion.cmake
        DESTINATION ${DIALBRIDGE_CMAKE_DIR} COMPONENT dev)
