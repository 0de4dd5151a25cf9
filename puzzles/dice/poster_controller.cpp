/*
 * Turns the saved flag that the poster hangs into what the open frame shows: the pale patch's
 * thing goes to state 1 and the poster's object becomes active. Start and Update run the same
 * check, so a poster hung earlier is handled at the start and one hung later is picked up by a
 * following frame.
 */
#include "puzzles/dice/poster_controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(PosterController, 0);

namespace {
// For --print-state: whether the open frame shows the poster.
const bool reportAdded = [] {
    Statics::AddReport("PosterController.victory", [](nlohmann::json& j) {
        auto* frame = World::exists() ? World::current().FindObjectOfType<PosterController>(true) : nullptr;
        j = frame && frame->victory;
    });
    return true;
}();
}  // namespace

void PosterController::fields(FieldVisitor& f) {
    f.State("victory", victory);
    f("posterShadow", posterShadow);
    f("poster", poster);
}

void PosterController::Start() { ShowWhenHanging(); }

// Each frame too: the poster is hung while the frame is open.
void PosterController::Update() { ShowWhenHanging(); }

void PosterController::ShowWhenHanging() {
    // victory latches the switch, so later frames leave the thing's state and the poster's
    // activity alone.
    if (victory || !Progress::posterHangs) return;
    victory = true;
    if (posterShadow) posterShadow->SetState(1);
    if (poster) poster->SetActive(true);
}
