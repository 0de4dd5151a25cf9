/*
 * Chooses once, at the start, what surrounds the apple, from the saved ice flag, the temperature
 * and the inventory, and passes the matching state to the apple's ThingScript. After that only the
 * buzzing changes, fading in and out with the detail layer.
 */
#include "puzzles/fridge/fridge_apple.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/fridge/fridge_state.hpp"

REGISTER_COMPONENT(FridgeApple, ExecutionOrder::Default);

namespace {
constexpr float kBuzzVolume = 0.5f;
constexpr float kBuzzEase = 0.2f;

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void FridgeApple::fields(FieldVisitor& f) {
    f("apple", apple);
    f("iceBlock", iceBlock);
    f("deadFlies", deadFlies);
    f("liveFlies", liveFlies);
    f("flySource", flySource);
}

void FridgeApple::Start() {
    float c = FridgeState::Temperature();
    if (flySource) {
        // Flies in the cold buzz slower and lower.
        flySource->pitch = Mathf::Lerp(1, 0.5f, c);
        // Starts silent so that Update can fade the buzzing in.
        flySource->volume = 0;
    }
    int state = InIce;
    if (Progress::appleIceThere) {
        Show(iceBlock, c > 0);
        Show(liveFlies, false);
        Show(deadFlies, false);
    } else {
        Show(iceBlock, false);
        bool cold = FridgeState::IsCold();
        state = cold ? DeadFlies : LiveFlies;
        Show(deadFlies, cold);
        Show(liveFlies, !cold);
        if (!cold && flySource) flySource->Play();
    }
    // Checked last, so that Eaten overrides whatever the ice and the flies chose.
    if (Progress::CheckInventory("apple")) {
        if (apple) apple->gameObject()->SetActive(false);
        state = Eaten;
    }
    if (apple) apple->SetState(state);
}

void FridgeApple::Update() {
    if (!flySource) return;
    float goal = Nurse::detailLayer == 2 ? kBuzzVolume : 0.0f;
    // Closes a fifth of the gap each frame: from silence towards 0.5 it goes 0.1, then 0.18.
    flySource->volume += (goal - flySource->volume) * kBuzzEase;
}
