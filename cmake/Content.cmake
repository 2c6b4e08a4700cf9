# Where the product's data is made, and how files are compiled in.
#
#   VISPEL_PRODUCT_DIR    the product folder: appdata/, Factory Presets/, Factory Sequences/
#   VISPEL_GENERATED_DIR  what is made on the way there, or to be compiled in
#   VISPEL_FONT_DIR       the fonts that scripts/setup installs, with their licences

set(VISPEL_CONTENT_FROM "" CACHE PATH "A finished build folder whose data is used instead of making it again")
set(VISPEL_FONT_DIR "${PROJECT_SOURCE_DIR}/.deps/fonts" CACHE PATH "Where the fonts are installed")

if(VISPEL_CONTENT_FROM)
    set(content_root "${VISPEL_CONTENT_FROM}")
else()
    set(content_root "${PROJECT_BINARY_DIR}")
endif()
set(VISPEL_GENERATED_DIR "${content_root}/generated")
set(VISPEL_DATA_DIR "${content_root}/stage/share")
set(VISPEL_PRODUCT_DIR "${VISPEL_DATA_DIR}/Quellstad/Vispel")

# Everything in the product folder.
add_custom_target(vispel_content ALL)

# vispel_generate(<target> OUTPUT <file>... <the rest of add_custom_command's arguments>)
# A step that makes data. In a build that borrows its data, <target> exists and does nothing.
function(vispel_generate target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "USES_TERMINAL" "COMMENT;WORKING_DIRECTORY" "OUTPUT;COMMAND;DEPENDS")
    if(VISPEL_CONTENT_FROM)
        add_custom_target(${target})
    else()
        add_custom_command(${ARGN} VERBATIM)
        add_custom_target(${target} DEPENDS ${ARG_OUTPUT})
    endif()
endfunction()

# vispel_embed(<name> NAMESPACE <namespace> FILES <file>... [MADE_BY <target>...])
# A library that holds the files, declared in <namespace>.h. Unlike juce_add_binary_data it takes files that the
# build has yet to make, and follows their changes.
function(vispel_embed name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAMESPACE" "FILES;MADE_BY")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    list(JOIN ARG_FILES "\n" file_list)
    file(CONFIGURE OUTPUT "${folder}/files.txt" CONTENT "${file_list}\n" @ONLY)

    set(sources "${folder}/${ARG_NAMESPACE}.h")
    list(LENGTH ARG_FILES count)
    foreach(index RANGE 1 ${count})
        list(APPEND sources "${folder}/BinaryData${index}.cpp")
    endforeach()

    add_custom_command(OUTPUT ${sources}
        COMMAND juce::juceaide binarydata ${ARG_NAMESPACE} ${ARG_NAMESPACE}.h "${folder}" "${folder}/files.txt"
        DEPENDS "${folder}/files.txt" ${ARG_FILES}
        COMMENT "Embedding ${ARG_NAMESPACE}"
        VERBATIM)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} SYSTEM INTERFACE "${folder}")
    if(ARG_MADE_BY)
        add_dependencies(${name} ${ARG_MADE_BY})
    endif()
endfunction()
