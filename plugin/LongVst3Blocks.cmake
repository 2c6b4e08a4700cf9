# JUCE's VST3 wrapper renders into a buffer of the block size that the host announced, and writes past its end when
# the host sends more. The processor never gets a say in that, so the wrapper is compiled from a copy whose buffer has
# room to spare, and grows rather than overflows if even that is not enough.
function(vispel_mend_long_vst3_blocks code)
    set(spare_samples 65536)
    set(sizing "bufferMapper.prepare (bufferSize);")
    set(spare_sizing "bufferMapper.prepare (jmax (bufferSize, ${spare_samples}));")
    set(mapping "ClientRemappedBuffer<FloatType> remappedBuffer")
    set(growing_mapping "if (data.numSamples > jmax (pluginInstance->getBlockSize(), ${spare_samples}))
            bufferMapper.prepare (data.numSamples);
        ${mapping}")
    vispel_mend_wrapper(${code} "the VST3 writes past its buffer when a host sends a block longer than it announced."
        sizing spare_sizing mapping growing_mapping)
    set(${code} "${${code}}" PARENT_SCOPE)
endfunction()

function(vispel_allow_long_vst3_blocks target)
    vispel_compile_mended_wrapper(${target} VST3 VST3 vispel_mend_long_vst3_blocks)
endfunction()
