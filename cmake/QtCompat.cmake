# The Qt the whole tree builds against: 6 (the default) or 5.15, for hosts that are Qt 5
# applications. A host loads only plug-ins built against its own Qt major version, so each
# build tree is for one of them. Everything that differs between the two in CMake is here; the
# rest of the build names the versionless targets (Qt::Core, ...) and these helpers only.
#   dialbridge_qt_add_executable(<name> <sources...>)
#   dialbridge_qt_add_plugin(<name> CLASS_NAME <class>)
#   dialbridge_qt_add_resources(<target> <name> PREFIX <prefix> BASE <dir> FILES <files...>)
#   dialbridge_qt_add_lrelease(<target> TS_FILES <files...> [QM_FILES_OUTPUT_VARIABLE <var>]
#                              [OPTIONS <lrelease options...>])
set(DIALBRIDGE_QT_MAJOR 6 CACHE STRING "Qt major version to build against: 5 or 6")
set_property(CACHE DIALBRIDGE_QT_MAJOR PROPERTY STRINGS 5 6)

set(_dialbridge_qt_components Core Gui Widgets Svg Test LinguistTools)
if(DIALBRIDGE_QT_MAJOR STREQUAL "6")
    find_package(Qt6 6.4 REQUIRED COMPONENTS ${_dialbridge_qt_components})
    qt_standard_project_setup()
elseif(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    find_package(Qt5 5.15 REQUIRED COMPONENTS ${_dialbridge_qt_components})
    # What Qt 6's project set-up turns on.
    set(CMAKE_AUTOMOC ON)
    set(CMAKE_AUTOUIC ON)
else()
    message(FATAL_ERROR "DIALBRIDGE_QT_MAJOR must be 5 or 6, not \"${DIALBRIDGE_QT_MAJOR}\"")
endif()
unset(_dialbridge_qt_components)
# The package name of the Qt in use (Qt5, Qt6), for find_dependency and the like.
set(DIALBRIDGE_QT Qt${DIALBRIDGE_QT_MAJOR})
message(STATUS "DialBridge: building against Qt ${${DIALBRIDGE_QT}Core_VERSION}")
# Installed, the Qt 5 build keeps to folders and package names of its own ("-qt5"), so that
# both builds can be installed side by side.
if(DIALBRIDGE_QT_MAJOR STREQUAL "5")
    set(DIALBRIDGE_QT_SUFFIX -qt5)
else()
    set(DIALBRIDGE_QT_SUFFIX "")
endif()

function(dialbridge_qt_add_executable name)
    if(DIALBRIDGE_QT_MAJOR STREQUAL "6")
        qt_add_executable(${name} ${ARGN})
    else()
        add_executable(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE Qt::Core)
    endif()
endfunction()

# A plug-in module for QPluginLoader; its Q_PLUGIN_METADATA class is CLASS_NAME.
function(dialbridge_qt_add_plugin name)
    cmake_parse_arguments(ARG "" "CLASS_NAME" "" ${ARGN})
    if(DIALBRIDGE_QT_MAJOR STREQUAL "6")
        qt_add_plugin(${name} SHARED CLASS_NAME ${ARG_CLASS_NAME})
    else()
        # A plain shared library, named as Qt 6's helper names it: lib<name>.so.
        add_library(${name} SHARED)
        target_link_libraries(${name} PRIVATE Qt::Core)
    endif()
endfunction()

# Files of the build tree compiled into <target> under PREFIX, named by their path below BASE.
function(dialbridge_qt_add_resources target name)
    cmake_parse_arguments(ARG "" "PREFIX;BASE" "FILES" ${ARGN})
    if(DIALBRIDGE_QT_MAJOR STREQUAL "6")
        qt_add_resources(${target} ${name} PREFIX ${ARG_PREFIX} BASE ${ARG_BASE}
                         FILES ${ARG_FILES})
        return()
    endif()
    # Qt 5's helper scans the .qrc when CMake runs, before generated files exist: write the
    # .qrc here and run rcc on it at build time instead.
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    set(content "<RCC>\n  <qresource prefix=\"${ARG_PREFIX}\">\n")
    foreach(file IN LISTS ARG_FILES)
        file(RELATIVE_PATH alias ${ARG_BASE} ${file})
        string(APPEND content "    <file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    string(APPEND content "  </qresource>\n</RCC>\n")
    # Rewritten only when it changes, so that rcc does not run on every configure.
    file(WRITE ${qrc}.in "${content}")
    configure_file(${qrc}.in ${qrc} COPYONLY)
    set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
    add_custom_command(
        OUTPUT ${cpp}
        COMMAND Qt5::rcc --name ${name} --output ${cpp} ${qrc}
        DEPENDS ${qrc} ${ARG_FILES}
        COMMENT "Compiling the resources ${name}"
        VERBATIM)
    set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${cpp})
endfunction()

# Compiles .ts files to .qm files (at their OUTPUT_LOCATION source property, if set) when
# <target> is built.
function(dialbridge_qt_add_lrelease target)
    cmake_parse_arguments(ARG "" "QM_FILES_OUTPUT_VARIABLE" "TS_FILES;OPTIONS" ${ARGN})
    if(DIALBRIDGE_QT_MAJOR STREQUAL "6")
        qt_add_lrelease(${target} TS_FILES ${ARG_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files
                        OPTIONS ${ARG_OPTIONS})
    else()
        set(qm_files)
        qt5_add_translation(qm_files ${ARG_TS_FILES} OPTIONS ${ARG_OPTIONS})
        add_custom_target(${target}_lrelease DEPENDS ${qm_files})
        add_dependencies(${target} ${target}_lrelease)
    endif()
    if(ARG_QM_FILES_OUTPUT_VARIABLE)
        set(${ARG_QM_FILES_OUTPUT_VARIABLE} ${qm_files} PARENT_SCOPE)
    endif()
endfunction()
