#pragma once
// The clip player the game's objects carry: a default clip and a list of clips
// by name; play, queue, rewind, stop, and each clip's state (time, speed).
//
//   anim->Play();                         // the default clip
//   anim->Play("cat_meow");               // stops the others; a playing clip carries on
//   anim->PlayQueued("lucky_release");    // once nothing else plays
//   if (anim->IsPlaying("box_wiggle")) ...
//   if (AnimationState* s = (*anim)["fliege_1"]) s->speed = 0.5f;
//
// Clips advance and are applied in the frame's animation phase. A once clip
// that reaches its end is applied at its end, stops and rewinds; the object
// keeps the end pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.hpp"
#include "engine/anim/animation_system.hpp"

class Animation : public AnimationPlayer {
public:
    AnimationClip* clip = nullptr;          // the default clip
    std::vector<AnimationClip*> clips;      // every clip it can play by name (the default joins them)
    bool playAutomatically = true;          // play the default clip whenever it is enabled

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Advance(float dt) override;

    // False when there is no such clip (nothing changes then).
    bool Play();
    bool Play(const std::string& name);
    // Plays `name` from its start once every playing clip has ended; at once
    // when nothing plays. Queued clips play one after another.
    bool PlayQueued(const std::string& name);
    // Stopped clips rewind; the objects keep their current pose.
    void Stop();
    void Stop(const std::string& name);
    // Back to the start; shown in the next animation phase if playing.
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Applies every playing clip at its current time, now.
    void Sample();

    AnimationState* operator[](const std::string& name) { return GetState(name); }
    AnimationState* GetState(const std::string& name);
    std::vector<AnimationState*> states();
    // A clip added at run time, under its own name unless another is given.
    void AddClip(AnimationClip* c, const std::string& name = "");
    int GetClipCount();

private:
    void SyncStates();
    AnimationState* Find(const std::string& name) const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<AnimationState*> queue_;
};
