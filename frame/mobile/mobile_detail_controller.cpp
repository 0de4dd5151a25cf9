#include "frame/mobile/mobile_detail_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

// Late, so the things have already turned "began" into "moved" this frame.
REGISTER_COMPONENT(MobileDetailController, ExecutionOrder::Late);

namespace {
constexpr int kTiers = 4;
constexpr float kFollow = 0.1f;       // each tier closes a tenth of the gap per frame
constexpr float kSwipeTurn = -0.1f;   // degrees per pixel of swipe
constexpr float kSelfTurn = 0.2f;     // degrees per frame once complete
constexpr float kSettle = 0.95f;
constexpr float kAtRest = 0.01f;  // degrees: a settling turn this small is at rest
constexpr int kFrontFlip = 100;       // sort orders below 50 live at +100 in front
constexpr int kFlipLine = 50;

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A node's turn about the vertical in the world: the turns of its own kept angles and
// its parents'. The world quaternion read back as angles would not do: a node tilted past
// the vertical (x 100, z 30) reads as 80, 180, 210, half a turn away from where it faces.
float WorldTurn(const Transform* t) {
    float turn = 0;
    for (; t; t = t->parent()) turn += t->localEulerAngles().y;
    return turn;
}

// Turns a node to a world turn from its kept angles: its swing about the view axis stays,
// and it hangs straight, with no tilt towards or away from the camera.
void SetWorldTurn(Transform* t, float degrees) {
    Vector3 local = t->localEulerAngles();
    local.x = 0;
    local.y = Mathf::DeltaAngle(0, degrees - WorldTurn(t->parent()));
    t->SetLocalEulerAngles(local);
}

void SetOrder(std::vector<Ref<SpriteRenderer>>& list, size_t i, int order) {
    if (i < list.size() && list[i]) list[i]->sortingOrder = order;
}

int OrderAt(const std::vector<Ref<SpriteRenderer>>& list, size_t i) {
    return i < list.size() && list[i] ? list[i]->sortingOrder : 0;
}
}  // namespace

void MobileDetailController::fields(FieldVisitor& f) {
    f("appleTag", appleTag);
    f("apple", apple);
    f("donauwelleTag", donauwelleTag);
    f("donauwelle", donauwelle);
    f("donutTag", donutTag);
    f("donut", donut);
    f("toastTag", toastTag);
    f("toast", toast);
    f("main", main);
    f("turnF", turnF);
    f("sortTheseInZ", sortTheseInZ);
    f("theseMFsAreTheSameZ", theseMFsAreTheSameZ);
    f("theseAlso", theseAlso);
    f("theseMFsAreOneOverZ", theseMFsAreOneOverZ);
    f("theseMFsAreTwoOverZ", theseMFsAreTwoOverZ);
    f("culls", culls);
    f.State("ownThingScripts", ownThingScripts);
}

void MobileDetailController::Awake() {
    // Without the cat beside the view the mobile may use the room the cat would take.
    if (main && !Nurse::catAlwaysThere) {
        Transform* t = main->transform;
        t->SetPosition(t->position() + t->TransformDirection(Vector3{2.7f, 0, 0}));
    }
    for (GameObject* tag : {appleTag, donauwelleTag, donutTag, toastTag}) Show(tag, true);
    for (GameObject* food : {apple, donauwelle, donut, toast}) Show(food, false);
    ownThingScripts = Refs(gameObject()->GetComponentsInChildren<ThingScript>(true));
    // Opened: it turns to where the room's mobile stood.
    open = true;
    turnF = sharedTurn;
}

STATIC_RESET(MobileDetailController) {
    MobileDetailController::sharedTurn = 0;
    MobileDetailController::open = false;
}

void MobileDetailController::StepSharedTurn() {
    if (AllFoodsHang()) sharedTurn = Mathf::DeltaAngle(0, sharedTurn - kSelfTurn);
    else sharedTurn = std::fabs(sharedTurn) < kAtRest ? 0 : sharedTurn * kSettle;
}

void MobileDetailController::OnDestroy() { open = false; }

bool MobileDetailController::AllFoodsHang() {
    return Progress::appleHangs && Progress::donauwelleHangs && Progress::donutHangs && Progress::toastHangs;
}

