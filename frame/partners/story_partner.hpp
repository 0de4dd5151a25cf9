#pragma once
// The story's current phase and the one way to change it. The story's
// component registers itself as this partner; without one, a phase change is
// skipped and the translators' tools find no story lines.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class StoryPartner : public Component {
public:
    static inline std::string phase;

    virtual void ChangePhaseNow(const std::string& name) = 0;
    // The script as written in the scene (before the story parsed it).
    virtual std::vector<std::string> storyLines() const = 0;
};

// The ending's phase: −1 before the ending begins.
struct EndPhase {
    static inline int phase = -1;
};
