/*
 * Handles a touch on a thing from press to release. TouchMe and ReleaseMe record the touch phase
 * and do what can't wait, such as sounds, the story phase and the next chat message; LateUpdate
 * then turns the recorded phase into haptics and the tap clip and clears it. Chat progress is kept
 * in atMessage, lastCloneState and gotMessage, and the first two are written back to the
 * close-up's template after each message. ForcedStart gathers the references and can run before
 * Awake, which skips it once nurse is set.
 */
#include "frame/things/thing_script.hpp"

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/detail_info.hpp"

REGISTER_COMPONENT(ThingScript, ExecutionOrder::Default);

void ThingScript::fields(FieldVisitor& f) {
    f("linksTo", linksTo);
    f("linksToAsName", linksToAsName);
    f("hapticStart", hapticStart);
    f("hapticEnd", hapticEnd);
    f("triggersPhase", triggersPhase);
    f("ownLayer", ownLayer);
    f("state", state);
    f("lastCloneState", lastCloneState);
    f("dependsOnState", dependsOnState);
    f("affectsIsTouchable", affectsIsTouchable);
    f("isTouchable", isTouchable);
    f("playAnimationOnTap", playAnimationOnTap);
    f("gotMessage", gotMessage);
    f("atMessage", atMessage);
    f("messages0", messages0);
    f("messages1", messages1);
    f("messages2", messages2);
    f("messages3", messages3);
    f("isInFrontOfCat", isInFrontOfCat);
    f("pushSound", pushSound);
    f("releaseSound", releaseSound);
    f("releaseSoundPhase1", releaseSoundPhase1);
    f.State("nurse", nurse);
    f.State("spriteRenderers", spriteRenderers);
    f.State("collider", collider);
    f.State("pCollider", pCollider);
    f.State("touchPhase", touchPhase);
    f.State("cloneInFrontOfCat", cloneInFrontOfCat);
    f.State("audioSource", audioSource);
}

void ThingScript::Awake() {
    if (!nurse) ForcedStart();
    if (isInFrontOfCat) {
        // A copy of the sprite on the cat's sort layer, so the thing shows in front of the cat.
        auto* own = gameObject()->GetComponent<SpriteRenderer>();
        GameObject* copy = GameObject::Create(name() + "_cloneIfoCat");
        copy->transform->SetPosition(transform()->position());
        copy->transform->SetRotation(transform()->rotation());
        // The copy is given no parent here, so its local scale has to take the thing's full world
        // scale.
        copy->transform->localScale = transform()->lossyScale();
        auto* sr = copy->AddComponent<SpriteRenderer>();
        if (own) {
            sr->sprite = own->sprite;
            sr->sortingOrder = own->sortingOrder;
        }
        sr->sortingLayerName = "Cat";
        cloneInFrontOfCat = copy;
    }
    if (pushSound || releaseSound) audioSource = gameObject()->AddComponent<AudioSource>();
}

void ThingScript::ForcedStart() {
    nurse = World::current().FindObjectOfType<Nurse>(true);
    collider = gameObject()->GetComponent<BoxCollider2D>();
    pCollider = gameObject()->GetComponent<PolygonCollider2D>();
    // The thing needs some shape to be touched, so a box is added, but only when the scene gave it
    // neither kind.
    if (!collider && !pCollider) collider = gameObject()->AddComponent<BoxCollider2D>();
    // A negative ownLayer is kept. Any other value from the scene is replaced by the layer of the
    // topmost parent: 9 gives 2, 8 gives 1, the rest give 0.
    if (ownLayer >= 0) {
        int topLayer = transform()->root()->gameObject()->layer;
        ownLayer = topLayer == 9 ? 2 : topLayer == 8 ? 1 : 0;
    }
    spriteRenderers = Refs(gameObject()->GetComponentsInChildren<SpriteRenderer>(true));
    // The table is indexed by state and points into this very instance, so it must not be copied
    // to another one. It is not among the fields, and ReleaseMe builds it too if it is still
    // empty.
    messages = {&messages0, &messages1, &messages2, &messages3};
}

void ThingScript::SetState(int newState) {
    // The message position is not touched here; ReleaseMe notices the new state by comparing it
    // with lastCloneState.
    if (newState == state) return;
    state = newState;
    Log::Debug("FRAME", name() + " set state: " + std::to_string(state));
}

void ThingScript::TouchMe() {
    Log::Debug("FRAME", "touch thing " + name());
    touchPhase = "began";
    if (audioSource && pushSound) {
        // A push sound is not restarted within its first half second.
        float t = audioSource->time();
        // A time of 0 counts as idle: a press at 0.3 s leaves the clip running, one at 0.6 s
        // starts it again. The source is shared with the release sound, so the time may be that
        // clip's.
        if (t == 0.0f || t > 0.5f) {
            audioSource->clip = pushSound;
            audioSource->Play();
        }
    }
}

