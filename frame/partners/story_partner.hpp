#pragma once
// The story's current phase and the one way to change it. The story's component
// implements ChangePhaseNow and registers itself; until then ChangePhase is skipped.
#include <string>

#include "engine/core/objects/component.hpp"

class StoryPartner : public Component {
public:
    static inline std::string phase;
    static inline Ref<StoryPartner> instance;

    static void ChangePhase(const std::string& name) {
        if (instance) instance->ChangePhaseNow(name);
    }
    virtual void ChangePhaseNow(const std::string& name) = 0;
};

// The ending's phase: −1 before the ending begins.
struct EndPhase {
    static inline int phase = -1;
};
