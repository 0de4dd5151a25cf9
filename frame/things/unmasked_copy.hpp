#pragma once
// A sprite copied out of a close-up to stand beside the room's darkness under the camera,
// unclipped by the close-up's mask: the portrait's shining eyes, the topology cabinet's own
// darkness. The copy follows its original's place and size on the screen.
#include <string>

#include "engine/core/math/color.hpp"

class SpriteRenderer;
class Transform;

// A shown, unmasked copy of `original` under `parent`, in `color`; null without either.
SpriteRenderer* MakeUnmaskedCopy(SpriteRenderer* original, Transform* parent, const std::string& name, Color color);
// Puts `copy` where `original` is in the world, at its world scale.
void FollowInWorld(SpriteRenderer* copy, const SpriteRenderer* original);