void ThingScript::ReleaseMe() {
    Log::Debug("FRAME", "release thing: " + name() + " > " + (linksTo ? linksTo->name : std::string("null")) + " " +
               std::to_string(atMessage));
    touchPhase = "ended";
    if (auto* story = Partners::Get<StoryPartner>(); story && !triggersPhase.empty()) story->ChangePhaseNow(triggersPhase);

    // A place marked ">item" makes the cat meow while the cat still holds that item.
    if (CatPartner* cat = Partners::Get<CatPartner>())
        for (const std::string& item : cat->heldItemNames())
            if (name().find(">" + item) != std::string::npos) {
                Log::Debug("FRAME", "das hab ich ja");
                cat->Meow(true);
            }

    // Only states 0 to 3 have a message list; in any other state a tap shows nothing.
    if (state >= 0 && state <= 3) {
        if (messages.empty()) messages = {&messages0, &messages1, &messages2, &messages3};
        std::vector<std::string>& list = *messages[size_t(state)];
        int count = int(list.size());
        // A fresh copy of a close-up shows the last message again on its first tap.
        if (!gotMessage && count > 0 && atMessage >= count - 1) {
            Log::Debug("FRAME", name() + " load last msg again: " + std::to_string(state) + " " + std::to_string(atMessage));
            // With three messages and atMessage at 3, this goes back to 2, so the last one shows
            // once more. After that gotMessage is true and further taps stay silent.
            atMessage = count - 1;
        }
        // This comes after the step back above and wins over it: a changed state starts its own
        // list from the first message.
        if (lastCloneState != state) {
            Log::Debug("FRAME", "reset msg " + std::to_string(lastCloneState) + " " + std::to_string(state));
            atMessage = 0;
        }
        if (count > 0 && PhonePartner::showingMessageFrom.empty() && atMessage < count && Nurse::beingTap)
            ShowNextMessage(list);
    }

    if (audioSource && releaseSound) {
        audioSource->clip = state == 1 && releaseSoundPhase1 ? releaseSoundPhase1 : releaseSound;
        audioSource->Play();
    }
}

void ThingScript::ShowNextMessage(std::vector<std::string>& list) {
    if (auto* phone = Partners::Get<PhonePartner>()) phone->GetMessage("catsapp", list[size_t(atMessage)]);
    gotMessage = true;
    lastCloneState = state;
    atMessage += 1;
    CarryMessageProgressToTemplate();
}

void ThingScript::CarryMessageProgressToTemplate() {
    // The next copy of this close-up continues where this one stopped.
    DetailInfo* info = nullptr;
    // The search starts at the thing itself and climbs to the nearest DetailInfo. A thing outside
    // a copied close-up finds none and keeps its progress to itself.
    for (Transform* t = transform(); t && !info; t = t->parent()) info = t->gameObject()->GetComponent<DetailInfo>();
    if (!info || !info->originalObject) return;
    auto* ownSprite = gameObject()->GetComponent<SpriteRenderer>();
    if (!ownSprite) return;
    for (ThingScript* other : info->originalObject->GetComponentsInChildren<ThingScript>(true)) {
        // The template's counterpart must match in both name and sprite, and only the first match
        // is updated.
        if (other->name() != name()) continue;
        auto* sr = other->gameObject()->GetComponent<SpriteRenderer>();
        if (!sr || sr->sprite != ownSprite->sprite) continue;
        other->atMessage = atMessage;
        // Without this the next copy would see a changed state and start over at 0. gotMessage is
        // not handed on, which is how a new copy knows that it is fresh.
        other->lastCloneState = lastCloneState;
        return;
    }
}

void ThingScript::ChangeAlpha(float alpha) {
    if (EndPhase::phase >= 0) return;  // the ending colours things itself
    for (SpriteRenderer* sr : spriteRenderers)
        if (sr) sr->color = Color(1, 1, 1, alpha);
}

void ThingScript::LateUpdate() {
    if (touchPhase == "began") {
        if (hapticStart) Nurse::Vibrate("rigid");
        touchPhase = "moved";
    }
    if (touchPhase == "ended") {
        if (hapticEnd) Nurse::Vibrate("selection");
        if (playAnimationOnTap)
            if (auto* anim = gameObject()->GetComponent<Animation>()) anim->Play();
        touchPhase = "";
    }
    // This overwrites isTouchable every frame, so a value set elsewhere lasts only until the next
    // LateUpdate while the dependency is set.
    if (dependsOnState && affectsIsTouchable) isTouchable = dependsOnState->state != 0;
    FollowWithFrontOfCatCopy();
}

void ThingScript::FollowWithFrontOfCatCopy() {
    if (!cloneInFrontOfCat) return;
    cloneInFrontOfCat->transform->SetPosition(transform()->position());
    cloneInFrontOfCat->transform->SetRotation(transform()->rotation());
    cloneInFrontOfCat->transform->localScale = transform()->lossyScale();
}

void ThingScript::OnDisable() {
    if (cloneInFrontOfCat) {
        // The copy is an object of its own and would stay on screen after the thing has gone.
        Destroy(cloneInFrontOfCat);
        cloneInFrontOfCat = nullptr;
    }
}
