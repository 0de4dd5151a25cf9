#include "puzzles/vases/vasen_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/input/input.hpp"
#include "frame/debugger.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(VasenController, ExecutionOrder::Default);

namespace {
const char* const kArticle = "komplexe zahlen";
constexpr float kGlide = 0.2f;          // share of the way a resting vase glides each frame
constexpr float kFarAway = 1000;        // no place is this far; nearer ones win
constexpr float kBloomDelay = 1.0f;     // seconds after the last drop
constexpr float kGrowStep = 1.0f / 40;  // the flowers grow in 40 frames...
constexpr float kGrowStagger = 0.15f;   // ...one vase a little after the one on its left

void Note(const std::string& line) {
    Debugger::Write(line);
    Log::Debug("VASES", line);
}

Vector2 Local2D(const Transform* t) { return {t->localPosition.x, t->localPosition.y}; }

void PlaceAt(Transform* t, Vector2 p) { t->localPosition = {p.x, p.y, 0}; }

// The picture's turn as the player reads it: −180..180 degrees, counter-clockwise positive.
float Normalised(float degrees) { return Mathf::DeltaAngle(0, degrees); }

// Turned this far (either way, as the recipe is drawn on its side) the recipe reads.
bool ShowsTheRecipe(float a) { return (a > 30 && a < 120) || (a > -150 && a < -60); }

// The vases for --print-state: the saved order, what the room's shelf shows (its vases
// from left to right), and the open close-up's picture.
const bool reportsRegistered = [] {
    Statics::AddReport("VasenController.order", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        for (const std::string& name : Progress::vasePositions) j.push_back(name);
    });
    Statics::AddReport("VasenController.roomOrder", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        auto* shelf = World::current().FindObjectOfType<VasenController>(true);
        if (!shelf) return;
        std::vector<std::pair<float, std::string>> seen;
        for (size_t i = 0; i < shelf->Robjects.size() && i < shelf->names.size(); ++i)
            if (const GameObject* r = shelf->Robjects[i].get())
                seen.emplace_back(r->transform->localPosition.x, shelf->names[i]);
        std::sort(seen.begin(), seen.end());
        for (const auto& [x, name] : seen) j.push_back(name);
    });
    // The open close-up's state; null while the shelf is not open.
    Statics::AddReport("VasenController.pictureAngle", [](nlohmann::json& j) {
        auto* shelf = World::current().FindObjectOfType<VasenController>(false);
        j = shelf && shelf->turnMe ? nlohmann::json(std::round(double(shelf->PictureAngle()) * 10) / 10) : nlohmann::json(nullptr);
    });
    Statics::AddReport("VasenController.victory", [](nlohmann::json& j) {
        auto* shelf = World::current().FindObjectOfType<VasenController>(false);
        j = shelf ? nlohmann::json(shelf->victory) : nlohmann::json(nullptr);
    });
    return true;
}();
}  // namespace

STATIC_RESET(VasenController) { VasenController::Rpositions = {}; }

void VasenController::fields(FieldVisitor& f) {
    f("objects", objects);
    f("Robjects", Robjects);
    f.State("positions", positions);
    f.State("targets", targets);
    f.State("names", names);
    f("deviceImages", deviceImages);
    f("anim", anim);
    f("turnMe", turnMe);
    f("bloomSound", bloomSound);
    f.State("victory", victory);
    f.State("hasSeenToast", hasSeenToast);
    f.State("flowerGrowF", flowerGrowF);
    f.State("flowerScales", flowerScales);
}

int VasenController::IndexOf(const std::string& name) {
    for (int i = 0; i < kPlaces; ++i)
        if (name == kSolvedOrder[size_t(i)]) return i;
    return -1;
}

GameObject* VasenController::Vase(int i) const {
    if (i < 0 || size_t(i) >= objects.size() || !objects[size_t(i)]) return nullptr;
    return objects[size_t(i)]->gameObject();
}

GameObject* VasenController::Flowers(int i) const {
    GameObject* vase = Vase(i);
    if (!vase || vase->transform->childCount() == 0) return nullptr;
    return vase->transform->GetChild(0)->gameObject();
}

void VasenController::ForcedAwake() { ArrangeRoom(); }

