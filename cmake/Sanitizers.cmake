# DIALBRIDGE_SANITIZE: "" (none), "address" (ASan + UBSan, leaks on) or "thread" (TSan).
set(DIALBRIDGE_SANITIZE "" CACHE STRING "Sanitizer build: address or thread")

if(DIALBRIDGE_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(DIALBRIDGE_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT DIALBRIDGE_SANITIZE STREQUAL "")
    message(FATAL_ERROR "DIALBRIDGE_SANITIZE must be empty, address or thread")
endif()

# Fuzz builds (clang only): everything gets libFuzzer's coverage hooks and ASan + UBSan; the
# fuzz targets link the fuzzer's main.
option(DIALBRIDGE_FUZZ "Build the fuzz targets in fuzz/ (clang)" OFF)
if(DIALBRIDGE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "DIALBRIDGE_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
