# A VST2 host asks for the state and then copies it out of a buffer that the plug-in keeps. JUCE's VST2 wrapper keeps
# one such buffer, and frees it when any thread loads or saves a state, so a host that saves on one thread while it
# loads or saves on another copies freed memory. The wrapper is therefore compiled from a copy that keeps a buffer for
# each thread that saves: it lasts until that thread saves again, or until the wrapper's timer finds it two seconds
# old, as JUCE's own buffer does. Loading a state no longer frees any.
function(vispel_keep_vst2_chunks_for_each_thread target)
    get_target_property(modules juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(module "${modules}/juce_audio_plugin_client")
    file(READ "${module}/VST/juce_VST_Wrapper.cpp" wrapper)
    string(REPLACE "\r\n" "\n" wrapper "${wrapper}")

    set(members "    juce::MemoryBlock chunkMemory;
    uint32 chunkMemoryTime = 0;
")
    set(saving "        chunkMemory = std::move (block);
")
    set(loading "            {
                const ScopedLock lock (stateInformationLock);

                chunkMemory.reset();
                chunkMemoryTime = 0;
            }
")
    set(expiring "            if (chunkMemoryTime > 0
                 && chunkMemoryTime < juce::Time::getApproximateMillisecondCounter() - 2000
                 && ! recursionCheck)
            {
                chunkMemory.reset();
                chunkMemoryTime = 0;
            }
")
    vispel_return_unless_wrapper_holds(wrapper
        "This JUCE has another VST2 wrapper. Check that it survives states saved on two threads."
        members saving loading expiring)

    string(REPLACE "${members}" "    struct HandedOutChunk { juce::MemoryBlock bytes; uint32 timeMs = 0; };
    std::map<std::thread::id, HandedOutChunk> chunksHandedOut;
" wrapper "${wrapper}")
    string(REPLACE "${saving}" "        auto& [chunkMemory, chunkMemoryTime] = chunksHandedOut[std::this_thread::get_id()];
${saving}" wrapper "${wrapper}")
    string(REPLACE "${loading}" "" wrapper "${wrapper}")
    string(REPLACE "${expiring}" "            if (! recursionCheck)
                std::erase_if (chunksHandedOut, [now = juce::Time::getApproximateMillisecondCounter()] (const auto& chunk)
                               { return now - chunk.second.timeMs > 2000; });
" wrapper "${wrapper}")

    vispel_compile_wrapper_copy(${target} VST2 VST "#include <map>\n#include <thread>\n\n${wrapper}")
endfunction()
