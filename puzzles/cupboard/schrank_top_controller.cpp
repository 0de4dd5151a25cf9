#include "puzzles/cupboard/schrank_top_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(SchrankTopController, ExecutionOrder::Default);

namespace {
constexpr float kGlide = 0.2f;         // share of the way a resting piece glides each frame
constexpr float kFarAway = 1000;       // no place is this far; nearer ones win
constexpr float kDoorsShutSeconds = 0.25f;

// A line for the overlay, and for the developer's log.
void Note(const std::string& line) {
    Debugger::Write(line);
    Log::Debug("CUPBOARD", line);
}

float Distance2D(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

bool Active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

void SetActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// The cupboard's state for --print-state: what stands where, and whether the donut came.
const bool reportsRegistered = [] {
    Statics::AddReport("SchrankTopController.positions", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        for (const std::string& p : Progress::cupboardPositions) j.push_back(p);
    });
    Statics::AddReport("SchrankTopController.donutAppeared", [](nlohmann::json& j) { j = Progress::donutAppeared; });
    // What the room copy shows: the names of its visible pieces.
    Statics::AddReport("SchrankTopController.roomShows", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        auto* cupboard = World::current().FindObjectOfType<SchrankTopController>(true);
        if (!cupboard) return;
        for (const Ref<GameObject>* r : {&cupboard->Rbowl, &cupboard->Rmug, &cupboard->Rteapot, &cupboard->Rzero,
                                         &cupboard->Rone, &cupboard->Rtwo, &cupboard->Rdonut})
            if (*r && (*r)->activeSelf()) j.push_back((*r)->name);
    });
    return true;
}();
}  // namespace

// These statics outlive a single view, so they are cleared by hand: zeroed Rpositions make
// ArrangeRoom record the room's places afresh, and a piece still pending is dropped.
STATIC_RESET(SchrankTopController) {
    SchrankTopController::Rpositions = {};
    SchrankTopController::icantChangeTheFIngNameBcosStatic.reset();
    SchrankTopController::icantChangeTheFIngPosBcosStatic = {};
}

void SchrankTopController::fields(FieldVisitor& f) {
    f("bowl", bowl);
    f("mug", mug);
    f("teapot", teapot);
    f("zero", zero);
    f("one", one);
    f("two", two);
    f.State("names", names);
    f.State("objects", objects);
    f.State("positions", positions);
    f.State("targets", targets);
    f("leftDoor", leftDoor);
    f("rightDoor", rightDoor);
    f("insideCollider", insideCollider);
    f("Rbowl", Rbowl);
    f("Rmug", Rmug);
    f("Rteapot", Rteapot);
    f("Rzero", Rzero);
    f("Rone", Rone);
    f("Rtwo", Rtwo);
    f("roomCopyPath", roomCopyPath);
    f("magicPoof", magicPoof);
    f.State("victory", victory);
    f("donut", donut);
    f.State("donutThing", donutThing);
    f("Rdonut", Rdonut);
}

void SchrankTopController::Awake() {
    Partners::Register<CupboardTopPartner>(this);
    ForcedAwake();
}

// Fills only references that are still empty, so those set in the scene win. If no room cupboard
// is found they stay as they are, and ArrangeRoom copes with null ones.
void SchrankTopController::FindRoomCopy() {
    if (!roomCopyPath.empty()) {
        GameObject* room = GameObject::Find(roomCopyPath);
        if (!room && roomCopyPath.front() == '/') room = World::current().Find(roomCopyPath.substr(1), true);
        if (!room) Log::Info("CUPBOARD", "no room cupboard at " + roomCopyPath);
        for (auto [ref, name] : {std::pair{&Rbowl, "Rbowl"}, std::pair{&Rmug, "Rmug"}, std::pair{&Rteapot, "Rteapot"},
                                 std::pair{&Rzero, "Rzero"}, std::pair{&Rone, "Rone"}, std::pair{&Rtwo, "Rtwo"},
                                 std::pair{&Rdonut, "Rdonut"}}) {
            if (*ref || !room) continue;
            if (Transform* t = room->transform->Find(name)) *ref = t->gameObject();
        }
    }
}

void SchrankTopController::ForcedAwake() {
    FindRoomCopy();
    // Must come before ArrangeRoom, which reads victory and the donut's active state to choose
    // between shape and donut.
    if (Progress::donutAppeared) ShowDonut();
    ArrangeRoom();
}

