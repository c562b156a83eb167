# dialbridge_add_translations(<target> TS_FILES <files...> SOURCES <files...>
#                             [QM_FILES_OUTPUT_VARIABLE <variable>])
# The .ts files of one translation context, kept by the tools: `cmake --build <dir> --target
# update_translations` runs lupdate over SOURCES (with source locations), and every build
# compiles them with lrelease into build/translations/<same name>.qm, the folder the host core
# loads them from. The .qm files are named in the output variable, for installing. The
# lupdate check test (tests/translations) runs lupdate over the same sources with the same
# options, from ${CMAKE_BINARY_DIR}/i18n/<target>.lupdate written here.
#
# Everything tied to one Qt major version stays inside this function. The .ts files are kept
# with Qt 6's lupdate (whose output differs from Qt 5's); a Qt 5 build only compiles them.
set(DIALBRIDGE_LUPDATE_OPTIONS -locations relative -no-obsolete -no-ui-lines -silent)

function(dialbridge_add_translations target)
    cmake_parse_arguments(ARG "" "QM_FILES_OUTPUT_VARIABLE" "TS_FILES;SOURCES" ${ARGN})
    set(ts_files)
    foreach(file IN LISTS ARG_TS_FILES)
        get_filename_component(file "${file}" ABSOLUTE)
        list(APPEND ts_files "${file}")
    endforeach()
    if(NOT DIALBRIDGE_QT_MAJOR STREQUAL "6")
        set_source_files_properties(${ts_files} PROPERTIES
            OUTPUT_LOCATION ${DIALBRIDGE_TRANSLATIONS_DIR})
        dialbridge_qt_add_lrelease(${target}
            TS_FILES ${ts_files}
            QM_FILES_OUTPUT_VARIABLE qm_files
            OPTIONS -silent)
        if(ARG_QM_FILES_OUTPUT_VARIABLE)
            set(${ARG_QM_FILES_OUTPUT_VARIABLE} ${qm_files} PARENT_SCOPE)
        endif()
        return()
    endif()
    set(sources)
    set(include_dirs)
    foreach(file IN LISTS ARG_SOURCES)
        get_filename_component(file "${file}" ABSOLUTE)
        list(APPEND sources "${file}")
        get_filename_component(dir "${file}" DIRECTORY)
        list(APPEND include_dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES include_dirs)
    set_source_files_properties(${ts_files} PROPERTIES
        OUTPUT_LOCATION ${DIALBRIDGE_TRANSLATIONS_DIR})
    qt_add_translations(${target}
        TS_FILES ${ts_files}
        SOURCES ${sources}
        INCLUDE_DIRECTORIES ${include_dirs}
        LUPDATE_OPTIONS ${DIALBRIDGE_LUPDATE_OPTIONS}
        LRELEASE_OPTIONS -silent
        QM_FILES_OUTPUT_VARIABLE qm_files)

    # One line per item: "lupdate <path>", "option <text>", "ts <path>", "source <path>".
    set(description "lupdate $<TARGET_FILE:Qt6::lupdate>\n")
    foreach(option IN LISTS DIALBRIDGE_LUPDATE_OPTIONS)
        string(APPEND description "option ${option}\n")
    endforeach()
    foreach(file IN LISTS ts_files)
        string(APPEND description "ts ${file}\n")
    endforeach()
    foreach(file IN LISTS sources)
        string(APPEND description "source ${file}\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/i18n/${target}.lupdate CONTENT "${description}")
    set_property(GLOBAL APPEND PROPERTY DIALBRIDGE_TRANSLATION_SETS
                 ${CMAKE_BINARY_DIR}/i18n/${target}.lupdate)

    if(ARG_QM_FILES_OUTPUT_VARIABLE)
        set(${ARG_QM_FILES_OUTPUT_VARIABLE} ${qm_files} PARENT_SCOPE)
    endif()
endfunction()
