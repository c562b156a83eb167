# The hardening Debian builds its own packages with: stack protector, checked string and memory
# functions in optimised builds, and a read-only relocation table resolved at start. Sanitizer
# and fuzz builds bring their own run-time checks and go without.
if(DIALBRIDGE_SANITIZE STREQUAL "" AND NOT DIALBRIDGE_FUZZ)
    add_compile_options(-fstack-protector-strong
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
