/*
 * Slides two drawers of a close-up open and shut. A tap flips a drawer's flag and plays a sound,
 * the flag drives the slide amount by kStep per frame, and Pose turns that amount into a position.
 * Flag and amount are separate, so a tap during the slide simply reverses it from where the drawer
 * is.
 */
#include "puzzles/cupboard/schrank_bottom_controller.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"

#include <nlohmann/json.hpp>

REGISTER_COMPONENT(SchrankBottomController, ExecutionOrder::Default);

namespace {
// Which drawers of the open drawer close-up are flagged open and how far they have slid:
// what a replayed tap on a drawer can be checked against. Empty while no such view exists.
const bool reportsRegistered = [] {
    Statics::AddReport("SchrankBottomController.drawersOpen", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        for (SchrankBottomController* c : World::current().FindObjectsOfType<SchrankBottomController>())
            j.push_back({c->drawer1Open, c->drawer2Open});
    });
    Statics::AddReport("SchrankBottomController.drawersOut", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        for (SchrankBottomController* c : World::current().FindObjectsOfType<SchrankBottomController>())
            j.push_back({c->drawer1f, c->drawer2f});
    });
    return true;
}();
}  // namespace

void SchrankBottomController::fields(FieldVisitor& f) {
    f("drawer1", drawer1);
    f("drawer2", drawer2);
    f.State("drawer1f", drawer1f);
    f.State("drawer2f", drawer2f);
    f.State("drawer1Open", drawer1Open);
    f.State("drawer2Open", drawer2Open);
    f.State("drawer1Start", drawer1Start);
    f.State("drawer2Start", drawer2Start);
    f.State("audioSource1", audioSource1);
    f.State("audioSource2", audioSource2);
    f("openSound", openSound);
    f("closeSound", closeSound);
}

// The closed positions have to be recorded before the first Update, because Pose sets each drawer
// to its start plus an offset.
void SchrankBottomController::Start() {
    if (drawer1) drawer1Start = {drawer1->transform()->localPosition.x, drawer1->transform()->localPosition.y};
    if (drawer2) drawer2Start = {drawer2->transform()->localPosition.x, drawer2->transform()->localPosition.y};
    for (Ref<AudioSource>* source : {&audioSource1, &audioSource2}) {
        *source = gameObject()->AddComponent<AudioSource>();
        (*source)->playOnAwake = false;
    }
}

void SchrankBottomController::Toggle(bool& open, AudioSource* source) {
    // The clip is picked from the old state, so this must come before the flip: an open drawer
    // plays closeSound.
    AudioClip* clip = open ? closeSound : openSound;
    open = !open;
    if (source && clip) source->PlayOneShot(clip);
}

void SchrankBottomController::Pose(ThingScript* drawer, Vector2 start, Vector2 travel, float amount) {
    if (!drawer) return;
    float w = amount * amount * (3 - 2 * amount);
    drawer->transform()->localPosition = {start.x + travel.x * w, start.y + travel.y * w, 0};
}

void SchrankBottomController::Update() {
    if (drawer1 && drawer1->touchPhase == "began") Toggle(drawer1Open, audioSource1);
    if (drawer2 && drawer2->touchPhase == "began") Toggle(drawer2Open, audioSource2);

    if (Nurse::detailLayer == 1) {
        drawer1f += drawer1Open ? kStep : -kStep;
        drawer2f += drawer2Open ? kStep : -kStep;
    } else {
        // Away from detail layer 1 both flags drop without a sound and the drawers slide shut, so
        // they are not open on return.
        drawer1Open = drawer2Open = false;
        drawer1f -= kStep;
        drawer2f -= kStep;
    }
    // Without the clamp the amounts would keep growing or falling while a drawer rests, which
    // would delay its next move and break the easing in Pose.
    drawer1f = Mathf::Clamp01(drawer1f);
    drawer2f = Mathf::Clamp01(drawer2f);

    Pose(drawer1, drawer1Start, kDrawer1Travel, drawer1f);
    Pose(drawer2, drawer2Start, kDrawer2Travel, drawer2f);
}