void SchrankTopController::Start() {
    objects.assign(kPlaces, nullptr);
    positions.assign(kPlaces, Vector3{});
    targets.assign(kPlaces, Vector3{});
    for (int i = 0; i < kPlaces; ++i) {
        GameObject* piece = Piece(i);
        if (!piece) {
            Log::Warn("CUPBOARD", "the cupboard has no piece " + names[size_t(i)]);
            continue;
        }
        objects[size_t(i)] = piece->GetComponent<ThingScript>();
        // The scene's layout defines the places, so it is read before ArrangeSelf moves anything.
        // Place 2, for example, is wherever the scene puts the teapot.
        positions[size_t(i)] = targets[size_t(i)] = piece->transform->localPosition;
    }
    donutThing = donut ? donut->GetComponent<ThingScript>() : nullptr;
    ArrangeSelf();
}

// Gives null outside 0..5, so the -1 that IndexOf returns for a free place can be passed straight
// in.
GameObject* SchrankTopController::Piece(int i) const {
    const Ref<GameObject>* pieces[kPlaces] = {&bowl, &mug, &teapot, &zero, &one, &two};
    return i >= 0 && i < kPlaces ? pieces[i]->get() : nullptr;
}

GameObject* SchrankTopController::RoomPiece(int i) const {
    const Ref<GameObject>* pieces[kPlaces] = {&Rbowl, &Rmug, &Rteapot, &Rzero, &Rone, &Rtwo};
    return i >= 0 && i < kPlaces ? pieces[i]->get() : nullptr;
}

int SchrankTopController::IndexOf(const std::string& name) {
    static const std::array<const char*, kPlaces> kNames{"bowl", "mug", "teapot", "zero", "one", "two"};
    for (int i = 0; i < kPlaces; ++i)
        if (name == kNames[size_t(i)]) return i;
    return -1;
}

void SchrankTopController::AddObject(const std::string& name, Vector3 position) { PutIn(name, position); }

void SchrankTopController::PutIn(const std::string& name, Vector3 position) {
    const auto& placed = Progress::cupboardPositions;
    if (std::find(placed.begin(), placed.end(), name) != placed.end()) {
        Log::Info("CUPBOARD", name + " stands in the cupboard already");
        return;
    }
    icantChangeTheFIngPosBcosStatic = position;
    icantChangeTheFIngNameBcosStatic = name;
}

bool SchrankTopController::IsDonutStillThere() {
    return !Progress::CheckInventory("donut") && !Progress::donutHangs;
}

// Puts the donut where the one-hole shape stands and hides that shape. When called from Awake this
// is still the scene's position; ArrangeSelf, run by Start, then moves the donut to the saved
// place.
void SchrankTopController::ShowDonut() {
    victory = true;
    if (donut) {
        // Once eaten or hung on the mobile, it is not in the cupboard any more.
        donut->SetActive(IsDonutStillThere());
        if (one) donut->transform->localPosition = one->transform->localPosition;
    }
    PhonePartner::iWantToUnlockPurrapedia = "topologie";
    SetActive(one, false);
}

// Hides all six pieces, then shows those the saved list names, so a piece not yet given back stays
// hidden. Pieces jump to their places here, and their targets are set to match, or Update would
// glide them away again.
void SchrankTopController::ArrangeSelf() {
    for (int i = 0; i < kPlaces; ++i) SetActive(Piece(i), false);
    if (positions.size() == size_t(kPlaces) && targets.size() == size_t(kPlaces)) {
        for (int i = 0; i < kPlaces; ++i) {
            int k = IndexOf(Progress::cupboardPositions[size_t(i)]);
            GameObject* piece = Piece(k);
            if (!piece) continue;
            piece->SetActive(k != IndexOf("one") || !victory);
            piece->transform->localPosition = positions[size_t(i)];
            targets[size_t(k)] = positions[size_t(i)];
            if (k == IndexOf("one") && donut) donut->transform->localPosition = positions[size_t(i)];
        }
    }
    for (auto [door, closed] : {std::pair{&leftDoor, Progress::cupboardLeftClosed},
                                std::pair{&rightDoor, Progress::cupboardRightClosed}}) {
        if (closed || !*door) continue;
        if (auto* hinge = (*door)->gameObject()->GetComponent<AufklappScript>()) hinge->SetActualAngle(hinge->maxAngle);
    }
}

