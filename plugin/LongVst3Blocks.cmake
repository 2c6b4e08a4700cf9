# JUCE's VST3 wrapper renders into a buffer of the block size that the host announced, and writes past its end when
# the host sends more. The processor never gets a say in that, so the wrapper is compiled from a copy whose buffer has
# room to spare, and grows rather than overflows if even that is not enough.
function(vispel_allow_long_vst3_blocks target)
    get_target_property(modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(module "${modules}/juce_audio_plugin_client")
    file(READ "${module}/VST3/juce_VST3_Wrapper.cpp" wrapper)

    set(spare_samples 65536)
    set(sizing "bufferMapper.prepare (bufferSize);")
    set(mapping "ClientRemappedBuffer<FloatType> remappedBuffer")
    vispel_return_unless_wrapper_holds(wrapper
        "This JUCE has another VST3 wrapper. Check that it survives a block longer than announced." sizing mapping)
    string(REPLACE "${sizing}" "bufferMapper.prepare (jmax (bufferSize, ${spare_samples}));" wrapper "${wrapper}")
    string(REPLACE "${mapping}" "if (data.numSamples > jmax (pluginInstance->getBlockSize(), ${spare_samples}))
            bufferMapper.prepare (data.numSamples);
        ${mapping}" wrapper "${wrapper}")

    vispel_compile_wrapper_copy(${target} VST3 VST3 "${wrapper}")
endfunction()
