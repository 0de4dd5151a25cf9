/*
 * Carries an item from the cat's tongue to the place where it is used. Grabbing detaches it from
 * its parent, and a missing parent is what marks it as lying outside. A drop tests what lies under
 * the finger: a matching place uses the item up through ReleaseMe, a thing in the room may open
 * its detail view while the item waits, and otherwise the cat swallows it again.
 * CatScript::inventoryOutside holds its name meanwhile and is cleared when a place accepts it.
 */
#include "cat/inventory_script.hpp"

#include <array>
#include <algorithm>

#include "cat/cat_script.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/feedback/poof.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/item_place_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(InventoryScript, ExecutionOrder::Default);

namespace {
// Null when there is no world or no cat in it, so callers have to check.
CatScript* TheCat() { return World::exists() ? World::current().FindObjectOfType<CatScript>(true) : nullptr; }

// A place lists its items in its own name, each behind a ">": "shelf>mug>bowl" matches both "mug"
// and "bowl". An empty item is refused, as it would match a bare ">".
bool NamesPlaceFor(const std::string& placeName, const std::string& item) {
    return !item.empty() && placeName.find(">" + item) != std::string::npos;
}

// The objects that go onto the cupboard top.
bool GoesOnCupboard(const std::string& name) {
    static const std::array<const char*, 6> kCupboard{"zero", "one", "two", "bowl", "mug", "teapot"};
    return std::any_of(kCupboard.begin(), kCupboard.end(), [&](const char* n) { return name == n; });
}
}  // namespace

void InventoryScript::fields(FieldVisitor& f) {
    f("targetObject", targetObject);
    f("poofSize", poofSize);
    f("unlocksPurrapedia", unlocksPurrapedia);
    f("wrongThing", wrongThing);
    f("wrongSentence", wrongSentence);
    f.State("nurse", nurse);
}

void InventoryScript::Awake() { nurse = World::current().FindObjectOfType<Nurse>(true); }

bool InventoryScript::LiesOutside() const { return transform()->parent() == nullptr; }

// Turns by the share k of the remaining angle per call, the short way round: with k 0.1, 350
// degrees becomes 351, not 315.
void InventoryScript::EaseRotationToZero(float k) {
    Vector3 e = transform()->localEulerAngles();
    transform()->SetLocalEulerAngles({e.x, e.y, Mathf::LerpAngle(e.z, 0, k)});
}

void InventoryScript::OnGrab(DragScript& drag) {
    idling_ = false;
    if (transform()->parent()) {
        // Pulled off the tongue: the mouth closes behind it, and it keeps its size.
        CatScript::inventoryOutside = gameObject()->name;
        if (CatScript* cat = TheCat()) cat->HideInventory();
        transform()->SetParent(nullptr, true);
        // Read after the detaching, when the local scale no longer depends on a parent; OnIdle
        // pulses around this value.
        drag.startScale = transform()->localScale;
    } else if (SpriteRenderer* arrow = CatScript::inventoryArrowSR) {
        arrow->SetEnabled(false);
        arrow->transform()->SetPosition(transform()->position());
    }
}

void InventoryScript::OnMove(DragScript&) {
    idling_ = false;
    EaseRotationToZero(0.1f);
    if (SpriteRenderer* arrow = CatScript::inventoryArrowSR) arrow->transform()->SetPosition(transform()->position());
}

void InventoryScript::OnIdle(DragScript& drag) {
    if (CatScript::inventoryOutside.empty()) return;
    // The first resting frame starts from the current size, so the pulse eases in without a jump.
    // Grabbing, moving and dropping clear the flag.
    if (!idling_) {
        idling_ = true;
        idleScale_ = transform()->localScale;
    }
    const float t = float(Nurse::time);
    EaseRotationToZero(0.1f);
    float pulse = drag.pressedScale + 0.3f + 0.2f * std::sin(0.08f * t);
    // Easing runs on idleScale_ rather than on the transform, so it goes on from its own last
    // value even if the transform's scale was changed in between. The pulse swings between
    // pressedScale + 0.1 and pressedScale + 0.5.
    idleScale_ = Vector3::Lerp(idleScale_, drag.startScale * pulse, 0.2f);
    transform()->localScale = idleScale_;
    if (SpriteRenderer* arrow = CatScript::inventoryArrowSR) {
        arrow->color = Color::Lerp(arrow->color, Color::white(), 0.1f);
        float s = (1 - 0.4f * float(Nurse::iPadOne)) * (1.2f + 0.02f * std::sin(0.08f * t - 0.8f));
        arrow->transform()->localScale = {s, s, s};
    }
}

// wrongThing and wrongSentence are paired by index, and the first entry named in hitName decides.
// A missing sentence is logged but still counts as a match.
bool InventoryScript::CommentOnWrongPlace(const std::string& hitName) {
    for (size_t k = 0; k < wrongThing.size(); ++k) {
        if (!NamesPlaceFor(hitName, wrongThing[k])) continue;
        if (k >= wrongSentence.size()) {
            Log::Warn("CAT", gameObject()->name + ": no chat line for the wrong place " + wrongThing[k]);
        } else if (auto* phone = Partners::Get<PhonePartner>()) {
            phone->GetMessage("catsapp", wrongSentence[k]);
        }
        return true;
    }
    return false;
}

