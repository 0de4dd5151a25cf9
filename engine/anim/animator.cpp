#include "engine/anim/animator.hpp"

#include "engine/anim/animation_events.hpp"
#include "engine/anim/clip_sampler.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"

REGISTER_COMPONENT(Animator, ExecutionOrder::Default);

const std::string& AnimatorState::stateName() const {
    static const std::string none;
    return !name.empty() ? name : (clip ? clip->name() : none);
}

void Animator::fields(FieldVisitor& f) {
    f("speed", speed);
    f("states", states);
    f("defaultState", defaultState);
}

void Animator::OnEnable() { Enter(defaultState.empty() ? (states.empty() ? -1 : 0) : Find(defaultState), 0); }

int Animator::Find(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].stateName() == name) return int(i);
    return -1;
}

const AnimatorState* Animator::Current() const {
    return current_ >= 0 && size_t(current_) < states.size() ? &states[size_t(current_)] : nullptr;
}

void Animator::Enter(int index, double time) {
    current_ = index;
    time_ = time;
    hold_ = true;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
    int i = Find(stateName);
    if (i < 0) return false;
    const AnimationClip* c = states[size_t(i)].clip;
    Enter(i, c ? double(normalizedTime) * c->length() : 0.0);
    return true;
}

bool Animator::HasState(const std::string& stateName) const { return Find(stateName) >= 0; }

bool Animator::IsInState(const std::string& stateName) const {
    const AnimatorState* s = Current();
    return s && s->stateName() == stateName;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimatorState* s = Current();
    return s ? s->stateName() : none;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Current();
    if (!s || !s->clip || s->clip->length() <= 0) return 0.0f;
    return float(time_ / s->clip->length());
}

void Animator::Advance(float dt) {
    const AnimatorState* s = Current();
    if (!s || !s->clip) return;
    // Events from where this phase starts; a fresh state counts one at its very start.
    double segmentFrom = time_;
    bool segmentFresh = hold_;
    if (!hold_) time_ += double(dt) * speed * s->speed;
    hold_ = false;
    std::vector<const ClipEvent*> passed;
    std::vector<std::pair<ClipEvent, std::string>> fired;
    auto collect = [&](const AnimationClip& c, double a, double b, bool atStart) {
        passed.clear();
        c.EventsBetween(a, b, c.wrapMode(), atStart, passed);
        for (const ClipEvent* e : passed) fired.emplace_back(*e, c.name());
    };
    // A once clip that has ended hands over to its next state, carrying the time
    // left over. Bounded, so a ring of empty clips cannot hang the frame.
    for (size_t hops = 0; hops < states.size(); ++hops) {
        const AnimationClip& c = *s->clip;
        if (c.wrapMode() != WrapMode::Once || s->next.empty() || time_ < c.length()) break;
        int next = Find(s->next);
        if (next < 0 || !states[size_t(next)].clip) break;
        // The end of the clip it leaves, for properties the next clip leaves out.
        SampleClip(c, gameObject(), c.length());
        collect(c, segmentFrom, c.length(), segmentFresh);
        double over = time_ - c.length();
        Enter(next, over);
        hold_ = false;
        s = Current();
        segmentFrom = 0;
        segmentFresh = true;
    }
    const AnimationClip& c = *s->clip;
    SampleClip(c, gameObject(), AnimationClip::WrapTime(float(time_), c.length(), c.wrapMode()));
    collect(c, segmentFrom, time_, segmentFresh);
    // Sent last: a handler may change states or play another one.
    for (auto& [event, clipName] : fired) AnimationEvents::Send(gameObject(), event, clipName);
}
