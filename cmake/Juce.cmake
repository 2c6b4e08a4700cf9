# `vispel_juce`: JUCE's modules, compiled once and linked by everything that needs them.

find_package(JUCE CONFIG REQUIRED PATHS /usr/lib/x86_64-linux-gnu/cmake)

# Debian's JUCE comes without its bundled codecs.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

set(VISPEL_VST2_SDK_PATH "" CACHE PATH "A VST 2 SDK; without one, the free headers of FST are used")
set(VISPEL_AAX_SDK_PATH "" CACHE PATH "The AAX SDK; naming it adds AAX to the plug-in formats")

# Lays FST's headers out the way JUCE looks for them.
function(vispel_stage_free_vst2_headers sdk_folder)
    find_path(VISPEL_FST_DIR fst.h PATHS /usr/include PATH_SUFFIXES pluginterfaces/fst NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    foreach(header aeffect.h aeffectx.h fst.h)
        file(READ "${VISPEL_FST_DIR}/${header}" text)
        # JUCE's hosting code counts on room for eight speakers, and corrupts the heap without it.
        string(REPLACE "speakers[];" "speakers[8];" text "${text}")
        # JUCE adds one for the terminator, and would write "Output L" past the end of the host's eight bytes.
        string(REPLACE "(MaxShortLabelLen, 8)" "(MaxShortLabelLen, 7)" text "${text}")
        # They leave the pin flags 0, so that both outputs would be inactive mono pins. Hosts read these values.
        string(REPLACE "FST_FLAG_UNKNOWN(PinIsActive)" "FST_FLAG(PinIsActive, 0)" text "${text}")
        string(REPLACE "FST_FLAG_UNKNOWN(PinIsStereo)" "FST_FLAG(PinIsStereo, 1)" text "${text}")
        string(REPLACE "FST_FLAG_UNKNOWN(PinUseSpeaker)" "FST_FLAG(PinUseSpeaker, 2)" text "${text}")
        file(CONFIGURE OUTPUT "${sdk_folder}/pluginterfaces/vst2.x/${header}" CONTENT "${text}" @ONLY)
    endforeach()
endfunction()

if(VISPEL_VST2_SDK_PATH)
    juce_set_vst2_sdk_path("${VISPEL_VST2_SDK_PATH}")
else()
    vispel_stage_free_vst2_headers("${PROJECT_BINARY_DIR}/vst2-sdk")
    juce_set_vst2_sdk_path("${PROJECT_BINARY_DIR}/vst2-sdk")
endif()

if(VISPEL_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${VISPEL_AAX_SDK_PATH}")
endif()

add_library(vispel_juce STATIC)
target_link_libraries(vispel_juce
    PRIVATE juce::juce_audio_utils juce::juce_dsp juce_vst2_sdk PNG::PNG JPEG::JPEG)
target_compile_definitions(vispel_juce
    PRIVATE
        FST_DONT_DEPRECATE_UNKNOWN
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_JACK=$<PLATFORM_ID:Linux>
        JUCE_MODAL_LOOPS_PERMITTED=1 # Only so that the tests and the stand-in host can run the message loop.
        JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1
        JUCE_PLUGINHOST_VST=1
        JUCE_PLUGINHOST_VST3=1
        JUCE_USE_CURL=0
        $<$<BOOL:${MINGW}>:JUCE_USE_DIRECTWRITE=0>
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_WEB_BROWSER=0
    INTERFACE $<TARGET_PROPERTY:vispel_juce,COMPILE_DEFINITIONS>)
target_include_directories(vispel_juce SYSTEM INTERFACE $<TARGET_PROPERTY:vispel_juce,INCLUDE_DIRECTORIES>)
target_compile_options(vispel_juce PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/w,-w>)

# The DSP module is compiled through a file of ours, which gives it a faster FFT.
get_target_property(juce_dsp_sources juce::juce_dsp INTERFACE_JUCE_MODULE_SOURCES)
set_source_files_properties(${juce_dsp_sources} PROPERTIES HEADER_FILE_ONLY ON)
set_source_files_properties(engine/dsp/JuceDspModule.cpp PROPERTIES INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}")
target_sources(vispel_juce PRIVATE engine/dsp/JuceDspModule.cpp)
target_link_libraries(vispel_juce INTERFACE $<LINK_ONLY:vispel_dsp>)
