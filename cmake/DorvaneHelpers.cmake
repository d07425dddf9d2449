# Shared target settings: warnings, include root, precompiled Qt headers.

set(DORVANE_PCH_HEADER "${PROJECT_SOURCE_DIR}/cmake/qt_pch.h")

function(dorvane_target_defaults target)
    target_link_libraries(${target} PUBLIC dorvane_settings)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_precompile_headers(${target} PRIVATE "${DORVANE_PCH_HEADER}")
    endif()
endfunction()

# Collects the .cpp/.h files below a folder, leaving out the given file names.
function(dorvane_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    set(result "")
    foreach(f ${found})
        set(keep TRUE)
        foreach(ex ${ARGN})
            if(f MATCHES "${ex}")
                set(keep FALSE)
            endif()
        endforeach()
        if(keep)
            list(APPEND result "${f}")
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
