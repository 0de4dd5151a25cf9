/*
 * Moves one clip's time along and samples the clip onto its owner. SetTime, Start and Halt raise
 * hold_, which makes the next Step show time_ unchanged and count as fresh for events. That Step
 * clears it, so the following one advances.
 */
#include "engine/anim/animation_state.hpp"

#include "engine/anim/clip_sampler.hpp"

AnimationState::AnimationState(GameObject* owner, AnimationClip* clip, std::string name)
    : wrapMode(clip->wrapMode()), owner_(owner), clip_(clip), name_(std::move(name)) {}

void AnimationState::SetTime(float t) {
    time_ = t;
    hold_ = true;
}

float AnimationState::normalizedTime() const { return length() > 0 ? float(time_ / length()) : 0.0f; }

void AnimationState::SetNormalizedTime(float n) { SetTime(n * length()); }

void AnimationState::SetEnabled(bool on) {
    if (on && !playing_) Start();
    else if (!on) playing_ = false;
}

void AnimationState::Sample() const {
    SampleClip(*clip_, owner_, AnimationClip::WrapTime(float(time_), length(), wrapMode));
}

void AnimationState::JumpToEnd() {
    SetTime(length());
    SampleClip(*clip_, owner_, length());
}

void AnimationState::Start() {
    playing_ = true;
    hold_ = true;
}

void AnimationState::Halt() {
    playing_ = false;
    time_ = 0;
    hold_ = true;
}

bool AnimationState::Step(float dt, std::vector<const ClipEvent*>& events) {
    const double from = time_;
    const bool fresh = hold_;
    if (!hold_) time_ += double(dt) * double(speed);
    Sample();
    hold_ = false;
    clip_->EventsBetween(from, time_, wrapMode, fresh, events);
    if (wrapMode != WrapMode::Once) return false;
    // Played backwards, the end is 0: at speed -1 with dt 0.5, a time of 0.25 becomes -0.25 and a
    // once clip reports its end.
    return speed >= 0 ? time_ >= length() : time_ <= 0;
}
