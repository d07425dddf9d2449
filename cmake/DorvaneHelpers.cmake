# Shared target settings: warnings, include root, precompiled Qt headers.

set(DORVANE_PCH_HEADER "${PROJECT_SOURCE_DIR}/cmake/qt_pch.h")

function(dorvane_target_defaults target)
    target_link_libraries(${target} PUBLIC dorvane_settings)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_precompile_headers(${target} PRIVATE "${DORVANE_PCH_HEADER}")
        dorvane_refresh_autogen(${target})
    endif()
endfunction()

# Sources are globbed, so a new header with Q_OBJECT reaches a target through
# a re-configure; moc's step does not notice a changed header list on its own
# (its stamp only tracks the files it scanned before). Dropping the stamp
# whenever the list changes makes the next build run moc again.
function(dorvane_refresh_autogen target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(binary_dir ${target} BINARY_DIR)
    string(REPLACE ";" "\n" listing "${sources}")
    set(list_file "${binary_dir}/${target}_sources.txt")
    set(previous "")
    if(EXISTS "${list_file}")
        file(READ "${list_file}" previous)
    endif()
    if(NOT previous STREQUAL "${listing}\n")
        file(WRITE "${list_file}" "${listing}\n")
        file(REMOVE "${binary_dir}/${target}_autogen/timestamp")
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

# Puts a shared library that the program loads by path into `folder`. On
# Windows a DLL is a runtime output (an .so on Linux a library output), so
# both are set: with only the library output the DLL would land beside the
# host, and the engine would not find data/app.so.
function(dorvane_place_library target folder)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${folder}"
        RUNTIME_OUTPUT_DIRECTORY "${folder}")
endfunction()