void SchrankTopController::ArrangeRoom() {
    if (Rpositions[0] == Vector3{})
        for (int i = 0; i < kPlaces; ++i)
            if (GameObject* r = RoomPiece(i)) Rpositions[size_t(i)] = r->transform->localPosition;
    for (int i = 0; i < kPlaces; ++i) SetActive(RoomPiece(i), false);
    SetActive(Rdonut, false);
    const int oneIndex = IndexOf("one");
    for (int i = 0; i < kPlaces; ++i) {
        int k = IndexOf(Progress::cupboardPositions[size_t(i)]);
        GameObject* r = RoomPiece(k);
        if (k < 0) continue;
        if (k != oneIndex) {
            SetActive(r, true);
        } else if (!victory) {
            SetActive(r, true);
        } else if (Active(donut) && Rdonut) {
            Rdonut->SetActive(true);
            Rdonut->transform->localPosition = Rpositions[size_t(i)];
        }
        if (r) r->transform->localPosition = Rpositions[size_t(i)];
    }
    ShowInTheRoomsLine();
}

void SchrankTopController::ShowInTheRoomsLine() {
    // The room's cupboard says what stands in it: the bowl alone, more pieces, or all in pairs.
    GameObject* anyCopy = Rbowl ? Rbowl.get() : Rmug.get();
    Transform* room = anyCopy ? anyCopy->transform->parent() : nullptr;
    ThingScript* thing = room ? room->gameObject()->GetComponent<ThingScript>() : nullptr;
    if (!thing) return;
    int pieces = 0;
    for (const std::string& p : Progress::cupboardPositions) pieces += p.empty() ? 0 : 1;
    thing->state = victory || Progress::donutAppeared ? 2 : pieces > 1 ? 1 : 0;
}

// Called by the timer that Update starts on solving. ShowDonut goes first because the room copy
// and the cloud's position both depend on the donut it places.
void SchrankTopController::ClosedDoors() {
    ShowDonut();
    ArrangeRoom();
    // The cloud puffs where the shape turned into the donut.
    if (magicPoof && donut) {
        Vector3 at = donut->transform->localPosition;
        magicPoof->transform->localPosition = {at.x, at.y, magicPoof->transform->localPosition.z};
    }
    SetActive(magicPoof, true);
}

// Four places are enough, since PutIn refuses duplicates and Swap only exchanges: with zero and
// bowl on places 0 and 1, and one and mug on 2 and 3, two and teapot are left for 4 and 5. So
// bowl, zero, mug, one, teapot, two passes, while bowl, mug, zero, one, teapot, two fails at the
// first pair. A free place fails at once.
bool SchrankTopController::IsSolved(const std::array<std::string, kPlaces>& p) {
    for (const std::string& s : p)
        if (s.empty()) return false;
    auto pair = [&](int a, int b, const char* x, const char* y) {
        return (p[size_t(a)] == x && p[size_t(b)] == y) || (p[size_t(a)] == y && p[size_t(b)] == x);
    };
    if (!pair(0, 1, "zero", "bowl")) return false;
    return pair(2, 3, "one", "mug") || pair(2, 3, "two", "teapot");
}

bool SchrankTopController::DoorOpen(const Ref<ThingScript>& door) const { return door && door->state != 0; }

// The sign of the local x picks the door that must be open; a piece at exactly x = 0 depends on
// neither.
bool SchrankTopController::TouchableBehindDoors(const Vector3& local) const {
    if (local.x < 0 && !DoorOpen(leftDoor)) return false;
    if (local.x > 0 && !DoorOpen(rightDoor)) return false;
    return true;
}

Vector3 SchrankTopController::SeenOnTheShelf(Vector3 local) const {
    // The piece comes back from the cat's tongue, which stands nearer the camera than the
    // shelf (much nearer on a tablet, whose camera backs off): where it lands is where the
    // player sees it, along the camera's ray onto the shelf's plane.
    GameObject* piece = Piece(0);
    Transform* rig = piece ? piece->transform->parent() : nullptr;
    Camera* cam = Camera::main();
    if (!rig || !cam) return local;
    Vector3 eye = cam->transform()->position();
    Vector3 through = rig->TransformPoint(local) - eye;
    float shelfZ = rig->position().z;
    if (std::fabs(through.z) < 1e-6f) return local;
    Vector3 onShelf = eye + through * ((shelfZ - eye.z) / through.z);
    return rig->InverseTransformPoint(onShelf);
}

