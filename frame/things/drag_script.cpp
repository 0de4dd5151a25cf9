/*
 * Lets the finger drag an object across the screen and can glide it to a corrected place. Update
 * runs in one of two modes: while correctF is below 0 the thing's touch phase chooses between
 * grabbing, following, dropping and resting; from 0 up the glide alone sets the position and
 * touches are ignored. MoveToRightPos switches to the glide. Objects from the cat's inventory get
 * a call to their partner at each of these touch steps.
 */
#include "frame/things/drag_script.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/things/drag_inventory_partner.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"

REGISTER_COMPONENT(DragScript, ExecutionOrder::Default);

// One counter serves all draggables, so resetting it in Awake would drop it whenever another
// object wakes.
STATIC_RESET(DragScript) { DragScript::atLayer = 10; }

void DragScript::fields(FieldVisitor& f) {
    f("maxLayer", maxLayer);
    f("bounds", bounds);
    f("pressedScale", pressedScale);
    f("lockAxis", lockAxis);
    f("deltaFromMain", deltaFromMain);
    f.State("thing", thing);
    f.State("startScale", startScale);
    f.State("sr", sr);
    f.State("startLayer", startLayer);
    f.State("oldPos", oldPos);
    f.State("oldOldPos", oldOldPos);
    f.State("canMove", canMove);
    f.State("fromPos", fromPos);
    f.State("toPos", toPos);
    f.State("correctF", correctF);
    f.State("inventoryScript", inventoryScript);
    f.State("nurse", nurse);
}

void DragScript::Awake() {
    nurse = World::current().FindObjectOfType<Nurse>(true);
    Vector3 p = transform()->localPosition;
    // The glide's target starts as the waking position, so MoveToRightPos offsets count from there
    // and not from where the object was dragged.
    toPos = {p.x, p.y};
    thing = gameObject()->GetComponent<ThingScript>();
    startScale = transform()->localScale;
    sr = gameObject()->GetComponent<SpriteRenderer>();
    startLayer = sr ? sr->sortingOrder : 0;
    oldPos = oldOldPos = transform()->position();
    inventoryScript = gameObject()->GetComponent<DragInventoryPartner>();
}

void DragScript::Update() {
    if (correctF >= 0) {
        // The glide owns the object while it runs and holds it at toPos afterwards.
        correctF = Mathf::Clamp01(correctF + 0.05f);
        transform()->localPosition = {Mathf::SmoothStep(fromPos.x, toPos.x, correctF),
                                      Mathf::SmoothStep(fromPos.y, toPos.y, correctF), 0};
        // A glide that starts as the finger lets go takes the object out of its hand too.
        ShrinkToStartScale();
        return;
    }
    const std::string phase = thing ? thing->touchPhase : std::string();
    if (phase == "began") Grab();
    else if (phase == "moved") Follow();
    else if (phase != "ended") Rest();
    else if (inventoryScript) inventoryScript->OnDrop(*this);
    Vector3 p = transform()->localPosition;
    // Taken after this frame's move and left alone during a glide, so the glide starts where the
    // object was last seen.
    fromPos = {p.x, p.y};
}

void DragScript::Grab() {
    if (maxLayer != 0) {
        atLayer += 1;
        // With maxLayer 12, grabs from 10 on give 11, 12, then 10 again. A maxLayer of 0 keeps the
        // scene's sorting order.
        if (atLayer > maxLayer) atLayer = 10;
        if (sr) sr->sortingOrder = atLayer;
    }
    canMove = true;
    if (inventoryScript) inventoryScript->OnGrab(*this);
}

void DragScript::Follow() {
    transform()->localScale = Vector3::Lerp(transform()->localScale, startScale * pressedScale, 0.2f);
    // After leaving the bounds the object stays put until the next grab, though it still grows to
    // its pressed size.
    if (!canMove) return;
    Camera* cam = Camera::main();
    float camZ = cam ? cam->transform()->position().z : 0;
    // Farther objects move more per pixel, so the object stays under the finger.
    float e = (transform()->position().z - camZ) / 10;
    oldOldPos = oldPos;
    oldPos = transform()->position();
    float k = e * Nurse::perspectiveF * Nurse::screenF;
    Vector3 moved = oldPos + Vector3{k * (Nurse::touchPos.x - Nurse::touchPosOld.x),
                                     k * (Nurse::touchPos.y - Nurse::touchPosOld.y), 0};
    // The named axis is the one held still: "x" leaves only vertical movement.
    if (lockAxis == "x") moved.x = oldPos.x;
    else if (lockAxis == "y") moved.y = oldPos.y;
    transform()->SetPosition(moved);
    if (inventoryScript) inventoryScript->OnMove(*this);
}

void DragScript::Rest() {
    bool outside = inventoryScript && inventoryScript->LiesOutside();
    // An inventory copy that is not outside keeps its current scale.
    if (!inventoryScript || outside) ShrinkToStartScale();
    if (outside && thing && thing->touchPhase.empty()) inventoryScript->OnIdle(*this);
}

void DragScript::ShrinkToStartScale() {
    Vector3 s = transform()->localScale;
    // Each call closes a fifth of the gap, 1.1 to 1.08 for a start scale of 1, and stops within
    // 0.1 percent. Only x is compared.
    if (std::fabs(s.x - startScale.x) > 0.001f * std::fabs(startScale.x))
        transform()->localScale = Vector3::Lerp(s, startScale, 0.2f);
}

void DragScript::OnTriggerExit2D(Collider2D* other) {
    if (!other || !bounds || other->gameObject() != bounds) return;
    // Leaving the bounds without a touch, as in a glide, is not a drag and must not throw the
    // object back.
    if (!thing || thing->touchPhase.empty()) return;
    Log::Debug("FRAME", "stop");
    canMove = false;
    // Two moves back: the last one may already have crossed the edge before physics saw it.
    transform()->SetPosition(oldOldPos);
}

void DragScript::Reset() {
    if (transform()->childCount() == 0) return;
    Transform* pos = transform()->GetChild(0);
    if (pos->gameObject()->name != "pos") return;
    Vector3 place = pos->position();
    transform()->SetPosition(place);
    // The marker is a child and moves along with the object, so it is put back to keep its place
    // for the next Reset.
    pos->SetPosition(place);
    atLayer = 10;
}

void DragScript::MoveToRightPos(Vector2 delta) {
    toPos = toPos - delta;
    // A glide under way keeps its progress and only changes its target; repeated offsets add up.
    if (correctF < 0) correctF = 0;
}
