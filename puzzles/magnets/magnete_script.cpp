/*
 * Judges the whole magnet board and keeps its arrangement between visits. Each Update asks Solved,
 * and on a change switches the lamp through Victory or UndoVictory. When the layer drops below the
 * board's own, the lid closes and StoreArrangement writes turns, slides and lamp state to
 * Progress, from which LuckyCatScript::Focus takes its power. On the next opening
 * RestoreArrangement puts the magnets back, matching them to the saved slots by their order in the
 * list.
 */
#include "puzzles/magnets/magnete_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"
#include "puzzles/magnets/magnet.hpp"

// After the magnets, so each one's happiness and rest are this frame's.
REGISTER_COMPONENT(MagneteScript, ExecutionOrder::Late);

namespace {
const char* const kArticle = "magnete";

void ShowPicture(GameObject* o, bool shown) {
    if (!o) return;
    // The object's active flag doubles as the lamp's state, because LightOn reads it from
    // onSprite.
    o->SetActive(shown);
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->SetEnabled(shown);
}

// For --print-state: each magnet's end, slide and mood, and the power it left behind.
const bool reportsAdded = [] {
    Statics::AddReport("MagneteScript.magnets", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        auto* board = World::exists() ? World::current().FindObjectOfType<MagneteScript>(true) : nullptr;
        if (!board) return;
        for (const Ref<Magnet>& m : board->magnets)
            if (m)
                j.push_back({{"name", m->gameObject()->name},
                             {"turned", m->IsTurned()},
                             {"slid", m->IsSlid()},
                             {"happy", m->isHappy}});
    });
    Statics::AddReport("MagneteScript.lightOn", [](nlohmann::json& j) {
        auto* board = World::exists() ? World::current().FindObjectOfType<MagneteScript>(true) : nullptr;
        j = board && board->LightOn();
    });
    Statics::AddReport("Progress.magnetsSolvedWhenClosed", [](nlohmann::json& j) { j = Progress::magnetsSolvedWhenClosed; });
    Statics::AddReport("Progress.changedMagnets", [](nlohmann::json& j) { j = Progress::changedMagnets; });
    return true;
}();
}  // namespace

void MagneteScript::fields(FieldVisitor& f) {
    f.State("magnets", magnets);
    f("offSprite", offSprite);
    f("onSprite", onSprite);
    f("lightSound", lightSound);
    f("deckelAnimation", deckelAnimation);
    f.State("victory", victory);
    f.State("isActive", isActive);
    f.State("savedPositions", savedPositions);
    f.State("detailTime", detailTime);
    f.State("ownLayer", ownLayer);
}

void MagneteScript::Start() {
    // At least 1, so that closing down to layer 0 always counts as below the board's layer.
    ownLayer = Nurse::detailLayer > 0 ? Nurse::detailLayer : 1;
    magnets.clear();
    // The position in this list is the slot number in Progress, so a changed order of magnets
    // would restore them into each other's places.
    for (Magnet* m : gameObject()->GetComponentsInChildren<Magnet>(true)) magnets.push_back(m);
    if (!lightSound) lightSound = GetComponent<AudioSource>();
    if (magnets.size() > size_t(kMaxMagnets))
        Log::Warn("MAGNETS", "the board has " + std::to_string(magnets.size()) + " magnets; only the first " +
                                 std::to_string(kMaxMagnets) + " are kept when it closes");
    if (Progress::magnetsSolved) Victory();
}

void MagneteScript::OnEnable() {
    isActive = true;
    if (deckelAnimation) deckelAnimation->Play("magnetDeckel_open");
}

bool MagneteScript::LightOn() const { return onSprite && onSprite->activeSelf(); }

bool MagneteScript::Solved() const {
    // Without this an empty board would pass the loop and count as solved.
    if (magnets.empty()) return false;
    for (const Ref<Magnet>& m : magnets)
        if (m && m->enabled() && (!m->isInPlace || !m->isHappy)) return false;
    return true;
}

void MagneteScript::Victory() {
    // On opening, the lamp lights at once only if the board was left solved; magnetsSolved alone
    // is not enough, as the magnets may have been moved since.
    if (detailTime > 1 || Progress::magnetsSolvedWhenClosed) {
        ShowPicture(offSprite, false);
        // The sound must be decided before onSprite is shown, or LightOn would already be true.
        // Waiting for detailTime above 10 keeps it silent for a lamp that lights as the board
        // opens.
        if (!LightOn() && detailTime > 10 && lightSound && !lightSound->isPlaying()) lightSound->Play();
        ShowPicture(onSprite, true);
    }
    if (!Progress::magnetsSolved) {
        Progress::magnetsSolved = true;
        Progress::Save();
    }
    PhonePartner::iWantToUnlockPurrapedia = kArticle;
}

// Only the lamp goes out; Progress::magnetsSolved stays set.
void MagneteScript::UndoVictory() {
    ShowPicture(offSprite, true);
    ShowPicture(onSprite, false);
}

void MagneteScript::Update() {
    if (Solved()) {
        // victory remembers the last result, so the lamp is switched on a change and not every
        // frame. Touching a magnet clears its isInPlace, so the lamp goes out until it rests
        // again.
        if (!victory) {
            ::Debug("solved magnets");
            Victory();
            victory = true;
        }
    } else if (victory) {
        UndoVictory();
        victory = false;
    }
    // Below our layer: the back button is closing the close-up, and the lid shuts over it.
    if (Nurse::detailLayer < ownLayer && isActive && deckelAnimation && !deckelAnimation->IsPlaying("magnetDeckel_open")) {
        deckelAnimation->Play("magnetDeckel_close");
        isActive = false;
    }
    // Comes after the lamp has been updated above, because LightOn is what gets stored as power;
    // savedPositions limits it to one time.
    if (Nurse::detailLayer < ownLayer && !savedPositions) StoreArrangement();
    // Magnet::Start ends in Reset, which would wipe a restored arrangement, so restoring waits for
    // this later frame.
    if (detailTime == 1 && Progress::changedMagnets) RestoreArrangement();
    ++detailTime;
}

void MagneteScript::StoreArrangement() {
    ::Debug("save magnet positions");
    savedPositions = true;
    // From now on Magnet::Reset shows the plain layout instead of the solution, and the stored
    // arrangement is laid over it.
    Progress::changedMagnets = true;
    Progress::magnetsSolvedWhenClosed = LightOn();
    for (size_t i = 0; i < Progress::magnetRotations.size(); ++i) {
        const Magnet* m = i < magnets.size() ? magnets[i].get() : nullptr;
        // Stored the other way round: true means not turned. A magnet with turnF 1 is saved as
        // false, and RestoreArrangement negates it again. Slots without a magnet get true here and
        // false for the slide.
        Progress::magnetRotations[i] = !m || m->turnF < 0.5f;
        Progress::magnetSwitches[i] = m && m->IsSlid();
    }
    // The room took its look when the back button was pressed, before this frame
    // knew whether the machine has power; it looks again now.
    if (ownLayer == 1)
        if (auto* room = World::current().FindObjectOfType<RoomObjectController>(true)) room->UpdateObjects();
}

void MagneteScript::RestoreArrangement() {
    for (size_t i = 0; i < magnets.size() && i < Progress::magnetRotations.size(); ++i) {
        Magnet* m = magnets[i];
        if (!m) continue;
        m->SetTurned(!Progress::magnetRotations[i]);
        // Only the far stop needs a call, since Reset has already put the slide at 0.
        if (Progress::magnetSwitches[i]) m->SwitchPosition();
    }
}
