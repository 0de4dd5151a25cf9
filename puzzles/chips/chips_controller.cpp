/*
 * Runs a jigsaw of loose chips whose solution is the layout the scene starts with. Start reads
 * each chip's offset from the main chip as its goal, then either leaves a solved puzzle alone or
 * resets the chips and puts back the positions kept from the last opening. Each frame Update holds
 * the chips inside the play area, tests whether all of them lie right, and stores their positions
 * once the view is being left. Progress carries the solved flag and the stored positions from one
 * opening to the next.
 */
#include "puzzles/chips/chips_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(ChipsController, ExecutionOrder::Default);

namespace {
const char* const kArticle = "kalte chips";

void Note(const std::string& line) {
    Debugger::Write(line);
    Log::Debug("CHIPS", line);
}

// Differences between two of these are only meaningful for objects under the same parent, which
// the offset arithmetic here relies on.
Vector2 Local2D(const Transform* t) { return {t->localPosition.x, t->localPosition.y}; }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The chips view in front of the player, if one is open.
ChipsController* OpenView() {
    // The search takes in inactive objects, so the result still has to be checked for being on
    // show.
    auto* view = World::current().FindObjectOfType<ChipsController>(true);
    return view && view->gameObject()->activeInHierarchy() ? view : nullptr;
}

// All zeros stand for "nothing stored yet". A single chip at the origin does not make the set
// empty.
bool AllZero(const std::array<Vector2, 8>& positions) {
    return std::all_of(positions.begin(), positions.end(), [](Vector2 p) { return p == Vector2{}; });
}

// Two decimals, so 1.2345 is reported as 1.23.
double Rounded(float v) { return std::round(double(v) * 100) / 100; }

// The chips for --print-state: each chip's offset from the main chip in the open
// view and how many of them lie right (null without an open view), and the positions kept
// for the next opening (and whether there are any).
const bool reportsRegistered = [] {
    Statics::AddReport("ChipsController.offsets", [](nlohmann::json& j) {
        ChipsController* view = OpenView();
        if (!view) {
            j = nullptr;
            return;
        }
        j = nlohmann::json::array();
        for (Vector2 o : view->Offsets()) j.push_back({Rounded(o.x), Rounded(o.y)});
    });
    Statics::AddReport("ChipsController.arrangementKept",
                       [](nlohmann::json& j) { j = !AllZero(Progress::chipPositions); });
    Statics::AddReport("ChipsController.rightChips", [](nlohmann::json& j) {
        ChipsController* view = OpenView();
        j = view ? nlohmann::json(view->CountRightChips()) : nlohmann::json(nullptr);
    });
    Statics::AddReport("ChipsController.storedPositions", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        for (Vector2 p : Progress::chipPositions) j.push_back({Rounded(p.x), Rounded(p.y)});
    });
    return true;
}();
}  // namespace

void ChipsController::fields(FieldVisitor& f) {
    f("chips", chips);
    f("theMainChip", theMainChip);
    f("playArea", playArea);
    f.State("victory", victory);
    f.State("savedPositions", savedPositions);
}

void ChipsController::Start() {
    if (!theMainChip) {
        Log::Warn("CHIPS", "the chips view has no main chip");
        return;
    }
    // The goals have to be read before Reset and RestoreArrangement get to move anything;
    // afterwards the solved layout is gone from the transforms.
    Vector2 main = Local2D(theMainChip->transform);
    for (const Ref<DragScript>& chip : chips)
        if (chip) chip->deltaFromMain = Local2D(chip->transform()) - main;
    // Already solved: the chips stay as laid out, and victory keeps Update from celebrating and
    // saving again.
    if (Progress::chipsArranged) {
        victory = true;
        return;
    }
    for (const Ref<DragScript>& chip : chips)
        if (chip) chip->Reset();
    if (auto* mainDrag = theMainChip->GetComponent<DragScript>()) mainDrag->Reset();
    // Comes after the resets so that the stored positions have the last word.
    RestoreArrangement();
}

