# A VST2 host asks for the state and then copies it out of a buffer that the plug-in keeps. JUCE's VST2 wrapper keeps
# one such buffer, and frees it when any thread loads or saves a state, so a host that saves on one thread while it
# loads or saves on another copies freed memory. The wrapper is therefore compiled from a copy that keeps a buffer for
# each thread that saves: it lasts until that thread saves again, or until it is two seconds old, whichever of the
# wrapper's timer and the next save finds it first. The timer runs only while the editor is open. Loading a state no
# longer frees any.
#
# JUCE stamps its buffer with its approximate millisecond counter, which moves only when something reads the exact
# one. With no window open nothing in the plug-in does, so a buffer handed out then carries a time long past, and the
# timer's first tick once a window opens takes it for two seconds old at once. The copy ages its buffers by the
# steady clock instead, which runs whether or not anything reads it, and never steps back.
function(vispel_mend_vst2_chunks code)
    set(members "    juce::MemoryBlock chunkMemory;
    uint32 chunkMemoryTime = 0;
")
    set(kept "    using ChunkClock = std::chrono::steady_clock;
    struct HandedOutChunk { juce::MemoryBlock bytes; ChunkClock::time_point handedOut; };
    std::map<std::thread::id, HandedOutChunk> chunksHandedOut;

    // Under stateInformationLock. A host copies a chunk as soon as it has it, so one two seconds old is done with.
    void forgetOldChunks()
    {
        std::erase_if (chunksHandedOut, [now = ChunkClock::now()] (const auto& chunk)
                       { return now - chunk.second.handedOut > std::chrono::seconds (2); });
    }
")
    set(saving "        chunkMemory = std::move (block);
")
    set(saving_for_this_thread "        forgetOldChunks();
        auto& [chunkMemory, chunkMemoryTime] = chunksHandedOut[std::this_thread::get_id()];
${saving}")
    set(stamping "        chunkMemoryTime = juce::Time::getApproximateMillisecondCounter();
")
    set(stamping_steadily "        chunkMemoryTime = ChunkClock::now();
")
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
        members kept saving saving_for_this_thread stamping stamping_steadily loading nothing expiring expiring_each)
    if(NOT "${${code}}" STREQUAL "")
        set(${code} "#include <chrono>\n#include <map>\n#include <thread>\n\n${${code}}")
    endif()
    set(${code} "${${code}}" PARENT_SCOPE)
endfunction()

function(vispel_keep_vst2_chunks_for_each_thread target)
    vispel_compile_mended_wrapper(${target} VST2 VST vispel_mend_vst2_chunks)
endfunction()
