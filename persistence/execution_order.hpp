#pragma once
// The execution orders of the game's components: a lower order runs its hooks
// earlier in every phase of the frame. Saved progress reads the save first, then
// the translation picks the language, then the frame controller lays out the
// room, then the cat, then everything else; the close-up's mobile runs late.
// It sits in the game's lowest folder so every game folder can include it.
#include "engine/core/objects/component_registry.hpp"

namespace ExecutionOrder {
inline constexpr int Progress = -300;
inline constexpr int Translation = -250;
inline constexpr int FrameController = -200;
inline constexpr int Cat = -100;
inline constexpr int Late = 100;
}  // namespace ExecutionOrder
