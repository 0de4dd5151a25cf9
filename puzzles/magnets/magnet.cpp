/*
 * Moves one magnet through two nested rigs: the first child slides, and its own first child turns
 * and carries the two ends. Touch turns finger input into two wishes, dragX for the slide and
 * turnF for the turn, and Slide and Turn then bring the rigs there. Update first sets isInPlace,
 * and Touch or Turn clears it again if anything is still moving. CheckHappiness comes after the
 * movement so that it measures this magnet's ends where they now stand, and Shake shows the
 * result.
 */
#include "puzzles/magnets/magnet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(Magnet, 0);

namespace {
// The share of the remaining way covered per frame; a half turn comes within 0.1 degrees of its
// end after 34 frames.
constexpr float kEase = 0.2f;
constexpr float kNoEnd = 1000;  // the distance to an end when there is none

// Every object of this name under root whose parent is not skip.
void CollectEnds(Transform* root, const std::string& name, const Transform* skip, std::vector<Ref<GameObject>>& into) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* c = root->GetChild(i);
        if (c->gameObject()->name == name && c->parent() != skip) into.push_back(c->gameObject());
        CollectEnds(c, name, skip, into);
    }
}

// Only x and y count, so magnets drawn at different depths still disturb each other. A missing
// end, or no others to compare with, gives kNoEnd, which is far enough to count as happy at
// ordinary scales.
float NearestEnd(const GameObject* own, const std::vector<Ref<GameObject>>& others) {
    if (!own) return kNoEnd;
    Vector3 p = own->transform->position();
    float best = kNoEnd;
    for (const Ref<GameObject>& o : others)
        if (o) best = std::min(best, Vector2::Distance({p.x, p.y}, {o->transform->position().x, o->transform->position().y}));
    return best;
}

// Null for a missing parent as well as a missing child, so Start can chain two calls and check the
// results once.
GameObject* Child(GameObject* parent, int i) {
    return parent && parent->transform->childCount() > i ? parent->transform->GetChild(i)->gameObject() : nullptr;
}
}  // namespace

void Magnet::fields(FieldVisitor& f) {
    f.State("img", img);
    f.State("isHappy", isHappy);
    f.State("isInPlace", isInPlace);
    f.State("ran1", ran1);
    f.State("ran2", ran2);
    f.State("thing", thing);
    f.State("startPos", startPos);
    f.State("startRot", startRot);
    f.State("bluePole", bluePole);
    f.State("redPole", redPole);
    f.State("bluePoles", bluePoles);
    f.State("redPoles", redPoles);
    f.State("turnF", turnF);
    f.State("dragX", dragX);
    f("shiftAllowed", shiftAllowed);
    f.State("xRig", xRig);
    f.State("rRig", rRig);
    f.State("xRigStartPos", xRigStartPos);
    f.State("rRigStartRot", rRigStartRot);
}

bool Magnet::CanSlide() const { return std::abs(shiftAllowed) >= 0.01f; }

// Uses the same half-way rule as NearerStop, so the answer is already right while the slide is
// still travelling: with shiftAllowed -2, a dragX of -1.2 counts as slid and -1 does not.
bool Magnet::IsSlid() const { return CanSlide() && std::abs(dragX) > std::abs(shiftAllowed) / 2; }

float Magnet::NearerStop(float x, float shift) { return std::abs(x) > std::abs(shift) / 2 ? shift : 0.0f; }

bool Magnet::HappyAt(float blueDistance, float redDistance, float xScale) {
    return blueDistance >= xScale && redDistance >= xScale;
}

void Magnet::Start() {
    if (auto* sr = gameObject()->GetComponentInChildren<SpriteRenderer>(true)) img = sr->gameObject();
    thing = gameObject()->GetComponentInChildren<ThingScript>(true);
    xRig = Child(gameObject(), 0);
    rRig = Child(xRig, 0);
    if (!xRig || !rRig) {
        Log::Warn("MAGNETS", "magnet \"" + gameObject()->name + "\" has no slide and turn rigs; it stays still");
        // Update uses both rigs without a check, so a magnet lacking one must not run.
        // MagneteScript::Solved passes over disabled magnets, so it does not block the board.
        SetEnabled(false);
        return;
    }
    if (Transform* b = rRig->transform->Find("blue_pole")) bluePole = b->gameObject();
    if (Transform* r = rRig->transform->Find("red_pole")) redPole = r->gameObject();
    // The layout has to be recorded before the Reset at the end, which writes these values back.
    startPos = {transform()->localPosition.x, transform()->localPosition.y};
    startRot = transform()->localEulerAngles();
    xRigStartPos = xRig->transform->localPosition;
    rRigStartRot = rRig->transform->localEulerAngles();
    // Each magnet draws its own two shaking speeds, so neighbours do not shake in step.
    ran1 = Random::Range(0.13f, 0.17f) * 1.3f;
    ran2 = Random::Range(0.21f, 0.25f) * 1.3f;
    bluePoles.clear();
    redPoles.clear();
    if (Transform* board = transform()->parent()) {
        CollectEnds(board, "blue_pole", rRig->transform, bluePoles);
        CollectEnds(board, "red_pole", rRig->transform, redPoles);
    }
    Reset();
}

