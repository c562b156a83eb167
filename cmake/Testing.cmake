# dialbridge_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>]
#                     [TIMEOUT <seconds>] [LABELS <labels...>])
# A QtTest executable in bin/, registered with CTest and run on the offscreen platform.
function(dialbridge_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    dialbridge_qt_add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt::Test Qt::Widgets dialbridge_headers ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES BUILD_RPATH "${DIALBRIDGE_LIB_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        LABELS "${ARG_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DIALBRIDGE_HOME=${CMAKE_BINARY_DIR};QTEST_FUNCTION_TIMEOUT=120000;DBUS_SESSION_BUS_ADDRESS=disabled:;${ARG_ENV}")
endfunction()
