/*
 * Drives the doorway view from one number: Update turns the door's angle into an opening amount
 * between 0 and 1 and hands it to the zoom, the fading pieces, the sound and the step through the
 * door. Start records the authored scales, places and door settings, and Update writes its values
 * from those records, so no change piles up from frame to frame. The story phase "waitForDingDong"
 * keeps the door locked; DingDong only shows the speech bubble and silences the door's push sound,
 * so the lock ends when the phase changes.
 */
#include "opening_ending/start_script.hpp"

#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"

REGISTER_COMPONENT(StartScript, ExecutionOrder::Default);

namespace {
// Replaces the whole local rotation instead of adding to it, so a tilt about another axis would be
// lost.
void TurnAboutForward(Transform* t, float degrees) { t->localRotation = Quaternion::AngleAxis(degrees, Nurse::f); }

// Goes depth first, an object's own sprites before its children's. That order is the index
// OpenDoorView uses, so reordering the scene tree changes how far a piece spreads.
void CollectSprites(Transform* t, std::vector<Ref<SpriteRenderer>>& out) {
    for (SpriteRenderer* sr : t->gameObject()->GetComponents<SpriteRenderer>()) out.push_back(sr);
    for (Transform* c : t->children()) CollectSprites(c, out);
}
}  // namespace

void StartScript::fields(FieldVisitor& f) {
    f("picture", picture);
    f("hat", hat);
    f("mantel", mantel);
    f("umbrella", umbrella);
    f("kaktus", kaktus);
    f("rug", rug);
    f("shoes", shoes);
    f("sprechblase", sprechblase);
    f("sprechblaseRig", sprechblaseRig);
    f("doorAufklappScript", doorAufklappScript);
    f("innen", innen);
    f("aussen", aussen);
    f("swayingThings", swayingThings);
    f("audioSource", audioSource);
    f.State("doorThing", doorThing);
    f.State("doorHandle", doorHandle);
    f.State("innenStartScale", innenStartScale);
    f.State("aussenStartScale", aussenStartScale);
    f.State("innenSprites", innenSprites);
    f.State("innenStartSpritePos", innenStartSpritePos);
    f.State("innenStartSpriteScale", innenStartSpriteScale);
    f.State("boxAufklapp", boxAufklapp);
    f.State("doorPhase", doorPhase);
    f.State("doorLinkName", doorLinkName);
    f.State("doorLink", doorLink);
    f.State("passedThrough", passedThrough);
}

// Whoever rings the bell reaches this object as a DoorbellPartner and needs no knowledge of this
// class.
void StartScript::Awake() { Partners::Register<DoorbellPartner>(this); }

