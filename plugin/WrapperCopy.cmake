# vispel_return_unless_wrapper_holds(<code> <warning> <variable>...)
# Leaves the calling function with <warning> unless the wrapper's <code> holds the text of each <variable>: a mend
# written for one JUCE must not be laid onto another's wrapper.
macro(vispel_return_unless_wrapper_holds code warning)
    foreach(part IN ITEMS ${ARGN})
        string(FIND "${${code}}" "${${part}}" found)
        if(found EQUAL -1)
            message(WARNING "${warning}")
            return()
        endif()
    endforeach()
endmacro()

# vispel_compile_wrapper_copy(<target> <format> <folder> <code>)
# Compiles <code>, a mended copy of JUCE's <format> wrapper (VST2 or VST3) from the module's <folder>, into <target> in
# place of the original, which the module's own file for that format then no longer brings in. The copy is rewritten
# only when it changes, so that configuring again rebuilds nothing.
function(vispel_compile_wrapper_copy target format folder code)
    get_target_property(modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(module "${modules}/juce_audio_plugin_client")
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/${format}Wrapper.cpp")
    file(WRITE "${copy}.new" "${code}")
    file(COPY_FILE "${copy}.new" "${copy}" ONLY_IF_DIFFERENT)
    set_source_files_properties("${module}/juce_audio_plugin_client_${format}.cpp" PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties("${copy}" PROPERTIES INCLUDE_DIRECTORIES "${module}/${folder}")
    target_sources(${target} PRIVATE "${copy}")
endfunction()
