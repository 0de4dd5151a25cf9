#pragma once
// Applies a clip at one time to an object tree: every curve's value at that
// time goes into its target (the object itself or a descendant by path).
class AnimationClip;
class GameObject;

// `clipTime` is already wrapped into the clip (see AnimationClip::WrapTime).
// Targets or fields the tree lacks are skipped, and logged once per clip and curve.
void SampleClip(const AnimationClip& clip, GameObject* root, float clipTime);
