# Installation of the project's binaries, headers and CMake package. Resources (Config.xml,
# images), translations and the desktop files are installed by their own folders. The
# installed layout is the build tree's, inside the host's home:
#   <prefix>/bin/dialbridge-host
#   <prefix>/lib/dialbridge/lib/                        libhostcore.so, libdevservice.so, libpeers.so
#   <prefix>/lib/dialbridge/plugins/CallLogUIPlugin/    the plug-in, Config.xml, images
#   <prefix>/lib/dialbridge/translations/               .qm files
#   <prefix>/include/dialbridge/host, .../devservice    (included as <host/...>, <devservice/...>)
#   <prefix>/lib/cmake/DialBridgeHost/                  find_package(DialBridgeHost)
#   <prefix>/share/applications, metainfo, icons/hicolor, man/man1
include(CMakePackageConfigHelpers)

# find_package(DialBridgeHost) looks into DialBridgeHost*/ folders: the Qt 5 build's is
# DialBridgeHost-qt5, and its version file turns down a project that uses the other Qt.
set(DIALBRIDGE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/DialBridgeHost${DIALBRIDGE_QT_SUFFIX})

install(DIRECTORY include/host include/devservice
        DESTINATION ${DIALBRIDGE_INSTALL_INCLUDE_DIR} COMPONENT dev)

set_target_properties(dialbridge_headers PROPERTIES EXPORT_NAME headers)
install(TARGETS dialbridge_headers EXPORT DialBridgeHostTargets COMPONENT dev)

# The libraries have no version and no separate development link: hosts link the one file
# through the CMake package, which also gives them the run path to it.
foreach(lib hostcore devservice)
    install(TARGETS ${lib} EXPORT DialBridgeHostTargets
            LIBRARY DESTINATION ${DIALBRIDGE_INSTALL_LIB_DIR} COMPONENT calllog)
endforeach()
install(TARGETS peers LIBRARY DESTINATION ${DIALBRIDGE_INSTALL_LIB_DIR} COMPONENT host)
install(TARGETS CallLogUIPlugin
        LIBRARY DESTINATION ${DIALBRIDGE_INSTALL_PLUGIN_DIR} COMPONENT calllog)
install(TARGETS dialbridge-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)

install(EXPORT DialBridgeHostTargets NAMESPACE DialBridge::
        DESTINATION ${DIALBRIDGE_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/DialBridgeHostConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfig.cmake
    INSTALL_DESTINATION ${DIALBRIDGE_CMAKE_DIR}
    PATH_VARS DIALBRIDGE_INSTALL_HOME DIALBRIDGE_INSTALL_LIB_DIR)
configure_file(cmake/DialBridgeHostConfigVersion.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfigVersion.cmake @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/DialBridgeHostConfigVersion.cmake
        DESTINATION ${DIALBRIDGE_CMAKE_DIR} COMPONENT dev)

# A stripped install (cmake --install --strip, and so the packages) also drops the compilers'
# .comment notes, as Debian's own packages do: strip alone keeps them.
function(dialbridge_strip_comments component)
    foreach(file IN LISTS ARGN)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(
                    COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
                    RESULT_VARIABLE _dialbridge_objcopy)
                if(_dialbridge_objcopy)
                    message(FATAL_ERROR \"objcopy failed on ${file}\")
                endif()
            endif()" COMPONENT ${component})
    endforeach()
endfunction()
dialbridge_strip_comments(calllog
    ${DIALBRIDGE_INSTALL_LIB_DIR}/$<TARGET_FILE_NAME:hostcore>
    ${DIALBRIDGE_INSTALL_LIB_DIR}/$<TARGET_FILE_NAME:devservice>
    ${DIALBRIDGE_INSTALL_PLUGIN_DIR}/$<TARGET_FILE_NAME:CallLogUIPlugin>)
dialbridge_strip_comments(host
    ${DIALBRIDGE_INSTALL_LIB_DIR}/$<TARGET_FILE_NAME:peers>
    ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:dialbridge-host>)
