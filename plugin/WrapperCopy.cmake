# vispel_mend_wrapper(<code> <risk> <text> <mended> [<text> <mended>]...)
# Replaces, in the wrapper source held by the variable <code>, the text of each variable <text> by that of <mended>,
# pair by pair. A mend written for one JUCE must not be laid onto another's wrapper, so each text must occur exactly
# once. Where one does not, configuring stops; with VISPEL_ALLOW_UNMENDED_WRAPPERS it warns of <risk> instead and
# empties <code>, so that JUCE's own wrapper is built.
function(vispel_mend_wrapper code risk)
    set(mended "${${code}}")
    set(pairs ${ARGN})
    while(pairs)
        list(POP_FRONT pairs text replacement)
        string(FIND "${mended}" "${${text}}" first)
        string(FIND "${mended}" "${${text}}" last REVERSE)
        if(first EQUAL -1 OR NOT first EQUAL last)
            if(first EQUAL -1)
                set(found "nowhere")
            else()
                set(found "more than once")
            endif()
            if(VISPEL_ALLOW_UNMENDED_WRAPPERS)
                message(WARNING "This JUCE's wrapper differs from the one that the build mends, and is built as it is: "
                    "${risk}")
                set(${code} "" PARENT_SCOPE)
                return()
            endif()
            message(FATAL_ERROR "A text that the build replaces occurs ${found} in this JUCE's wrapper:\n${${text}}\n"
                "Unmended, ${risk} Configure with -DVISPEL_ALLOW_UNMENDED_WRAPPERS=ON to build it anyway.")
        endif()
        string(REPLACE "${${text}}" "${${replacement}}" mended "${mended}")
    endwhile()
    set(${code} "${mended}" PARENT_SCOPE)
endfunction()

# vispel_compile_mended_wrapper(<target> <format> <folder> <mend>)
# Compiles a copy of JUCE's <format> wrapper (VST2 or VST3) from the module's <folder> into <target>, in place of the
# original, which the module's own file for that format then no longer brings in. The function <mend> is given the
# name of the variable that holds the copy, and mends or empties it: an empty copy leaves JUCE's own wrapper. The copy
# is rewritten only when it changes, so that configuring again rebuilds nothing.
function(vispel_compile_mended_wrapper target format folder mend)
    get_target_property(modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(module "${modules}/juce_audio_plugin_client")
    file(READ "${module}/${folder}/juce_${folder}_Wrapper.cpp" wrapper_code)
    string(REPLACE "\r\n" "\n" wrapper_code "${wrapper_code}")
    cmake_language(CALL ${mend} wrapper_code)
    if(wrapper_code STREQUAL "")
        return()
    endif()

    set(copy "${CMAKE_CURRENT_BINARY_DIR}/${format}Wrapper.cpp")
    file(WRITE "${copy}.new" "${wrapper_code}")
    file(COPY_FILE "${copy}.new" "${copy}" ONLY_IF_DIFFERENT)
    set_source_files_properties("${module}/juce_audio_plugin_client_${format}.cpp" PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties("${copy}" PROPERTIES INCLUDE_DIRECTORIES "${module}/${folder}")
    target_sources(${target} PRIVATE "${copy}")
endfunction()
