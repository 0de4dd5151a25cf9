#pragma once
// The playback of one clip on one Animation: its time, speed and wrap mode.
// Reached as anim["cat_meow"] (null when the Animation has no clip of that name).
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"

class GameObject;

class AnimationState {
public:
    AnimationState(GameObject* owner, AnimationClip* clip, std::string name);

    const std::string& name() const { return name_; }
    AnimationClip* clip() const { return clip_; }
    float length() const { return clip_->length(); }

    // Seconds into the state; may run past the length (a loop counts on).
    // A time set here is the time shown in the next animation phase: that phase
    // samples it as it is and advances from it only in the phase after.
    float time() const { return float(time_); }
    void SetTime(float t);
    // Time as a fraction of the length.
    float normalizedTime() const;
    void SetNormalizedTime(float n);

    float speed = 1;   // 2 plays twice as fast, -1 backwards
    WrapMode wrapMode; // the clip's, unless changed here

    // Playing. Enabling a state directly leaves the others as they are (Play stops them).
    bool enabled() const { return playing_; }
    void SetEnabled(bool on);

    // Applies the clip at the current time to the object now, playing or not.
    void Sample() const;
    // Time to the end and the end applied at once (a playing loop carries on from its start).
    void JumpToEnd();

private:
    friend class Animation;
    // One animation phase: advance (unless the time was just set), sample, and
    // collect the events passed. True when a once clip has reached its end.
    bool Step(float dt, std::vector<const ClipEvent*>& events);
    void Start();  // playing from the current time, shown as it is first
    void Halt();   // stopped and rewound

    GameObject* owner_;
    AnimationClip* clip_;
    std::string name_;
    double time_ = 0;
    bool playing_ = false;
    bool hold_ = true;
};
