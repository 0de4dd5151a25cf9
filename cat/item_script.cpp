/*
 * Turns a finished tap on a room object into a meal for the cat. Awake finds the touchable thing,
 * Start hides the object if the saved inventory or the cupboard already has its name, and Update
 * waits for the tap before it calls ConsumeMe. The beingConsumed flag then keeps Update from
 * feeding it twice.
 */
#include "cat/item_script.hpp"

#include <algorithm>

#include "cat/cat_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(ItemScript, ExecutionOrder::Default);

void ItemScript::fields(FieldVisitor& f) {
    f("name", name);
    f("dependsOnState", dependsOnState);
    f("scale", scale);
    f("yOffset", yOffset);
    f("unlocksPurrapedia", unlocksPurrapedia);
    f.State("thing", thing);
    f.State("beingConsumed", beingConsumed);
}

void ItemScript::Awake() { thing = gameObject()->GetComponent<ThingScript>(); }

// After the saved progress was read (its start step runs first of all).
void ItemScript::Start() {
    const auto& placed = Progress::cupboardPositions;
    // An unnamed object must not match an empty entry in the list.
    bool inCupboard = !name.empty() && std::find(placed.begin(), placed.end(), name) != placed.end();
    if (Progress::CheckInventory(name) || inCupboard) gameObject()->SetActive(false);
}

void ItemScript::Update() {
    if (!thing || beingConsumed) return;
    if (thing->touchPhase != "ended") return;
    if (dependsOnState != -1 && dependsOnState != thing->state) return;
    ConsumeMe();
}

void ItemScript::ConsumeMe() {
    beingConsumed = true;
    if (auto* cat = World::current().FindObjectOfType<CatScript>(true)) cat->Swallow(transform(), scale, yOffset);
    else Log::Warn("CAT", "no cat to eat " + name);
    // Asked for even when no cat was found; an empty text leaves an earlier request standing.
    if (!unlocksPurrapedia.empty()) PhonePartner::iWantToUnlockPurrapedia = unlocksPurrapedia;
}