void SchrankTopController::PlacePending() {
    if (!icantChangeTheFIngNameBcosStatic) return;
    const Vector3 droppedAt = SeenOnTheShelf(icantChangeTheFIngPosBcosStatic);
    auto& placed = Progress::cupboardPositions;
    int best = -1;
    float bestDistance = kFarAway;
    for (int i = 0; i < kPlaces; ++i) {
        if (!placed[size_t(i)].empty()) continue;
        float d = Distance2D(positions[size_t(i)], droppedAt);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    placed[size_t(std::max(best, 0))] = *icantChangeTheFIngNameBcosStatic;
    Progress::Save();
    icantChangeTheFIngNameBcosStatic.reset();
    ArrangeSelf();
    ArrangeRoom();
}

void SchrankTopController::Update() {
    if (positions.size() != size_t(kPlaces) || targets.size() != size_t(kPlaces)) return;
    PlacePending();

    if (insideCollider) insideCollider->SetEnabled(DoorOpen(leftDoor) || DoorOpen(rightDoor));

    for (int i = 0; i < kPlaces; ++i) {
        ThingScript* thing = objects[size_t(i)];
        GameObject* piece = Piece(i);
        if (!thing || !piece) continue;
        // An empty phase is a piece at rest. It covers a fifth of the remaining way each frame, so
        // a gap of 1 shrinks to 0.8, then 0.64. A dragged piece is not moved here but keeps its
        // target, so after a rejected drop it glides back.
        if (thing->touchPhase.empty()) {
            Transform* t = piece->transform;
            thing->isTouchable = TouchableBehindDoors(t->localPosition);
            t->localPosition = t->localPosition + (targets[size_t(i)] - t->localPosition) * kGlide;
        } else if (thing->touchPhase == "ended") {
            Dropped(i);
        }
    }

    // A donut no longer parented under this cupboard has been taken out, so the room copy loses it
    // too.
    if (Active(Rdonut) && donut && !donut->transform->IsChildOf(transform())) {
        Note("donut raus");
        Rdonut->SetActive(false);
    }

    if (Active(donut) && donutThing) donutThing->isTouchable = TouchableBehindDoors(donut->transform->localPosition);

    // Setting victory makes this run once. The result is saved before the doors move, so closing
    // the view during the short wait loses nothing: the next opening shows the donut through
    // ForcedAwake.
    if (!victory && IsSolved(Progress::cupboardPositions)) {
        Progress::donutAppeared = true;
        Progress::Save();
        victory = true;
        for (const Ref<ThingScript>* door : {&leftDoor, &rightDoor})
            if (*door)
                if (auto* hinge = (*door)->gameObject()->GetComponent<AufklappScript>()) hinge->Close();
        Invoke("ClosedDoors", kDoorsShutSeconds, [this] { ClosedDoors(); });
    }
}

// The piece's own place is searched too; dropped near it, the piece trades with itself and glides
// home. The limit is strict: 1.4 away is accepted, 1.5 is not.
void SchrankTopController::Dropped(int i) {
    const auto& placed = Progress::cupboardPositions;
    Vector3 at = Piece(i)->transform->localPosition;
    int best = -1;
    float bestDistance = kFarAway;
    for (int j = 0; j < kPlaces; ++j) {
        if (placed[size_t(j)] == "one" && Active(donut)) {
            Note("nicht mit donut tauschen");
            continue;
        }
        float d = Distance2D(at, positions[size_t(j)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    if (best >= 0 && bestDistance < kSwapDistance) Swap(i, best);
    else Note("zu weit weg");
}

// Here i is a piece and j a place. With the mug on place 1 and the teapot on place 2, Swap(1, 2)
// sends the teapot to the mug's old target, then writes teapot into place 1 and mug into place 2.
// If place j is free, k is -1 and the old place becomes free instead.
void SchrankTopController::Swap(int i, int j) {
    auto& placed = Progress::cupboardPositions;
    const std::string& name = names[size_t(i)];
    Note(std::to_string(i) + "/" + name + " tauscht mit " + std::to_string(j) + "/" + placed[size_t(j)]);
    int k = IndexOf(placed[size_t(j)]);
    // Reads the dragged piece's old target, so it has to run before that target is replaced at the
    // end.
    if (k >= 0) targets[size_t(k)] = targets[size_t(i)];
    int p = 0;
    for (int q = 0; q < kPlaces; ++q)
        if (placed[size_t(q)] == name) {
            p = q;
            break;
        }
    placed[size_t(p)] = placed[size_t(j)];
    placed[size_t(j)] = name;
    targets[size_t(i)] = positions[size_t(j)];
    Progress::Save();
    ArrangeRoom();
}
