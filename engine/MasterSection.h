#pragma once

#include "engine/Parameters.h"
#include "engine/effects/ReverbProcessor.h"
#include "engine/effects/RoomStage.h"
#include "engine/effects/ToneStage.h"

#include <atomic>
#include <vector>

namespace vispel {

/// What the instrument passes through on its way out.
///
///     in -+--------+-+----------+- tone and volume - out
///         +- room -+ +- reverb -+
///
/// Any thread may make a choice. The audio thread carries it out at the start of its next block, so that a reset or a
/// new character never meets a stage in the middle of its work.
class MasterSection {
public:
    /// `maxBlockSize` is the longest block that `process` will be given.
    explicit MasterSection(std::size_t maxBlockSize);

    /// Call while audio is stopped. The rooms are laid out for `usualBlockSize`, but take any.
    void prepare(double sampleRateHz, int usualBlockSize, const ParameterValues& values);
    /// Audio thread, at the start of every block. Carries out the choices made since the last; levels that are to jump
    /// go to `values`.
    void serveRequests(const ParameterValues& values) noexcept;
    /// Audio thread, after `serveRequests`, in a block in which a parameter has moved: the levels glide to `values`
    /// over `glideSamples`, which may span several blocks. Values that stay where they were leave a glide alone.
    void setParameters(const ParameterValues& values, int glideSamples) noexcept;
    /// Audio thread, with denormals flushed by the caller. In place; with `leftOnly`, the left channel feeds both
    /// sides of the room and the reverb.
    void process(StereoBlock block, bool leftOnly) noexcept;

    /// An index outside its table means entry 0.
    void setRoomIndex(int index) noexcept;
    void loadReverbCharacter(int index) noexcept;
    /// A room that comes back on starts from silence.
    void setRoomOff(bool off) noexcept;
    /// Silences the reverb's tail, even if the switch stays where it was.
    void setReverbOff(bool off) noexcept;
    /// The next block takes its levels at once, instead of gliding to them.
    void syncGainsToParameters() noexcept { gainJumpRequest = true; }

    [[nodiscard]] int getRoomIndex() const noexcept { return roomIndex; }
    [[nodiscard]] int getReverbCharacter() const noexcept { return reverbCharacter; }
    [[nodiscard]] bool isRoomOff() const noexcept { return roomOff; }
    [[nodiscard]] bool isReverbOff() const noexcept { return reverbOff; }

private:
    void applyReverbCharacter() noexcept;
    [[nodiscard]] StereoBlock send(StereoBlock block, bool leftOnly) noexcept;

    RoomStage rooms;
    ReverbProcessor reverb;
    ToneStage toneStage;
    SmoothedGain roomLevel, reverbLevel;
    std::vector<float> sendLeft, sendRight;

    std::atomic<int> roomIndex{0}, reverbCharacter{0};
    std::atomic<bool> roomOff{false}, reverbOff{false};
    std::atomic<bool> roomResetRequest{false}, reverbResetRequest{false}, characterRequest{false},
        gainJumpRequest{false};
};

} // namespace vispel
