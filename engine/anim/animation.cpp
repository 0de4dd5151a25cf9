/*
 * Plays named clips on one object, with one AnimationState per name and a queue of states that
 * wait their turn. Play and PlayQueued look the state up through SyncStates, then start or queue
 * it; Advance steps the playing states, halts the ended ones, starts the queue and sends the
 * passed events last. States are added but never removed, and each sits behind its own pointer, so
 * the raw pointers in queue_ stay valid while states_ grows.
 */
#include "engine/anim/animation.hpp"

#include <algorithm>

#include "engine/anim/animation_events.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"

REGISTER_COMPONENT(Animation, ExecutionOrder::Default);

void Animation::fields(FieldVisitor& f) {
    f("clip", clip);
    f("clips", clips);
    f("playAutomatically", playAutomatically);
}

void Animation::Awake() {
    AnimationPlayer::Awake();
    SyncStates();
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

// Adds a state for each clip whose name has none yet, so clips put into the lists after Awake turn
// up at the next lookup. The first clip to take a name keeps it.
void Animation::SyncStates() {
    auto add = [&](AnimationClip* c) {
        if (c && !Find(c->name())) states_.push_back(std::make_unique<AnimationState>(gameObject(), c, c->name()));
    };
    add(clip);
    for (AnimationClip* c : clips) add(c);
}

AnimationState* Animation::Find(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) {
    SyncStates();
    return Find(name);
}

std::vector<AnimationState*> Animation::states() {
    SyncStates();
    std::vector<AnimationState*> r;
    for (auto& s : states_) r.push_back(s.get());
    return r;
}

void Animation::AddClip(AnimationClip* c, const std::string& name) {
    if (!c) return;
    const std::string& n = name.empty() ? c->name() : name;
    if (!Find(n)) states_.push_back(std::make_unique<AnimationState>(gameObject(), c, n));
}

int Animation::GetClipCount() {
    SyncStates();
    return int(states_.size());
}

bool Animation::Play() { return clip && Play(clip->name()); }

bool Animation::Play(const std::string& name) {
    // Looked up before anything changes, so an unknown name leaves the queue and the playing clips
    // as they are.
    AnimationState* s = GetState(name);
    if (!s) return false;
    queue_.clear();
    for (auto& other : states_)
        if (other.get() != s && other->playing_) other->Halt();
    if (!s->playing_) s->Start();
    return true;
}

bool Animation::PlayQueued(const std::string& name) {
    AnimationState* s = GetState(name);
    if (!s) return false;
    if (!isPlaying()) {
        s->SetTime(0);
        return Play(name);
    }
    queue_.push_back(s);
    return true;
}

void Animation::Stop() {
    queue_.clear();
    for (auto& s : states_) s->Halt();
}

// The queue stays: if this was the last playing clip, the next Advance starts the first queued
// one.
void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) s->Halt();
}

void Animation::Rewind() {
    for (auto& s : states_) s->SetTime(0);
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) s->SetTime(0);
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = Find(name);
    return s && s->playing_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->playing_; });
}

void Animation::Sample() {
    for (auto& s : states_)
        if (s->playing_) s->Sample();
}

void Animation::Advance(float dt) {
    // Events are sent once every state has stepped: a handler may play, stop or add clips.
    std::vector<std::pair<ClipEvent, std::string>> fired;
    std::vector<const ClipEvent*> passed;
    auto step = [&](AnimationState& s) {
        passed.clear();
        bool ended = s.Step(dt, passed);
        // Copied, so the list does not depend on the states while handlers run. The name is the
        // clip's own, even where AddClip gave the state another.
        for (const ClipEvent* e : passed) fired.emplace_back(*e, s.clip()->name());
        if (ended) s.Halt();
        return !ended;
    };
    bool anyPlaying = false;
    for (auto& s : states_)
        if (s->playing_ && step(*s)) anyPlaying = true;
    // The next queued clip takes over in the same phase, so no frame shows neither.
    while (!anyPlaying && !queue_.empty()) {
        AnimationState* next = queue_.front();
        queue_.erase(queue_.begin());
        next->SetTime(0);
        next->Start();
        // Stepped by the full dt; a clip that already ends here gives way to the next in the queue
        // at once.
        anyPlaying = step(*next);
    }
    for (auto& [event, clipName] : fired) AnimationEvents::Send(gameObject(), event, clipName);
}