void VasenController::Start() {
    // 1. The sign of the device is a little wider on a tablet.
    for (const Ref<GameObject>& image : deviceImages) {
        if (!image) continue;
        Vector3 s = image->transform->localScale;
        image->transform->localScale = {s.x * (0.9f + 0.2f * float(Nurse::iPadOne)), s.y, s.z};
    }
    if (objects.size() != size_t(kPlaces)) {
        Log::Warn("VASES", "the shelf has " + std::to_string(objects.size()) + " vases, not five");
        return;
    }
    flowerGrowF.assign(kPlaces, 0);
    flowerScales.assign(kPlaces, Vector3{1, 1, 1});
    for (int i = 0; i < kPlaces; ++i)
        if (GameObject* f = Flowers(i)) flowerScales[size_t(i)] = f->transform->localScale;
    // 2. Solved before: the flowers stand in full bloom and the vases stay where they are.
    if (CheckVictory()) {
        victory = true;
        flowerGrowF.assign(kPlaces, 1);
        LockVases();
    } else {
        for (int i = 0; i < kPlaces; ++i)
            if (GameObject* f = Flowers(i)) f->SetActive(false);
    }
    for (const Ref<GameObject>& image : deviceImages)
        if (image) image->SetActive(victory);
    // 3. Each vase's scene spot is its place.
    positions.assign(kPlaces, Vector2{});
    targets.assign(kPlaces, Vector2{});
    for (int i = 0; i < kPlaces; ++i)
        if (GameObject* v = Vase(i)) positions[size_t(i)] = targets[size_t(i)] = Local2D(v->transform);
    ArrangeSelf();
}

void VasenController::LockVases() {
    for (int i = 0; i < kPlaces; ++i) {
        GameObject* v = Vase(i);
        if (!v) continue;
        if (auto* drag = v->GetComponent<DragScript>()) drag->SetEnabled(false);
        objects[size_t(i)]->SetState(1);
    }
    if (anim)
        if (auto* thing = anim->gameObject()->GetComponent<ThingScript>()) thing->SetState(1);
}

void VasenController::ArrangeSelf() {
    if (positions.size() != size_t(kPlaces) || targets.size() != size_t(kPlaces)) return;
    for (int j = 0; j < kPlaces; ++j) {
        int k = IndexOf(Progress::vasePositions[size_t(j)]);
        GameObject* v = Vase(k);
        if (!v) continue;
        PlaceAt(v->transform, positions[size_t(j)]);
        targets[size_t(k)] = positions[size_t(j)];
    }
}

void VasenController::ArrangeRoom() {
    auto room = [this](int i) -> GameObject* {
        return i >= 0 && size_t(i) < Robjects.size() ? Robjects[size_t(i)].get() : nullptr;
    };
    if (Rpositions[0] == Vector2{})
        for (int i = 0; i < kPlaces; ++i)
            if (GameObject* r = room(i)) Rpositions[size_t(i)] = Local2D(r->transform);
    for (int j = 0; j < kPlaces; ++j)
        if (GameObject* r = room(IndexOf(Progress::vasePositions[size_t(j)]))) PlaceAt(r->transform, Rpositions[size_t(j)]);
    // The room's shelf speaks of its flowers once they are there.
    Transform* shelf = room(0) ? room(0)->transform->parent() : nullptr;
    if (ThingScript* thing = shelf ? shelf->gameObject()->GetComponent<ThingScript>() : nullptr)
        thing->state = CheckVictory() ? 1 : 0;
}

void VasenController::Update() {
    if (positions.size() != size_t(kPlaces)) return;
    // 1. Resting vases glide to their places; a dropped one trades places.
    for (int i = 0; i < kPlaces; ++i) {
        ThingScript* thing = objects[size_t(i)];
        if (!thing) continue;
        Transform* t = thing->transform();
        if (thing->touchPhase.empty()) {
            Vector2 at = Local2D(t);
            PlaceAt(t, at + (targets[size_t(i)] - at) * kGlide);
        } else if (thing->touchPhase == "ended" && !victory) {
            Dropped(i);
        }
    }
    GrowFlowers();
    // 2. Only once the flowers bloom does the picture turn.
    if (victory) TurnPicture();
}

