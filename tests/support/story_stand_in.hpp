#pragma once
// Stands in for the story in fixture scenes: a phase change is just the new phase,
// and the changes are kept in order.
#include <string>
#include <vector>

#include "engine/core/partners.hpp"
#include "frame/partners/story_partner.hpp"

class StoryStandIn : public StoryPartner {
public:
    std::vector<std::string> changes;
    void Awake() override { Partners::Register<StoryPartner>(this); }
    void ChangePhaseNow(const std::string& name) override {
        changes.push_back(name);
        phase = name;
    }
    std::vector<std::string> storyLines() const override { return {}; }
};
