# cmake -DMODULES=<JUCE's modules> -P WrapperMends.cmake
# Lays the build's mends onto JUCE's format wrappers as they are, and onto wrappers whose text differs, each in a step
# of its own as configuring does: a mend must take the text that it was written for, and stop on any other unless
# VISPEL_ALLOW_UNMENDED_WRAPPERS lets JUCE's own wrapper be built, with a warning.
set(plugin "${CMAKE_CURRENT_LIST_DIR}/../../plugin")

# One step: mends the copy in WRAPPER with the function MEND, and says whether it was mended.
if(DEFINED WRAPPER)
    include("${plugin}/WrapperCopy.cmake")
    include("${plugin}/Vst2ChunksForEachThread.cmake")
    include("${plugin}/LongVst3Blocks.cmake")
    file(READ "${WRAPPER}" wrapper_code)
    cmake_language(CALL ${MEND} wrapper_code)
    if(wrapper_code STREQUAL "")
        message("JUCE's own wrapper")
    else()
        file(WRITE "${WRAPPER}.mended" "${wrapper_code}")
        message("The mended copy")
    endif()
    return()
endif()

# For each format: its wrapper, its mend, one text that the mend replaces, and a line of what it puts in its place.
set(vst2_wrapper VST/juce_VST_Wrapper.cpp)
set(vst2_mend vispel_mend_vst2_chunks)
set(vst2_text "chunkMemory = std::move (block);")
set(vst2_mended "auto& [chunkMemory, chunkMemoryTime] = chunksHandedOut[std::this_thread::get_id()];")
set(vst3_wrapper VST3/juce_VST3_Wrapper.cpp)
set(vst3_mend vispel_mend_long_vst3_blocks)
set(vst3_text "bufferMapper.prepare (bufferSize);")
set(vst3_mended "bufferMapper.prepare (jmax (bufferSize, 65536));")

set(failures "")
foreach(format IN ITEMS vst2 vst3)
    file(READ "${MODULES}/juce_audio_plugin_client/${${format}_wrapper}" juce_code)
    string(REPLACE "\r\n" "\n" juce_code "${juce_code}")
    set(text "${${format}_text}")
    string(SUBSTRING "${text}" 0 1 head)
    string(SUBSTRING "${text}" 1 -1 tail)
    string(REPLACE "${text}" "${head} ${tail}" changed_code "${juce_code}")
    string(REPLACE "${text}" "${text}\n        ${text}" doubled_code "${juce_code}")

    foreach(change IN ITEMS juce changed doubled)
        foreach(option IN ITEMS OFF ON)
            set(copy "${CMAKE_CURRENT_BINARY_DIR}/wrapper-mends/${format}-${change}-${option}.cpp")
            file(REMOVE "${copy}.mended")
            file(WRITE "${copy}" "${${change}_code}")
            execute_process(
                COMMAND "${CMAKE_COMMAND}" -DWRAPPER=${copy} -DMEND=${${format}_mend}
                        -DVISPEL_ALLOW_UNMENDED_WRAPPERS=${option} -P "${CMAKE_CURRENT_LIST_FILE}"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)

            set(ok FALSE)
            if(change STREQUAL "juce")
                set(wanted "the mended copy, without a warning")
                if(EXISTS "${copy}.mended")
                    file(READ "${copy}.mended" mended)
                    string(FIND "${mended}" "${${format}_mended}" at)
                    if(result EQUAL 0 AND said MATCHES "The mended copy" AND NOT said MATCHES "Warning"
                       AND NOT at EQUAL -1)
                        set(ok TRUE)
                    endif()
                endif()
            elseif(option)
                set(wanted "JUCE's own wrapper, with a warning")
                if(result EQUAL 0 AND said MATCHES "Warning.*JUCE's own wrapper" AND NOT EXISTS "${copy}.mended")
                    set(ok TRUE)
                endif()
            else()
                set(found "nowhere")
                if(change STREQUAL "doubled")
                    set(found "more than once")
                endif()
                set(wanted "a stop, since the text occurs ${found}, that names the option")
                if(NOT result EQUAL 0 AND said MATCHES "build replaces occurs ${found} in"
                   AND said MATCHES "-DVISPEL_ALLOW_UNMENDED_WRAPPERS=ON" AND NOT said MATCHES "JUCE's own wrapper")
                    set(ok TRUE)
                endif()
            endif()
            if(NOT ok)
                string(APPEND failures "\n${format} wrapper, ${change}, option ${option}: expected ${wanted}. "
                    "It ended with ${result}, saying:\n${said}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