void Magnet::Reset() {
    turnF = 0;
    transform()->localPosition = {startPos.x, startPos.y, 0};
    transform()->SetLocalEulerAngles(startRot);
    if (xRig) xRig->transform->localPosition = {xRigStartPos.x, xRigStartPos.y, 0};
    if (rRig) {
        rRig->transform->localPosition.z = 0;
        rRig->transform->SetLocalEulerAngles(rRigStartRot);
    }
    dragX = 0;
    if (Progress::magnetsSolved && !Progress::changedMagnets) {
        // The solution is one slide and one turn: "magnet X" at its far stop and "magnet R" end
        // for end.
        if (gameObject()->name == "magnet X") dragX = shiftAllowed;
        if (gameObject()->name == "magnet R") SetTurned(true);
    }
}

void Magnet::SwitchPosition() {
    ::Debug("fick dich");
    dragX = shiftAllowed;
}

void Magnet::SetTurned(bool turned) {
    turnF = turned ? 1.0f : 0.0f;
    // Target and angle are set together, which leaves Turn nothing to ease.
    if (rRig) rRig->transform->SetLocalEulerAngles({rRigStartRot.x, rRigStartRot.y, 180 * turnF});
}

void Magnet::Toggle() {
    turnF = turnF > 0.5f ? 0.0f : 1.0f;
    Nurse::Vibrate("light");
}

void Magnet::Update() {
    isInPlace = true;
    Touch();
    Turn();
    Slide();
    CheckHappiness();
    Shake();
}

void Magnet::Touch() {
    const std::string phase = thing ? thing->touchPhase : std::string();
    if (phase == "began") {
        // A drag continues from where the rig really stands, since dragX may have run past the
        // stops. A magnet that cannot slide turns at once; a sliding one waits for the finger to
        // lift, because the touch may yet become a drag.
        if (CanSlide()) dragX = xRig->transform->localPosition.x;
        else Toggle();
        isInPlace = false;
    } else if (phase == "moved") {
        if (CanSlide()) {
            Camera* cam = Camera::main();
            float camZ = cam ? cam->transform()->position().z : -10.0f;
            // Scales finger movement by the magnet's distance from the camera, with a distance of
            // 10 giving a factor of 1 before the two screen factors.
            float k = (transform()->position().z - camZ) / 10 * Nurse::screenF * Nurse::perspectiveF;
            float a = transform()->localEulerAngles().z * Mathf::Deg2Rad;
            Vector2 d = Nurse::touchPos - Nurse::touchPosOld;
            // Projects the movement onto the magnet's own axis: at 0 degrees only d.x counts, at
            // 90 degrees only d.y.
            dragX += k * (std::sin(a) * d.y + std::cos(a) * d.x);
        }
        isInPlace = false;
    } else if (phase == "ended") {
        if (Nurse::beingTap && CanSlide()) Toggle();
        // Let go half way, the slide is still on its way to a stop: the board must not
        // count it as solved in the frame the finger lifts.
        if (CanSlide() && std::abs(NearerStop(dragX, shiftAllowed) - dragX) > 0.01f) isInPlace = false;
    } else if (CanSlide()) {
        float stop = NearerStop(dragX, shiftAllowed);
        // With stops at 0 and 2, a slide released at 1.2 heads for 2 and is at 1.36 after one such
        // step.
        dragX += kEase * (stop - dragX);
        if (std::abs(stop - dragX) > 0.01f) isInPlace = false;
    }
}

void Magnet::Turn() {
    Vector3 e = rRig->transform->localEulerAngles();
    e.z = Mathf::LerpAngle(e.z, 180 * turnF, kEase);
    rRig->transform->SetLocalEulerAngles(e);
    // Folding the angle to 180 lets both ends of the turn count as rest: 180.05 becomes 0.05 and
    // 179.95 stays, while 90 is still turning.
    float m = Mathf::Repeat(e.z, 180);
    if (m > 0.1f && m < 179.9f) isInPlace = false;
}

void Magnet::Slide() {
    // shiftAllowed may be negative, so the range is sorted first; -2 allows -2 to 0.
    float lo = std::min(0.0f, shiftAllowed), hi = std::max(0.0f, shiftAllowed);
    xRig->transform->localPosition = {Mathf::Clamp(dragX, lo, hi), 0, 0};
}

void Magnet::CheckHappiness() {
    float dB = NearestEnd(bluePole, bluePoles), dR = NearestEnd(redPole, redPoles);
    isHappy = HappyAt(dB, dR, transform()->lossyScale().x);
}

void Magnet::Shake() {
    if (!img) return;
    float t = float(Nurse::time);
    float f = 10 * std::sin(ran1 * t) + 7 * std::sin(ran2 * t);
    // The root lifts small swings and holds back large ones: f = 4 gives 6 degrees, f = -9 gives
    // -9, and the largest possible f, 17, about 12.4. A happy magnet eases back to 0.
    float target = isHappy ? 0.0f : std::copysign(3 * std::sqrt(std::abs(f)), f);
    Vector3 e = img->transform->localEulerAngles();
    e.z = Mathf::LerpAngle(e.z, target, kEase);
    img->transform->SetLocalEulerAngles(e);
}
