# How our own libraries and programs are declared, so that all of them share one set of warnings.

option(VISPEL_WARNINGS_AS_ERRORS "Fail the build on a warning in our own code" ON)
set(VISPEL_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, or nothing")

if(VISPEL_SANITIZERS)
    add_compile_options(-fsanitize=${VISPEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VISPEL_SANITIZERS})
endif()

# JUCE is compiled once for the plug-in, the host and the tools; the linker keeps what each of them uses.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(LINKER:--gc-sections)
endif()

function(vispel_apply_house_rules target)
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ${VISPEL_WARNINGS_AS_ERRORS})
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Woverloaded-virtual
                                                 $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
    endif()
endfunction()

# vispel_add_library(<name> SOURCES <file>... [LIBRARIES <target>...])
function(vispel_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES})
    vispel_apply_house_rules(${name})
endfunction()

# vispel_add_program(<name> SOURCES <file>... [LIBRARIES <target>...])
function(vispel_add_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    vispel_apply_house_rules(${name})
endfunction()
