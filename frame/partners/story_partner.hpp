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
    // --phase: the phase the story starts in when the scene loads ("" for its own start).
    static inline std::string startPhase;

    virtual void ChangePhaseNow(const std::string& name) = 0;
    // The cat's first meal and first look into its belly each have a message of their own.
    virtual void SpecialMessageNow(const std::string& name) { ChangePhaseNow(name); }
    // Every phase the story's lines name or the game's parts set, and whether a name is one.
    virtual std::vector<std::string> PhaseNames() const { return {}; }
    virtual bool KnowsPhase(const std::string& name) const { return false; }
    // The script as written in the scene (before the story parsed it).
    virtual std::vector<std::string> storyLines() const = 0;
};

// The ending's phase: −1 before the ending begins.
struct EndPhase {
    static inline int phase = -1;
};
