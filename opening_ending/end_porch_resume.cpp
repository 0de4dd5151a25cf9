#include "opening_ending/end_porch_resume.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/platform/storage.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "opening_ending/end_controller.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

// After the story has taken a start phase and the frame controller its first frames.
REGISTER_COMPONENT(EndPorchResume, ExecutionOrder::Late);

void EndPorchResume::fields(FieldVisitor& f) {
    f("toEndThing", toEndThing);
    f("endObject", endObject);
    f.State("checked", checked);
    f.State("resumed", resumed);
}

// Names are compared whole, so a phase missing from this list, such as "end_intro", does not open
// the porch.
bool EndPorchResume::IsEndPorchPhase(const std::string& phase) {
    static const char* const kPhases[] = {"end_porch",       "end_alive",  "end_dead",   "end_share",
                                          "end_share_yes",   "end_share_no", "end_unlock",
                                          "end_already_unlocked"};
    for (const char* p : kPhases)
        if (phase == p) return true;
    return false;
}

namespace {
// The file's bytes; nothing when there is none or it cannot be read, which is
// logged and moved out of the way, so the next decision is kept beside it and
// never written over it.
std::optional<std::string> ReadKeptFile() {
    const char* file = EndPorchResume::kFile;
    std::string bytes, why;
    switch (Storage::ReadExisting(file, bytes, why, DataLimits::kEndingBytes)) {
        case Storage::ReadStatus::Missing: return std::nullopt;
        case Storage::ReadStatus::Read: return bytes;
        case Storage::ReadStatus::Unreadable: break;
    }
    const std::string aside = Storage::MoveAside(file);
    Log::Warn("END", Storage::PathOf(file) + ": cannot be read (" + why + "), the game starts in the house" +
                         (aside.empty() ? std::string(", and it cannot be moved aside") : ", kept as " + aside));
    return std::nullopt;
}

// The file's object; null when it is none (not JSON, nested too deeply, another value).
nlohmann::json ObjectIn(const std::string& text) {
    try {
        nlohmann::json j = ParseJsonLimited(text, EndPorchResume::kFile);
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return nullptr;
}
}  // namespace

EndPorchResume::Kept EndPorchResume::KeptIn(const std::string& text) {
    const nlohmann::json j = ObjectIn(text);
    if (!j.is_object()) return Kept::None;
    auto at = j.find("at");
    const bool atPorch = at == j.end() || (at->is_string() && *at == "porch");
    if (at != j.end() && at->is_string() && *at == "decide") return Kept::Decide;
    auto it = j.find("decision");
    if (atPorch && it != j.end() && it->is_string()) {
        if (*it == "alive") return Kept::Alive;
        if (*it == "dead") return Kept::Dead;
    }
    return Kept::None;
}

namespace {
// The number kept in `text` under `key` when it is one and lies in lo..hi, else
// `otherwise`; a number out of range says so in the log, with what happens instead.
float KeptNumberIn(const std::string& text, const char* key, double lo, double hi, float otherwise,
                   const std::string& what, const std::string& instead) {
    const nlohmann::json j = ObjectIn(text);
    if (!j.is_object()) return otherwise;
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return otherwise;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        Log::Warn("END", Storage::PathOf(EndPorchResume::kFile) + ": " + what + " " + it->dump() + " is off, " + instead);
        return otherwise;
    }
    return float(v);
}
}  // namespace

// The stroke moves the mask 15 units at most either way; anything else is no place of it.
float EndPorchResume::MaskIn(const std::string& text) {
    return KeptNumberIn(text, "mask", -15, 15, 0, "the mask's place", "it starts in the middle");
}

// The iris narrows from 1 and decides below 0.03: anything else is no size of it.
float EndPorchResume::IrisIn(const std::string& text) {
    return KeptNumberIn(text, "iris", 0.03, 1, 1, "the iris", "it opens in full");
}

EndPorchResume::Kept EndPorchResume::KeptEnding() {
    const std::optional<std::string> bytes = ReadKeptFile();
    if (!bytes) return Kept::None;
    // A file left from a game that was started over belongs to nobody.
    if (!Progress::hasBoughtHammer) {
        Log::Info("END", "an ending kept from an earlier game is forgotten");
        ForgetDecision();
        return Kept::None;
    }
    const Kept kept = KeptIn(*bytes);
    if (kept == Kept::None)
        Log::Warn("END", Storage::PathOf(kFile) +
                             ": neither the decision (\"at\": \"decide\") nor a decision \"alive\" or \"dead\" in it, "
                             "the file is skipped");
    return kept;
}

std::optional<bool> EndPorchResume::KeptDecision() {
    switch (KeptEnding()) {
        case Kept::Alive: return true;
        case Kept::Dead: return false;
        // An ending still at the decision gives no value here, just like no ending at all.
        default: return std::nullopt;
    }
}

void EndPorchResume::KeepDecision(bool alive) {
    nlohmann::json j = {{"at", "porch"}, {"decision", alive ? "alive" : "dead"}};
    if (!Storage::AtomicReplace(kFile, j.dump()))
        Log::Warn("END", "could not keep the decision in " + Storage::PathOf(kFile));
}

float EndPorchResume::KeptMask() {
    const std::optional<std::string> bytes = ReadKeptFile();
    return bytes ? MaskIn(*bytes) : 0;
}

float EndPorchResume::KeptIris() {
    const std::optional<std::string> bytes = ReadKeptFile();
    return bytes ? IrisIn(*bytes) : 1;
}

void EndPorchResume::KeepDeciding(float maskX, float iris) {
    nlohmann::json j = {{"at", "decide"}, {"mask", maskX}, {"iris", iris}};
    if (!Storage::AtomicReplace(kFile, j.dump()))
        Log::Warn("END", "could not keep the ending's decision in " + Storage::PathOf(kFile));
}

void EndPorchResume::ForgetDecision() {
    if (!Storage::DeleteFile(kFile)) Log::Warn("END", "could not delete " + Storage::PathOf(kFile));
}

void EndPorchResume::ResumeTheDecision() {
    EndController* end = endObject ? endObject->GetComponent<EndController>() : nullptr;
    if (!end) {
        Log::Warn("END", Storage::PathOf(kFile) +
                             ": the ending was left at the decision, but there is no final mirror to open again");
        return;
    }
    // As the room restore shows it once the hammer has dropped, straight past the blows.
    Progress::didHammerDrop = true;
    if (!endObject->activeSelf()) endObject->SetActive(true);
    end->SkipToTheDecision(KeptMask(), KeptIris());
    Log::Info("END", "the ending opens again at the decision");
    resumed = true;
}

void EndPorchResume::Update() {
    // The flag is set before the lookups, so a missing nurse or thing ends the attempt for good.
    if (checked || Nurse::time < 2) return;
    checked = true;
    Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
    if (!nurse || !toEndThing) return;
    const std::string phase = StoryPartner::phase;
    const bool byPhase = IsEndPorchPhase(phase);
    const Kept at = KeptEnding();
    // A start phase of the porch outranks a decision left open.
    if (!byPhase && at == Kept::Decide) {
        ResumeTheDecision();
        return;
    }
    std::optional<bool> kept;
    if (at == Kept::Alive || at == Kept::Dead) kept = at == Kept::Alive;
    if (!byPhase && !kept) return;
    // With "end_share" a kept dead cat stays dead, and without a kept decision the cat is alive.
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