void StartScript::Start() {
    if (innen) innenStartScale = innen->transform->localScale.x;
    if (aussen) aussenStartScale = aussen->transform->localScale.x;
    // Cleared first, so that the three lists stay parallel: entry i of each describes the same
    // sprite.
    innenSprites.clear();
    innenStartSpritePos.clear();
    innenStartSpriteScale.clear();
    if (innen) CollectSprites(innen->transform, innenSprites);
    for (SpriteRenderer* sr : innenSprites) {
        innenStartSpritePos.push_back(sr->transform()->localPosition);
        innenStartSpriteScale.push_back(sr->transform()->localScale);
    }
    if (doorAufklappScript) {
        doorThing = doorAufklappScript->gameObject()->GetComponent<ThingScript>();
        const auto& kids = doorAufklappScript->transform()->children();
        // The door's first child is taken as its handle, so the order of its children in the scene
        // matters.
        if (!kids.empty()) doorHandle = kids.front()->gameObject();
    }
    if (doorThing) {
        // Update overwrites these four settings on the door while the bell is awaited, and puts
        // them back from these copies afterwards. They must therefore be read while the door still
        // has its authored values.
        doorPhase = doorThing->triggersPhase;
        doorLinkName = doorThing->linksToAsName;
        doorLink = doorThing->linksTo;
        doorLockedMessages = doorThing->messages0;
    }
    if (sprechblase) {
        // DingDong turns the renderers back on but does not touch this zero scale; it leaves the
        // bubble's look to the "dingDong" clip.
        sprechblase->transform()->localScale = {0, 0, 0};
        for (SpriteRenderer* sr : sprechblase->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(false);
    }
}

// Without a speech bubble this returns at once, and the door keeps its push sound too.
void StartScript::DingDong() {
    if (!sprechblase) return;
    for (SpriteRenderer* sr : sprechblase->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(true);
    if (auto* anim = sprechblase->gameObject()->GetComponent<Animation>()) anim->Play("dingDong");
    if (doorThing) doorThing->pushSound = nullptr;
}

void StartScript::Update() {
    const bool waiting = StoryPartner::phase == "waitForDingDong";
    if (doorAufklappScript) doorAufklappScript->isLocked = waiting;
    // The shut door still knocks when pushed, but before the bell a tap on it must
    // neither open the box behind it nor start the box's phase; after it, the tap that
    // opens the door does not say it is shut.
    if (doorThing) {
        // The messages run opposite to the other three: the door speaks only while locked, and has
        // its phase and links only once unlocked. Setting them each frame lets the door follow the
        // story phase in both directions.
        doorThing->messages0 = waiting ? doorLockedMessages : std::vector<std::string>();
        doorThing->triggersPhase = waiting ? std::string() : doorPhase;
        doorThing->linksToAsName = waiting ? std::string() : doorLinkName;
        doorThing->linksTo = waiting ? nullptr : doorLink.get();
    }
    // The door opens towards negative angles. At -90 degrees the ratio is 0.5 and d is 0.5; at -45
    // it is 0.25 and d about 0.16, so the view reacts gently at first.
    const float d = doorAufklappScript ? Mathf::SmoothStep(0, 1, doorAufklappScript->actualAngle / -180.0f) : 0;

    if (doorHandle) {
        // The handle dips while the door is being dragged. Each frame covers a fifth of the
        // remaining angle: from 0 it goes to -6, then -10.8, towards -30.
        const float target = doorThing && doorThing->touchPhase == "moved" ? -30.0f : 0.0f;
        Transform* h = doorHandle->transform;
        TurnAboutForward(h, Mathf::LerpAngle(h->localEulerAngles().z, target, 0.2f));
    }
    // The inside grows by 0.9 and the outside by a tenth of that, which gives depth: with both
    // starting at 1, a fully open door shows them at 1.9 and 1.09.
    if (innen) innen->transform->localScale = Vector3{1, 1, 1} * (innenStartScale + 0.9f * d);
    if (aussen) aussen->transform->localScale = Vector3{1, 1, 1} * (aussenStartScale + 0.09f * d);
    if (!waiting) OpenDoorView(d);
    Sway();
    Sound(d);
    Taps();
    PassThrough(d);
}

// A door swung wide open and let go takes the player through it, as a tap on it does.
void StartScript::PassThrough(float d) {
    // The limit of 0.999 is reached at about 177 degrees. An empty touch phase means the finger
    // has let go, and layer 1 is the door view, so a door left open does nothing in another view.
    if (passedThrough || d < 0.999f || !doorThing || !doorThing->touchPhase.empty() || Nurse::detailLayer != 1) return;
    Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
    if (!nurse) return;
    // Set only once a Nurse is found, so a frame without one tries again; after that the step
    // through happens a single time.
    passedThrough = true;
    nurse->ShowDetail(doorThing, doorThing->ownLayer + 1);
}

namespace {
// The wall ("bg") and what lies on it, the view out through the doorway: they stay as the
// door opens, for the player walks through them.
bool PartOfTheWall(GameObject* o, GameObject* layer) {
    // Climbs from the object towards the layer and stops before it, so the layer's own name is not
    // tested. Anything beneath a "bg" counts as wall too.
    for (Transform* t = o->transform; t && t->gameObject() != layer; t = t->parent())
        if (t->gameObject()->name == "bg") return true;
    return false;
}
}  // namespace

// The layer's pieces spread outward and fade as the door opens; the wall behind darkens.
void StartScript::OpenDoorView(float d) {
    for (size_t i = 0; i < innenSprites.size() && i < innenStartSpritePos.size(); ++i) {
        SpriteRenderer* sr = innenSprites[i];
        // A vanished sprite is skipped without closing the gap, so the later ones still match
        // their recorded place and scale.
        if (!sr) continue;
        GameObject* o = sr->gameObject();
        if (PartOfTheWall(o, innen)) {
            sr->color = Color::Lerp(Color::white(), Color{0.7f, 0.63f, 0.6f, 1}, d);
            continue;
        }
        sr->color = Color{1, 1, 1, 1 - d};
        // The door and its handle fade with the rest but keep their place and size, which
        // AufklappScript and the handle code in Update work on.
        if (o->name == "door" || o == doorHandle.get()) continue;
        // Later sprites fly further: fully open, sprite 0 stands at 1.1 times its recorded
        // position and size, sprite 10 at 1.4 times. At d = 0 the factor is 1, so closing the door
        // restores the layout.
        const float spread = Mathf::Lerp(1, 1.1f + 0.03f * float(i), d);
        o->transform->localPosition = innenStartSpritePos[i] * spread;
        o->transform->localScale = innenStartSpriteScale[i] * spread;
    }
}

void StartScript::Sway() {
    const float t = float(Nurse::time);
    // The index shifts the sine by one radian per object, so neighbours swing up to five degrees
    // out of step with each other.
    for (size_t i = 0; i < swayingThings.size(); ++i)
        if (GameObject* o = swayingThings[i]) TurnAboutForward(o->transform, 5 * std::sin(float(i) + t * 0.025f));
    if (sprechblaseRig) {
        TurnAboutForward(sprechblaseRig->transform, std::sin(t * 0.05f));
        // Width and height pulse by one percent at different rates, so the bubble wobbles instead
        // of merely growing and shrinking.
        sprechblaseRig->transform->localScale = {1 + 0.01f * std::sin(t * 0.04f), 1 + 0.01f * std::sin(t * 0.03f), 0};
    }
}

// Loud while the door view is open, fading with the door; in the box view it fades as the flap opens.
void StartScript::Sound(float d) {
    if (!audioSource) return;
    if (Nurse::detailLayer == 1) {
        audioSource->volume = d;
    } else if (!boxAufklapp) {
        // The flap is looked up by name and kept. The frame that finds it leaves the volume as it
        // was; the next one starts to follow the flap.
        for (AufklappScript* flap : World::current().FindObjectsOfType<AufklappScript>())
            if (flap->gameObject()->name == "top left aufklapp") boxAufklapp = flap;
    } else {
        // A flap at -90 degrees gives volume 0.5 and, through the line below, pitch 0.75: quieter
        // also means deeper.
        audioSource->volume = Mathf::Clamp01(1 + boxAufklapp->actualAngle / 180);
    }
    audioSource->pitch = Mathf::Lerp(0.5f, 1, audioSource->volume);
}

void StartScript::Taps() {
    const std::pair<ThingScript*, const char*> things[] = {
        {picture, "tap_picture"}, {hat, "tap_hat"},       {mantel, "tap_mantel"}, {umbrella, "tap_umbrella"},
        {kaktus, "tap_kaktus"},   {rug, "tap_teppich"},   {shoes, "tap_shoes"},   {sprechblase, "tap_sprechblase"}};
    Animation* own = gameObject()->GetComponent<Animation>();
    for (auto [thing, clip] : things) {
        if (!thing || thing->touchPhase != "ended") continue;
        Animation* anim = thing->gameObject()->GetComponent<Animation>();
        // A tap must not cut off the bubble's ringing clip.
        if (thing == sprechblase.get() && anim && anim->IsPlaying("dingDong")) continue;
        // A thing without an animation, or whose animation cannot play the clip, falls back to the
        // clip of that name on this object.
        if (!anim || !anim->Play(clip)) {
            if (own) own->Play(clip);
        }
    }
}