void ChipsController::RestoreArrangement() {
    std::array<Vector2, 8>& stored = Progress::chipPositions;
    Log::Debug("CHIPS", "first stored chip at " + std::to_string(stored[0].x) + ", " + std::to_string(stored[0].y));
    // One bad number discards the whole set. stored is a reference, so the assignment below clears
    // Progress itself and the bad values do not return at the next opening.
    if (!std::all_of(stored.begin(), stored.end(), Finite)) {
        Log::Warn("CHIPS", "stored chip positions are not finite numbers; the chips start scattered");
        stored = {};
        return;
    }
    if (AllZero(stored)) return;
    Note("letzten stand laden");
    // Bounded by both sizes, so more chips than stored slots leaves the extra chips where they
    // are.
    for (size_t i = 0; i < chips.size() && i < stored.size(); ++i)
        if (chips[i]) chips[i]->transform()->localPosition = {stored[i].x, stored[i].y, 0};
}

int ChipsController::CountRightChips() const {
    if (!theMainChip) return 0;
    Vector2 main = Local2D(theMainChip->transform);
    int right = 0;
    for (const Ref<DragScript>& chip : chips) {
        // A missing chip is never counted as right, while Update compares against the full size of
        // chips, so solving needs every entry to be set.
        if (!chip) continue;
        bool idle = !chip->thing || chip->thing->touchPhase.empty();
        Vector2 offset = Local2D(chip->transform()) - main;
        // Only the offset matters, not where the group lies. With a goal of (1, 0), a chip at
        // (1.2, 0.2) is 0.28 off and counts; one at (1.3, 0.2) is 0.36 off and does not.
        if (idle && Vector2::Distance(offset, chip->deltaFromMain) <= kRightPlace) ++right;
    }
    return right;
}

std::vector<Vector2> ChipsController::Offsets() const {
    std::vector<Vector2> offsets;
    Vector2 main = theMainChip ? Local2D(theMainChip->transform) : Vector2{};
    // A missing chip still gets an entry, so the indices match those of chips.
    for (const Ref<DragScript>& chip : chips) offsets.push_back(chip ? Local2D(chip->transform()) - main : Vector2{});
    return offsets;
}

void ChipsController::Update() {
    // Without the empty test, zero right chips out of zero would pass as solved.
    if (!theMainChip || chips.empty()) return;
    // Done first, so that both the count and the stored positions see the chips inside the play
    // area.
    KeepOnTheGround();
    if (!victory && CountRightChips() == int(chips.size())) {
        victory = true;
        auto* mainDrag = theMainChip->GetComponent<DragScript>();
        // The way the main chip still has to go to its toPos, or zero without a DragScript. All
        // chips are handed the same shift, so they close up around one common place.
        Vector2 d = mainDrag ? mainDrag->toPos - Local2D(theMainChip->transform) : Vector2{};
        for (const Ref<DragScript>& chip : chips)
            if (chip) chip->MoveToRightPos(d);
        // The main chip holds still too, so the finished jigsaw cannot be pulled apart.
        if (mainDrag) mainDrag->MoveToRightPos(d);
        Note("yes");
        Progress::chipsArranged = true;
        Progress::Save();
        PhonePartner::iWantToUnlockPurrapedia = kArticle;
    }
    // Falling below layer 2 means the view is being left. savedPositions limits this to one store
    // per opening.
    if (Nurse::detailLayer < 2 && !savedPositions) StorePositions();
}

// A chip pushed off the bag would be lost for this opening and the next.
void ChipsController::KeepOnTheGround() {
    // A zero or negative half size on either axis switches the limit off for both.
    if (playArea.x <= 0 || playArea.y <= 0) return;
    auto keep = [this](Transform* t) {
        // A reference, so the clamp writes straight into the transform. With playArea.x at 3, a
        // chip at 3.4 is put back to 3.
        Vector3& p = t->localPosition;
        p.x = std::clamp(p.x, -playArea.x, playArea.x);
        p.y = std::clamp(p.y, -playArea.y, playArea.y);
    };
    for (const Ref<DragScript>& chip : chips)
        if (chip) keep(chip->transform());
    keep(theMainChip->transform);
}

void ChipsController::StorePositions() {
    savedPositions = true;
    for (size_t i = 0; i < chips.size() && i < Progress::chipPositions.size(); ++i) {
        Vector2 p = chips[i] ? Local2D(chips[i]->transform()) : Vector2{};
        // A value that is not finite is kept as zero, so one broken chip does not make
        // RestoreArrangement throw the other positions away.
        Progress::chipPositions[i] = Finite(p) ? p : Vector2{};
    }
}
