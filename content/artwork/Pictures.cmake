# Turns SVG drawings into PNG pictures.
#
# A drawing is measured in pixels on screen and rendered at twice that size. In its text, @name@ stands for a colour
# of the palette, a value given with the picture or a variable of the caller, and @file.svg@ for the whole of a drawing
# that lies beside it. So one drawing serves all the states of a button, or a whole family of buttons.

include("${CMAKE_CURRENT_LIST_DIR}/Palette.cmake")

if(NOT VISPEL_CONTENT_FROM)
    find_program(VISPEL_RSVG_CONVERT rsvg-convert REQUIRED)
endif()

# Lettering is set in the product's own fonts, whatever else the machine has.
set(VISPEL_FONT_CONFIG "${CMAKE_CURRENT_BINARY_DIR}/fonts.conf")
file(CONFIGURE OUTPUT "${VISPEL_FONT_CONFIG}" CONTENT
    "<fontconfig><dir>${VISPEL_FONT_DIR}</dir><cachedir>${CMAKE_CURRENT_BINARY_DIR}/font-cache</cachedir></fontconfig>")

function(vispel_read_drawing drawing result)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${drawing}")
    file(READ "${drawing}" svg)
    cmake_path(GET drawing PARENT_PATH drawing_folder)
    string(REGEX MATCHALL "@[A-Za-z0-9_.-]+@" placeholders "${svg}")
    foreach(placeholder IN LISTS placeholders)
        string(REPLACE "@" "" key "${placeholder}")
        if(key MATCHES "\\.svg$")
            vispel_read_drawing("${drawing_folder}/${key}" ${key})
        elseif(NOT DEFINED ${key})
            message(FATAL_ERROR "${drawing} asks for ${placeholder}, which has no value")
        endif()
        string(REPLACE "${placeholder}" "${${key}}" svg "${svg}")
    endforeach()
    set(${result} "${svg}" PARENT_SCOPE)
endfunction()

# vispel_picture(<picture.png> <drawing.svg> [<name>=<value>...])
# Adds a picture to the next vispel_render_pictures() of this folder.
function(vispel_picture picture drawing)
    foreach(setting IN LISTS ARGN)
        if(NOT setting MATCHES "^([^=]+)=(.*)$")
            message(FATAL_ERROR "${picture}: expected <name>=<value>, not ${setting}")
        endif()
        set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endforeach()
    cmake_path(ABSOLUTE_PATH drawing)
    vispel_read_drawing("${drawing}" svg)
    file(CONFIGURE OUTPUT "svg/${picture}.svg" CONTENT "@svg@" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY VISPEL_PENDING_PICTURES "${picture}")
endfunction()

# vispel_render_pictures(<target> FOLDER <folder> [FILES_VARIABLE <variable>])
# Makes <target> render the pictures added so far into <folder>. <variable> receives their paths.
function(vispel_render_pictures target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER;FILES_VARIABLE" "")
    get_property(pictures DIRECTORY PROPERTY VISPEL_PENDING_PICTURES)
    set_property(DIRECTORY PROPERTY VISPEL_PENDING_PICTURES "")

    set(commands "")
    set(drawings "")
    set(files "")
    foreach(picture IN LISTS pictures)
        set(svg "${CMAKE_CURRENT_BINARY_DIR}/svg/${picture}.svg")
        set(png "${ARG_FOLDER}/${picture}")
        list(APPEND commands COMMAND "${CMAKE_COMMAND}" -E env "FONTCONFIG_FILE=${VISPEL_FONT_CONFIG}"
            "${VISPEL_RSVG_CONVERT}" --zoom 2 --output "${png}" "${svg}")
        list(APPEND drawings "${svg}")
        list(APPEND files "${png}")
    endforeach()

    list(TRANSFORM files REPLACE "/[^/]+$" "" OUTPUT_VARIABLE folders)
    list(REMOVE_DUPLICATES folders)
    vispel_generate(${target} OUTPUT ${files}
        COMMAND "${CMAKE_COMMAND}" -E make_directory ${folders}
        ${commands}
        DEPENDS ${drawings}
        COMMENT "Rendering ${target}")
    if(ARG_FILES_VARIABLE)
        set(${ARG_FILES_VARIABLE} "${files}" PARENT_SCOPE)
    endif()
endfunction()
