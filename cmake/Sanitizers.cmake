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