ThingScript* InventoryScript::RightPlace(Collider2D* hit) const {
    if (!NamesPlaceFor(hit->gameObject()->name, gameObject()->name)) return nullptr;
    auto* place = hit->gameObject()->GetComponent<ThingScript>();
    // The name alone is not enough: the place must belong to the layer that is open now.
    return place && place->ownLayer == Nurse::detailLayer ? place : nullptr;
}

void InventoryScript::GiveBackToCat() {
    if (CatScript* cat = TheCat()) cat->Swallow(transform(), 1, 0);
    else Log::Warn("CAT", "no cat to take " + gameObject()->name + " back");
}

void InventoryScript::OnDrop(DragScript&) {
    idling_ = false;
    std::vector<Collider2D*> hits;
    if (Camera* cam = Camera::main()) {
        Ray ray = cam->ScreenPointToRay({Nurse::touchPos.x, Nurse::touchPos.y, 0});
        hits = Physics2D::RaycastAll(ray.origin, ray.direction);
    }
    // All hits are tried for a matching place before any fallback. The remark comes first, so a
    // wrong place hit earlier can still comment on a drop that then succeeds.
    for (Collider2D* hit : hits) {
        if (!hit || hit->gameObject() == gameObject()) continue;
        CommentOnWrongPlace(hit->gameObject()->name);
        if (ThingScript* place = RightPlace(hit)) {
            // Set before ReleaseMe, which needs the place's parent for cupboard items.
            targetObject = place;
            CatScript::inventoryOutside.clear();
            ReleaseMe();
            return;
        }
    }
    // Only its own collider under the finger counts as nothing hit.
    bool hitSomething = std::any_of(hits.begin(), hits.end(),
                                    [&](Collider2D* h) { return h && h->gameObject() != gameObject(); });
    // With a detail view open, a failed drop ends here, and so does a mere tap or a drop on
    // nothing. Without a main camera the hit list stays empty and the item goes back too.
    if (Nurse::detailLayer != 0 || Nurse::beingTap || !hitSomething) {
        GiveBackToCat();
        return;
    }
    // In the room after a drag: open the view of what lies under the finger, and
    // wait outside for the next drop. Things the frame added to bare wall objects
    // (untouchable) and the interface's own things open nothing.
    for (Collider2D* hit : hits) {
        if (!hit || hit->gameObject() == gameObject()) continue;
        auto* thing = hit->gameObject()->GetComponent<ThingScript>();
        if (!thing) continue;
        bool authored = thing->isTouchable && thing->ownLayer >= 0;
        if (thing->linksTo || authored) {
            // The item stays detached and inventoryOutside stays set, so the next drop is tested
            // against the opened layer.
            if (nurse) nurse->ShowDetail(thing, 1);
            return;
        }
    }
    GiveBackToCat();
}

// Uses the item up: shows the poof, records the effect by item name, then removes it from the
// inventory and destroys it. A name without a branch has no special effect but is removed all the
// same.
void InventoryScript::ReleaseMe() {
    const std::string item = gameObject()->name;
    if (nurse && nurse->lePoof) {
        GameObject* poof = Instantiate(nurse->lePoof);
        // Taken before the cupboard branch gives the item a new parent, which changes its local
        // position.
        poof->transform->localPosition = transform()->localPosition;
        poof->transform->localScale = {0.8f * poofSize, 0.8f * poofSize, 0};
        if (auto* p = poof->GetComponent<Poof>()) p->lightSound = true;
        poof->SetActive(true);
    }

    if (item == "key") {
        // The flag is set whether or not a cabinet is present; the partner call only updates one
        // that is there.
        Progress::spueleDoorsUnlocked = true;
        if (auto* sink = Partners::Get<SinkCabinetPartner>()) sink->UnlockDoor();
        else Log::Info("CAT", "no sink cabinet to unlock");
    } else if (item == "mnbite") {
        Progress::hallStairsUnlocked = true;
    } else if (GoesOnCupboard(item)) {
        // Moving under the place's parent with the world position kept turns localPosition into
        // that parent's coordinates, which AddObject then receives.
        if (targetObject) transform()->SetParent(targetObject->transform()->parent(), true);
        if (auto* cupboard = Partners::Get<CupboardTopPartner>()) cupboard->AddObject(item, transform()->localPosition);
        else Log::Info("CAT", "no cupboard top for " + item);
    } else if (item == "apple") {
        Progress::appleHangs = true;
    } else if (item == "donauwelle") {
        Progress::donauwelleHangs = true;
    } else if (item == "donut") {
        Progress::donutHangs = true;
    } else if (item == "toast") {
        Progress::toastHangs = true;
    } else if (item == "elfphoto") {
        Progress::elfPhotoHangs = true;
    } else if (item == "poster") {
        Progress::posterHangs = true;
    }

    Progress::RemoveFromInventory(item);
    // Saving follows both the flags above and the removal, so one save holds the item's effect
    // together with its absence from the inventory.
    Progress::Save();
    Destroy(gameObject());
    if (!unlocksPurrapedia.empty()) PhonePartner::iWantToUnlockPurrapedia = unlocksPurrapedia;
}
