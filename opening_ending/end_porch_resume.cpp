#include "opening_ending/end_porch_resume.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/platform/storage.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

// After the story has taken a start phase and the frame controller its first frames.
REGISTER_COMPONENT(EndPorchResume, ExecutionOrder::Late);

void EndPorchResume::fields(FieldVisitor& f) {
    f("toEndThing", toEndThing);
    f.State("checked", checked);
    f.State("resumed", resumed);
}

bool EndPorchResume::IsEndPorchPhase(const std::string& phase) {
    static const char* const kPhases[] = {"end_porch",       "end_alive",  "end_dead",   "end_share",
                                          "end_share_yes",   "end_share_no", "end_unlock",
                                          "end_already_unlocked"};
    for (const char* p : kPhases)
        if (phase == p) return true;
    return false;
}

std::optional<bool> EndPorchResume::KeptDecision() {
    std::string bytes, why;
    switch (Storage::ReadExisting(kFile, bytes, why)) {
        case Storage::ReadStatus::Missing: return std::nullopt;
        case Storage::ReadStatus::Read: break;
        default:
            Log::Warn("END", Storage::PathOf(kFile) + ": cannot be read, the game starts in the house (" + why + ")");
            return std::nullopt;
    }
    // A file left from a game that was started over belongs to nobody.
    if (!Progress::hasBoughtHammer) {
        Log::Info("END", "an ending kept from an earlier game is forgotten");
        ForgetDecision();
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_object()) {
        auto it = j.find("decision");
        if (it != j.end() && it->is_string()) {
            if (*it == "alive") return true;
            if (*it == "dead") return false;
        }
    }
    Log::Warn("END", Storage::PathOf(kFile) + ": no decision \"alive\" or \"dead\" in it, the file is skipped");
    return std::nullopt;
}

void EndPorchResume::KeepDecision(bool alive) {
    nlohmann::json j = {{"decision", alive ? "alive" : "dead"}};
    if (!Storage::WriteFile(kFile, j.dump()))
        Log::Warn("END", "could not keep the decision in " + Storage::PathOf(kFile));
}

void EndPorchResume::ForgetDecision() {
    if (!Storage::DeleteFile(kFile)) Log::Warn("END", "could not delete " + Storage::PathOf(kFile));
}

void EndPorchResume::Update() {
    if (checked || Nurse::time < 2) return;
    checked = true;
    Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
    if (!nurse || !toEndThing) return;
    const std::string phase = StoryPartner::phase;
    const bool byPhase = IsEndPorchPhase(phase);
    std::optional<bool> kept = KeptDecision();
    if (!byPhase && !kept) return;
    Progress::isFinallyAlive = phase == "end_dead" ? false : kept.value_or(true);
    Log::Info("END", std::string("the end porch opens again, the cat ") + (Progress::isFinallyAlive ? "alive" : "dead"));
    // As the final mirror leaves it: the actions locked until the porch has waited.
    Nurse::actionsLocked = true;
    nurse->ShowDetail(toEndThing.get(), 1, true);
    // The box waits for its taps; a later phase of the end porch starts again to look at
    // (opening the view has cleared it, as any thing's opening does).
    const bool later = byPhase && phase != "end_alive" && phase != "end_dead";
    if (auto* story = Partners::Get<StoryPartner>()) story->ChangePhaseNow(later ? phase : "end_porch");
    resumed = true;
}