void VasenController::Dropped(int i) {
    Vector2 at = Local2D(Vase(i)->transform);
    int best = -1;
    float bestDistance = kFarAway;
    for (int j = 0; j < kPlaces; ++j) {
        float d = Vector2::Distance(at, positions[size_t(j)]);
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    if (best >= 0 && bestDistance < kSwapDistance) Swap(i, best);
    else Note("zu weit weg");
    // Every drop starts the second before the flowers may bloom anew.
    CancelInvoke("MaybeBloom");
    Invoke("MaybeBloom", kBloomDelay, [this] { MaybeBloom(); });
}

void VasenController::Swap(int i, int j) {
    auto& placed = Progress::vasePositions;
    const std::string& name = names[size_t(i)];
    Note(std::to_string(i) + "/" + name + " tauscht mit " + std::to_string(j) + "/" + placed[size_t(j)]);
    int k = IndexOf(placed[size_t(j)]);
    if (k >= 0) targets[size_t(k)] = targets[size_t(i)];
    auto own = std::find(placed.begin(), placed.end(), name);
    size_t p = own == placed.end() ? 0 : size_t(own - placed.begin());
    placed[p] = placed[size_t(j)];
    placed[size_t(j)] = name;
    ArrangeRoom();
    targets[size_t(i)] = positions[size_t(j)];
    Progress::Save();
}

void VasenController::MaybeBloom() {
    if (victory || !CheckVictory()) return;
    for (const Ref<ThingScript>& thing : objects)
        if (thing && !thing->touchPhase.empty()) {
            Note("noch in der hand");
            return;
        }
    Bloom();
}

void VasenController::Bloom() {
    victory = true;
    Note("blumen!");
    for (int i = 0; i < kPlaces; ++i) {
        if (GameObject* f = Flowers(i)) {
            f->transform->localScale = {0, 0, flowerScales[size_t(i)].z};
            f->SetActive(true);
        }
        flowerGrowF[size_t(i)] = -kGrowStagger * float(i);
    }
    LockVases();
    for (const Ref<GameObject>& image : deviceImages)
        if (image) image->SetActive(true);
    if (anim) anim->Play();
    Nurse::MakeSound(bloomSound);
    // The shelf's "not one flower" from the opening tap may still stand in the bubble:
    // the flowers answer it at once.
    if (ThingScript* said = anim ? anim->GetComponent<ThingScript>() : nullptr) {
        said->state = 1;
        if (!said->messages1.empty())
            if (auto* phone = Partners::Get<PhonePartner>()) phone->GetMessage("catsapp", said->messages1.front());
    }
}

void VasenController::GrowFlowers() {
    if (!victory || flowerGrowF.size() != size_t(kPlaces)) return;
    for (int i = 0; i < kPlaces; ++i) {
        float& g = flowerGrowF[size_t(i)];
        if (g >= 1) continue;
        g = std::min(1.0f, g + kGrowStep);
        GameObject* f = Flowers(i);
        if (!f) continue;
        // A little past full size, then back: the flowers pop open.
        float s = Mathf::SmoothStep(0, 1.08f, g / 0.8f) - Mathf::SmoothStep(0, 0.08f, (g - 0.8f) / 0.2f);
        Vector3 full = flowerScales[size_t(i)];
        f->transform->localScale = {full.x * s, full.y * s, full.z};
    }
}

void VasenController::TurnPicture() {
    if (!turnMe) return;
    Transform* t = turnMe->transform;
    Vector3 e = t->localEulerAngles();
    // The picture keeps hanging level while the device turns under it. A gyroscope that
    // reports nothing (a platform that finds one but does not read it) leaves the finger.
    Vector3 rate = Input::gyroRotationRate;
    if (Input::gyroEnabled && rate.sqrMagnitude() > 0) {
        e.z -= rate.z;
    } else if (Nurse::touchPhase == "moved") {
        // A drag to the left turns it counter-clockwise.
        e.z += kTurnPerPixel * (Nurse::touchPosOld.x - Nurse::touchPos.x);
    }
    t->SetLocalEulerAngles({e.x, e.y, Normalised(e.z)});
    if (!hasSeenToast && ShowsTheRecipe(PictureAngle())) {
        hasSeenToast = true;
        Note("rezept gesehen");
        PhonePartner::iWantToUnlockPurrapedia = kArticle;
    }
}

float VasenController::PictureAngle() const { return turnMe ? Normalised(turnMe->transform->localEulerAngles().z) : 0; }
