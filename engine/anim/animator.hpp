#pragma once
// A small state player with an overall speed: a list of states, each a clip
// with its own speed and an optional state that follows when a once clip
// ends. Enabling it starts the default state from its beginning (the title's
// logo animator is made ready disabled and switched on when its turn comes).
//
//   { "type": "Animator", "speed": 2, "defaultState": "logo_in",
//     "states": [ { "clip": "logo_in", "next": "logo_idle" }, { "clip": "logo_idle" } ] }
//
// A once clip without a next state holds its last frame; loop, ping-pong and
// clamp-forever clips run as their wrap mode says.
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_system.hpp"

struct AnimatorState {
    std::string name;     // empty: the clip's name
    AnimationClip* clip = nullptr;
    float speed = 1;
    std::string next;     // the state after a once clip ends; empty: stay

    void fields(FieldVisitor& f) {
        f("name", name);
        f("clip", clip);
        f("speed", speed);
        f("next", next);
    }
    const std::string& stateName() const;
};

class Animator : public AnimationPlayer {
public:
    float speed = 1;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state

    void fields(FieldVisitor& f) override;
    void OnEnable() override;
    void Advance(float dt) override;

    // Enters a state at a fraction of its clip (0 = its start); false when there is none.
    bool Play(const std::string& stateName, float normalizedTime = 0);
    bool HasState(const std::string& stateName) const;
    bool IsInState(const std::string& stateName) const;
    // The current state's name; empty when it has none (no states).
    const std::string& currentState() const;
    // Seconds into the current state, and that as a fraction of its clip's length
    // (past 1 once a loop has gone round).
    float stateTime() const { return float(time_); }
    float normalizedTime() const;

private:
    int Find(const std::string& name) const;  // -1 when there is none
    const AnimatorState* Current() const;
    void Enter(int index, double time);

    int current_ = -1;  // an index, so a states list that grows stays valid
    double time_ = 0;
    bool hold_ = true;
};
