# A VST2 host asks for the state and then copies it out of a buffer that the plug-in keeps. JUCE's VST2 wrapper keeps
# one such buffer, and frees it when any thread loads or saves a state, so a host that saves on one thread while it
# loads or saves on another copies freed memory. The wrapper is therefore compiled from a copy that keeps a buffer for
# each thread that saves: it lasts until that thread saves again, or until it is two seconds old, as JUCE's own buffer
# does, whichever of the wrapper's timer and the next save finds it first. The timer runs only while the editor is
# open. Loading a state no longer frees any.
function(vispel_mend_vst2_chunks code)
    set(members "    juce::MemoryBlock chunkMemory;
    uint32 chunkMemoryTime = 0;
")
    set(kept "    struct HandedOutChunk { juce::MemoryBlock bytes; uint32 timeMs = 0; };
    std::map<std::thread::id, HandedOutChunk> chunksHandedOut;

    // Under stateInformationLock. A host copies a chunk as soon as it has it, so one two seconds old is done with.
    void forgetOldChunks()
    {
        std::erase_if (chunksHandedOut, [now = juce::Time::getApproximateMillisecondCounter()] (const auto& chunk)
                       { return now - chunk.second.timeMs > 2000; });
    }
")
    set(saving "        chunkMemory = std::move (block);
")
    set(saving_for_this_thread "        forgetOldChunks();
        auto& [chunkMemory, chunkMemoryTime] = chunksHandedOut[std::this_thread::get_id()];
${saving}")
    set(loading "            {
                const ScopedLock lock (stateInformationLock);

                chunkMemory.reset();
                chunkMemoryTime = 0;
            }
")
    set(nothing "")
    set(expiring "            if (chunkMemoryTime > 0
                 && chunkMemoryTime < juce::Time::getApproximateMillisecondCounter() - 2000
                 && ! recursionCheck)
            {
                chunkMemory.reset();
                chunkMemoryTime = 0;
            }
")
    set(expiring_each "            if (! recursionCheck)
                forgetOldChunks();
")
    set(risk "the VST2 lets a host that saves a state on one thread while it loads or saves one on another read")
    vispel_mend_wrapper(${code} "${risk} freed memory."
        members kept saving saving_for_this_thread loading nothing expiring expiring_each)
    if(NOT "${${code}}" STREQUAL "")
        set(${code} "#include <map>\n#include <thread>\n\n${${code}}")
    endif()
    set(${code} "${${code}}" PARENT_SCOPE)
endfunction()

function(vispel_keep_vst2_chunks_for_each_thread target)
    vispel_compile_mended_wrapper(${target} VST2 VST vispel_mend_vst2_chunks)
endfunction()
