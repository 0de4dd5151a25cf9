/*
 * Answers taps on the cabinet with a turn or a shake, and cross-fades the room's darkness with a
 * copy of the cabinet's own. Start looks up the room's sprite, makes the copy and sets the box
 * state from the progress. Each Update then handles the tap and moves darkF, from which both
 * alphas are worked out. The room's sprite is shared with the frame, so its alpha is remembered at
 * the start and put back when this component is disabled or destroyed.
 */
#include "puzzles/topology/topo_bites_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "frame/things/unmasked_copy.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

// After the door has swung this frame, so the key's light follows its angle at once.
REGISTER_COMPONENT(TopoBitesController, ExecutionOrder::Late);

namespace {
const char* const kBall = "zero";
const char* const kTurn = "topobites_turn";
const char* const kShake = "topobites_shake";
constexpr float kDarkStep = 0.05f;

// Both lists count: with the inventory alone, a ball moved on to the cupboard would make the next
// tap play the turn again.
bool BallGiven() {
    const auto& cupboard = Progress::cupboardPositions;
    const auto& inventory = Progress::inventory;
    return std::find(cupboard.begin(), cupboard.end(), kBall) != cupboard.end() ||
           std::find(inventory.begin(), inventory.end(), kBall) != inventory.end();
}

// For --print-state: how far the cabinet's own darkness has taken over from the room's.
const bool reportsAdded = [] {
    Statics::AddReport("TopoBitesController", [](nlohmann::json& j) {
        j = nullptr;
        if (!World::exists()) return;
        TopoBitesController* t = World::current().FindObjectOfType<TopoBitesController>();
        if (!t) return;
        auto rounded = [](float v) { return std::round(double(v) * 100) / 100; };
        j = {{"darkF", rounded(t->darkF)}, {"ballShown", t->zero && t->zero->activeSelf()}};
        if (t->box) j["boxState"] = t->box->state;
        if (t->aufklapp) j["doorAngle"] = rounded(t->aufklapp->actualAngle);
        if (t->darknessMain) j["roomDarknessAlpha"] = rounded(t->darknessMain->color.a);
        if (t->darknessSelfClone) j["keyDarknessAlpha"] = rounded(t->darknessSelfClone->color.a);
    });
    return true;
}();
}  // namespace

void TopoBitesController::fields(FieldVisitor& f) {
    f("darkness", darkness);
    f("zero", zero);
    f("anim", anim);
    f("box", box);
    f.State("darkF", darkF);
    f.State("darknessMain", darknessMain);
    f("darknessSelf", darknessSelf);
    f.State("darknessSelfClone", darknessSelfClone);
    f.State("darknessAlpha", darknessAlpha);
    f("aufklapp", aufklapp);
}

void TopoBitesController::Start() {
    if (Nurse* nurse = World::current().FindObjectOfType<Nurse>(true); nurse && nurse->darknessMain)
        darknessMain = nurse->darknessMain->GetComponent<SpriteRenderer>();
    if (darknessMain)
        darknessSelfClone = MakeUnmaskedCopy(darknessSelf, darknessMain->transform()->parent(), "darknessSelfClone",
                                             Color(0, 0, 0, 0));
    // Must be read before the first blend overwrites the sprite's alpha; both fades scale from
    // this value and the give-back restores it.
    if (darknessMain) darknessAlpha = darknessMain->color.a;

    // Power outranks the ball: state 2 is set even when the ball has been given too.
    if (Progress::zwirbelPowered) {
        if (box) {
            box->state = 2;
            box->releaseSound = nullptr;
            box->releaseSoundPhase1 = nullptr;
        }
    } else if (BallGiven() && box) {
        box->state = 1;
    }
    // Teardown before this point has no remembered alpha to put back, so it leaves the shared
    // sprite alone.
    started_ = true;
}

void TopoBitesController::Update() {
    Tap();
    BlendDarkness();
}

void TopoBitesController::Tap() {
    if (!box || box->touchPhase != "ended" || !anim) return;
    if (anim->IsPlaying(kTurn) || anim->IsPlaying(kShake)) return;
    // The turn needs a ball that is neither showing nor given. In the other cases a tap shakes the
    // box, or does nothing once the power is on.
    if (zero && !zero->activeSelf() && !BallGiven()) {
        ::Debug("topo dreht sich");
        anim->Play(kTurn);
    } else if (!Progress::zwirbelPowered) {
        anim->Play(kShake);
        box->SetState(1);
    }
}

void TopoBitesController::BlendDarkness() {
    // The copy hangs under the room darkness's parent, not under the cabinet, so it has to be
    // moved along every frame.
    FollowInWorld(darknessSelfClone, darknessSelf);
    if (!darknessMain) return;
    // While the room's darkness is inactive darkF holds its value; otherwise a full fade takes
    // about 20 updates at 0.05 each.
    if (darknessMain->gameObject()->activeSelf()) {
        const bool dark = Nurse::detailLayer == 1 && Progress::zwirbelPowered;
        darkF = Mathf::Clamp01(darkF + (dark ? kDarkStep : -kDarkStep));
    }
    const float doorAngle = aufklapp ? aufklapp->actualAngle : 0;
    Color room = darknessMain->color;
    // The square roots keep both layers stronger in mid-fade: at darkF 0.5 each gets about 0.71 of
    // its strength instead of 0.5.
    room.a = darknessAlpha * std::sqrt(1 - darkF);
    darknessMain->color = room;
    if (darknessSelfClone) {
        Color self = darknessMain->color;
        // The door shifts the strength a little: an angle of 0 gives a factor of 1.1, one of -50
        // gives 1.0.
        self.a = darknessAlpha * std::sqrt(darkF) * (1.1f + 0.002f * doorAngle);
        darknessSelfClone->color = self;
    }
}

void TopoBitesController::GiveBackDarkness() {
    if (darknessSelfClone && World::exists()) World::current().Destroy(darknessSelfClone->gameObject());
    // Cleared so that a second call, from OnDestroy after OnDisable, does not destroy the copy
    // again; restoring the alpha twice changes nothing.
    darknessSelfClone = nullptr;
    if (darknessMain) {
        Color c = darknessMain->color;
        c.a = darknessAlpha;
        darknessMain->color = c;
    }
}

void TopoBitesController::OnDisable() {
    if (started_) GiveBackDarkness();
}

void TopoBitesController::OnDestroy() {
    if (started_) GiveBackDarkness();
}
