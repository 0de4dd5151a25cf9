/*
 * Keeps the players in the order they woke and advances the eligible ones in each step. The first
 * Awake hooks Step into the frame loop, and the destructor takes a player out of the list. During
 * a step, entries are only nulled or appended, so the loop's indexes stay good; the nulls are
 * erased once it is over.
 */
#include "engine/anim/animation_system.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"

namespace {
struct Registry {
    std::vector<AnimationPlayer*> players;  // null where one left during a step
    bool stepping = false;
};
Registry& Players() {
    static Registry r;
    return r;
}

void HookIntoFrame() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    FrameLoop::Systems().animation.push_back([](float dt) { AnimationSystem::Step(dt); });
}
}  // namespace

void AnimationPlayer::Awake() {
    HookIntoFrame();
    auto& list = Players().players;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

AnimationPlayer::~AnimationPlayer() {
    Registry& r = Players();
    auto it = std::find(r.players.begin(), r.players.end(), this);
    if (it == r.players.end()) return;
    // Erasing here would shift the later players down one place and the running loop would skip
    // one.
    if (r.stepping) *it = nullptr;
    else r.players.erase(it);
}

void AnimationSystem::Step(float dt) {
    Registry& r = Players();
    if (r.stepping) return;
    r.stepping = true;
    // Players that wake during the step (a clip switching an object on) wait for the next one.
    const size_t count = r.players.size();
    const World* world = World::exists() ? &World::current() : nullptr;
    for (size_t i = 0; i < count; ++i) {
        AnimationPlayer* p = r.players[i];
        if (p && !p->isDestroyed() && p->gameObject()->world() == world && p->isActiveAndEnabled()) p->Advance(dt);
    }
    r.stepping = false;
    r.players.erase(std::remove(r.players.begin(), r.players.end(), nullptr), r.players.end());
}
