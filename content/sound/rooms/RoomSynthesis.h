#pragma once

#include "content/sound/rooms/RoomRecipes.h"

#include <vector>

namespace vispel::content {

inline constexpr int roomSampleRateHz = 44100;

/// Left and right.
using RoomResponse = std::array<std::vector<float>, 2>;

/// What a pair of microphones hears of a click in the room, always the same for the same recipe.
/// The direct sound is left out and time counts from its arrival, since the plug-in adds the room to the dry signal.
[[nodiscard]] RoomResponse synthesiseRoom(const RoomRecipe& recipe);

} // namespace vispel::content