void MobileDetailController::LateUpdate() {
    HangFoods();
    if (BeingSwiped()) turnF += kSwipeTurn * (Nurse::touchPos.x - Nurse::touchPosOld.x);
    else if (AllFoodsHang()) turnF -= kSelfTurn;
    TurnTiers();
    if (!AllFoodsHang()) turnF *= kSettle;
    SortInDepth();
    CullBackFaces();
    if (main) sharedTurn = Mathf::DeltaAngle(0, main->transform->localEulerAngles().y);
}

void MobileDetailController::HangFoods() {
    struct Pair {
        bool hangs;
        GameObject* tag;
        GameObject* food;
    };
    for (const Pair& p : {Pair{Progress::appleHangs, appleTag, apple},
                          Pair{Progress::donauwelleHangs, donauwelleTag, donauwelle},
                          Pair{Progress::donutHangs, donutTag, donut}, Pair{Progress::toastHangs, toastTag, toast}}) {
        if (!p.hangs) continue;
        Show(p.tag, false);
        Show(p.food, true);
    }
}

bool MobileDetailController::BeingSwiped() const {
    if (Nurse::touchPhase != "moved") return false;
    if (Nurse::touchingEmpty) return true;
    return std::any_of(ownThingScripts.begin(), ownThingScripts.end(),
                       [](ThingScript* t) { return t && t->touchPhase == "moved"; });
}

void MobileDetailController::TurnTiers() {
    if (!main) return;
    // Every node of a tier follows from where the tier's first node stood before this frame.
    float firstOfTier[kTiers + 1] = {};
    bool tierExists[kTiers + 1] = {};
    Transform* node = main->transform;
    for (int tier = 1; tier <= kTiers && node->childCount() > 0; ++tier) {
        node = node->GetChild(0);
        firstOfTier[tier] = WorldTurn(node);
        tierExists[tier] = true;
    }
    Transform* m = main->transform;
    Vector3 e = m->localEulerAngles();
    e.y = Mathf::LerpAngle(e.y, turnF, kFollow);
    m->SetLocalEulerAngles(e);

    struct Walker {
        const float* firstOfTier;
        void Walk(Transform* parent, int tier) const {
            if (tier > kTiers) return;
            for (int i = 0; i < parent->childCount(); ++i) {
                Transform* child = parent->GetChild(i);
                // The logo is fixed to its rod and turns only with it.
                bool fixed = tier == 2 && child->gameObject()->name == "logo";
                if (!fixed) SetWorldTurn(child, Mathf::LerpAngle(firstOfTier[tier], WorldTurn(parent), kFollow));
                Walk(child, tier + 1);
            }
        }
    };
    if (tierExists[1]) Walker{firstOfTier}.Walk(m, 1);
}

void MobileDetailController::SortInDepth() {
    float centreZ = main ? main->transform->position().z : 0;
    for (size_t i = 0; i < sortTheseInZ.size(); ++i) {
        SpriteRenderer* sr = sortTheseInZ[i];
        if (!sr) continue;
        int o = sr->sortingOrder;
        bool inFront = sr->transform()->position().z < centreZ;
        int flipped = o;
        if (inFront && o < kFlipLine) flipped = o + kFrontFlip;
        else if (!inFront && o > kFlipLine) flipped = o - kFrontFlip;
        if (flipped == o) continue;
        sr->sortingOrder = flipped;
        SetOrder(theseMFsAreTheSameZ, i, flipped);
        SetOrder(theseAlso, i, flipped);
        SetOrder(theseMFsAreOneOverZ, i, flipped + 1);
    }
    if (sortTheseInZ.size() >= 2)
        SetOrder(theseMFsAreTwoOverZ, 0, std::max(OrderAt(sortTheseInZ, 0), OrderAt(sortTheseInZ, 1)) + 2);
    if (sortTheseInZ.size() >= 4)
        SetOrder(theseMFsAreTwoOverZ, 1, std::max(OrderAt(sortTheseInZ, 2), OrderAt(sortTheseInZ, 3)) + 2);
}

void MobileDetailController::CullBackFaces() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 eye = cam->transform()->position();
    for (SpriteRenderer* sr : culls) {
        if (!sr) continue;
        Transform* t = sr->transform();
        Vector3 forward = t->TransformDirection(Vector3{0, 0, 1});
        Vector3 toCamera = eye - t->position();
        // The angle between them lies in 0..180; past 90 the front faces the camera.
        sr->SetEnabled(Vector3::Dot(forward, toCamera) < 0);
    }
}
