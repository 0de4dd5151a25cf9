/*
 * Feeds the cat and shows what it has in its belly. Swallow stores the food and starts a chain:
 * SwallowNow aims and stretches the tongue, PrepareFoodForLicking detaches the food, LickBack
 * hangs it on the tongue image, and UpdateEating removes it once it has shrunk. UpdateEating also
 * floats the belly objects and counts them, and ShowInventory uses that count to lay out copies on
 * the tongue. The steps hand over through theFood, showingInventory and a small frame counter, so
 * their order and delays depend on each other.
 */
#include "cat/cat_script.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cat/inventory_script.hpp"
#include "cat/item_script.hpp"
#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/fields/field_visitor.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/story_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

namespace {
// The tongue image is this long at scale 1, so a stretch by distance / length reaches the food.
constexpr float kTongueLength = 5.915f;
// Where a newly swallowed object enters the belly, and where objects rise to while
// their copies are out: at this height they are invisible.
const Vector3 kBellyTop{0, 3.2f, 0};
constexpr float kVeilAlpha = 90.0f / 255.0f;

CatScript* TheCat() { return World::exists() ? World::current().FindObjectOfType<CatScript>(true) : nullptr; }

// What the cat has swallowed in this run, first eats and copies taken back alike, by
// name (for --print-state: a playthrough names what its drops led to). The first ones
// are enough to tell.
constexpr size_t kSwallowsKept = 100;
std::vector<std::string> swallowed;
STATIC_RESET(CatSwallowed) { swallowed.clear(); }

// What --print-state shows of the belly and the open mouth.
const bool reportsAdded = [] {
    Statics::AddReport("CatScript.inventoryOutside", [](nlohmann::json& j) { j = CatScript::inventoryOutside; });
    Statics::AddReport("CatScript.showingInventory", [](nlohmann::json& j) {
        CatScript* cat = TheCat();
        j = cat ? nlohmann::json(cat->showingInventory) : nlohmann::json();
    });
    Statics::AddReport("CatScript.itemCount", [](nlohmann::json& j) {
        CatScript* cat = TheCat();
        j = cat ? nlohmann::json(cat->itemCount) : nlohmann::json();
    });
    Statics::AddReport("CatScript.openMouthF", [](nlohmann::json& j) {
        CatScript* cat = TheCat();
        j = cat ? nlohmann::json(cat->openMouthF) : nlohmann::json();
    });
    Statics::AddReport("CatScript.theFood", [](nlohmann::json& j) {
        CatScript* cat = TheCat();
        j = cat && cat->theFood ? nlohmann::json(cat->theFood->gameObject()->name) : nlohmann::json();
    });
    Statics::AddReport("CatScript.swallowed", [](nlohmann::json& j) { j = swallowed; });
    Statics::AddReport("CatScript.belly", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        if (CatScript* cat = TheCat()) j = cat->heldItemNames();
    });
    return true;
}();

float ZRotation(const Transform* t) { return t->localEulerAngles().z; }

void SetZRotation(Transform* t, float z) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, z});
}

void SetAlpha(SpriteRenderer* sr, float a) {
    if (!sr) return;
    Color c = sr->color;
    c.a = a;
    sr->color = c;
}

void SetActive(Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}
}  // namespace

void CatScript::fieldsEating(FieldVisitor& f) {
    f("tongue", tongue);
    f("tongueImg", tongueImgTr);
    f("itemKeeper", itemKeeper);
    f("tongue123", tongue123);
    f("tongue45", tongue45);
    f("tongue6", tongue6);
    f("inventory123", inventory123);
    f("inventory45", inventory45);
    f("inventory6", inventory6);
    f("inventoryTongue", inventoryTongue);
    f("inventoryArrow", inventoryArrow);
    f("itemDarken", itemDarken);
    f("toungeOutSound", toungeOutSound);
    f("swallowSound", swallowSound);
    f.State("itemCount", itemCount);
    f.State("showingInventory", showingInventory);
    f.State("waitTwoFuckingFramesBeforeSwallowing", waitTwoFuckingFramesBeforeSwallowing);
    f.State("tongueDeadF", tongueDeadF);
    f.State("inventoryTongueStartY", inventoryTongueStartY);
    f.State("theFood", theFood);
    f.State("theFoodStartScale", theFoodStartScale);
    f.State("theFoodEndScale", theFoodEndScale);
    f.State("theFoodGrowF", theFoodGrowF);
    f.State("theFoodYOffset", theFoodYOffset);
}

// Called from Start, not from Awake. It has to run before the first UpdateEating, which moves the
// inventory tongue relative to the height noted here; noted later, the height would already
// contain an offset.
void CatScript::AwakeEating() {
    if (inventoryTongue) inventoryTongueStartY = inventoryTongue->localPosition.y;
    // The belly objects are drawn behind the cat's front parts.
    if (itemKeeper)
        for (SpriteRenderer* sr : itemKeeper->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            sr->sortingOrder = -2;
    if (inventoryArrow) {
        // The arrow points at places in the scene, whatever the cat does.
        inventoryArrow->SetParent(nullptr, true);
        inventoryArrowSR = inventoryArrow->gameObject()->GetComponent<SpriteRenderer>();
    }
}

void CatScript::UpdateEating() {
    const double t = double(Nurse::time);

    // 16. The food: digested once the swallow clip has shrunk it, else growing to its lick size.
    if (theFood) {
        // Measured in the world because the food hangs on the tongue image while it shrinks, and
        // without its sign because a cat in the mirror has a negative x scale, which would
        // otherwise count as shrunk at once.
        if (std::fabs(theFood->lossyScale().x) < 0.1f) {
            if (auto* item = theFood->gameObject()->GetComponent<ItemScript>(); item && !item->name.empty()) {
                Progress::AddToInventory(item->name);
                Progress::Save();
            }
            Destroy(theFood->gameObject());
            theFood = nullptr;
            Log::Debug("CAT", "digest me");
            Nurse::Vibrate("success");
        } else if (theFood->parent() && theFood->parent() != tongueImgTr.get()) {
            // Growth stops when PrepareFoodForLicking takes the parent away and does not resume on
            // the tongue image. Steps of 0.05 need 20 updates for the full way; from 1 to 1.5 the
            // size is 1.25 at theFoodGrowF 0.5.
            theFoodGrowF = std::min(1.0f, theFoodGrowF + 0.05f);
            float s = Mathf::SmoothStep(theFoodStartScale, theFoodEndScale, theFoodGrowF);
            theFood->localScale = {s, s, 0};
        }
    }

    // 17. The mouth opens while the objects lie on the tongue.
    openMouthF += ((showingInventory ? 1.0f : 0.0f) - openMouthF) * 0.1f;

    // 18. The belly: objects float on their own paths; their copies stand for them while out.
    itemCount = 0;
    // Counted afresh in each update, so itemCount covers only active objects floating in the
    // belly. With three inside it is 3, but 0 while the inventory is shown, since rising objects
    // are skipped before the count.
    if (itemKeeper) {
        for (int i = 0; i < itemKeeper->childCount(); ++i) {
            Transform* child = itemKeeper->GetChild(i);
            if (!child->gameObject()->activeSelf()) continue;
            float y = child->localPosition.y;
            // Fades over the last unit below the top: opaque at 2.2, half visible at 2.7, gone at
            // 3.2. Below 2.2 the alpha is left alone.
            if (y > 2.2f) SetAlpha(child->gameObject()->GetComponent<SpriteRenderer>(), Mathf::InverseLerp(3.2f, 2.2f, y));
            if (showingInventory || child->gameObject()->name == inventoryOutside) {
                child->localPosition = Vector3::Lerp(child->localPosition, kBellyTop, 0.1f);
                continue;
            }
            itemCount += 1;
            const double k = double(i);
            // The child index shifts the phases, so neighbours take different paths from one
            // formula. r runs from 0.5 to 1, which keeps the goal within -1 to 1 in x and 0 to 2
            // in y, under the fade zone that starts at 2.2.
            float r = 0.75f + 0.25f * float(std::sin(789 * k + 0.033 * t));
            Vector3 goal{r * float(std::sin(123 * k + 0.015 * t)), 1 + r * float(std::sin(456 * k + 0.021 * t)), 0};
            child->localPosition = Vector3::Lerp(child->localPosition, goal, 0.03f);
            SetZRotation(child, 10 * float(std::sin(123 * k + 0.006 * t)));
        }
    }

    // 19. The inventory tongue follows the mouth to the dead side and sways.
    if (showingInventory) CalcTongueDeadF(false);
    if (inventoryTongue) {
        inventoryTongue->localPosition = {inventoryTongue->localPosition.x, inventoryTongueStartY - 0.8f * tongueDeadF, 0};
        Vector3 e = inventoryTongue->eulerAngles();
        float goal = float(std::sin(0.03 * t)) + 4 * tongueDeadF;
        inventoryTongue->SetEulerAngles({e.x, e.y, Mathf::LerpAngle(e.z, goal, 0.1f)});
        inventoryTongue->localScale = {1 + 0.02f * float(std::sin(0.04 * t)), 1 + 0.02f * float(std::cos(0.04 * t)), 0};
    }

    // 20. The lick waits two frames, so the food's new parent and scale have settled.
    if (waitTwoFuckingFramesBeforeSwallowing == 2) {
        // Testing for 2 before 1 lets the counter move one step per update: Swallow sets 1, the
        // next pass makes it 2, and the pass after that licks.
        waitTwoFuckingFramesBeforeSwallowing = 0;
        SwallowNow();
    } else if (waitTwoFuckingFramesBeforeSwallowing == 1) {
        waitTwoFuckingFramesBeforeSwallowing = 2;
    }

    // 21. The veil darkens the room behind the open mouth and behind an object waiting outside.
    if (itemDarken) {
        bool tongueOut = inventoryTongue && inventoryTongue->childCount() > 0 &&
                         inventoryTongue->GetChild(0)->localScale.x > 0.5f;
        SpriteRenderer* arrow = inventoryArrowSR;
        bool arrowShows = arrow && arrow->enabled() && arrow->color.a > 0.01f;
        float goal = tongueOut || arrowShows ? kVeilAlpha : 0.0f;
        SetAlpha(itemDarken, itemDarken->color.a + (goal - itemDarken->color.a) * 0.1f);
    }
}

// Makes food the current meal. scale multiplies its size before the lick and yOffset lifts the aim
// on the screen. A second call replaces the food and cancels a lick still waiting for the cat to
// come up.
void CatScript::Swallow(Transform* food, float scale, float yOffset) {
    if (!food) {
        Log::Warn("CAT", "nothing to swallow");
        return;
    }
    const bool isCopy = food->gameObject()->GetComponent<InventoryScript>() != nullptr;
    const bool tongueMoving =
        animation && (animation->IsPlaying("cat_show_inventory") || animation->IsPlaying("cat_hide_inventory"));
    // A tap while the tongue is still sliding in or out does not count as eating the copy. Food
    // from the room passes, and so does a copy when Nurse::beingTap is false.
    if (isCopy && tongueMoving && Nurse::beingTap) {
        Log::Debug("CAT", "Zunge noch draußen");
        return;
    }
    if (animation) {
        animation->Play("cat_show_inventory");
        animation->Rewind();
    }
    showingInventory = false;
    if (isCopy) inventoryOutside.clear();

    if (swallowed.size() < kSwallowsKept) swallowed.push_back(food->gameObject()->name);
    theFood = food;
    theFoodGrowF = 0;
    theFoodStartScale = food->localScale.x;
    theFoodEndScale = theFoodStartScale * scale;
    theFoodYOffset = yOffset;

    CancelInvoke("SwallowNow");
    // A hidden cat first has to come up, so the lick waits half a second instead of the frame
    // counter.
    if (isHiding) {
        Show();
        Invoke("SwallowNow", 0.5f, [this] { SwallowNow(); });
    } else {
        waitTwoFuckingFramesBeforeSwallowing = 1;
    }

    if (!Progress::hasEatenSomething) {
        // Set and saved before the message is due, so a second meal within the three seconds
        // cannot queue it again.
        Progress::hasEatenSomething = true;
        Progress::Save();
        Invoke("uselessFirstEatMessage", 3, [this] { uselessFirstEatMessage(); });
    }
}

void CatScript::SwallowNow() {
    if (!tongue) {
        Log::Warn("CAT", "no tongue to lick with");
        return;
    }
    CalcTongueDeadF(true);
    float x = inventoryTongue ? inventoryTongue->localPosition.x : tongue->localPosition.x;
    tongue->localPosition = {x, inventoryTongueStartY - 0.8f * tongueDeadF, 0};

    float d = 1, a = 0;
    if (theFood) {
        Vector3 from = tongue->position(), to = theFood->position();
        d = Vector2(to.x - from.x, to.y - from.y).magnitude();
        // The angle is measured between screen points, where the lift is added too, while the
        // length d stays in world units. In the mirror the food's direction is ignored: the angle
        // is fixed at 210 degrees and the distance cut by a fifth.
        if (inMirrorF < 0.5f) {
            Camera* cam = Camera::main();
            if (cam) {
                Vector3 s0 = cam->WorldToScreenPoint(from), s1 = cam->WorldToScreenPoint(to);
                float lift = liveBody ? theFoodYOffset * liveBody->lossyScale().x : theFoodYOffset;
                s1.y += lift;
                a = std::atan2(s1.y - s0.y, s1.x - s0.x) * Mathf::Rad2Deg - 10;
            }
        } else {
            d *= 0.8f;
            a = 210;
        }
    }

    // Stretch the tongue so its tip reaches the food, whatever scales lie above it.
    tongue->localScale = {1, 1, 1};
    // Read while the local scale is 1, so it holds only what the parents contribute. For d = 11.83
    // under a parent scale of 0.5, s is 2 / 0.5 = 4 (times 0.8 when iPadOne is 1). A parent scale
    // near zero gives 1 instead of a division.
    float worldX = tongue->lossyScale().x;
    float f = Nurse::iPadOne == 1 ? 0.8f : 1.0f;
    float s = std::fabs(worldX) > 1e-6f ? (d / kTongueLength) / worldX * f : 1.0f;
    tongue->localScale = {s, s, s};

    // A long lick is thinner, and turned a little to keep aiming at the food.
    float L = Mathf::InverseLerp(6, 16, d);
    // At d = 11, L is 0.5: the tongue keeps 0.7 of its thickness and turns 3 degrees further.
    tongue->localScale.y *= 1 - 0.6f * L;
    a += 6 * L;
    SetZRotation(tongue, a);

    if (animation) animation->Play("cat_lick");
    CancelInvoke("PrepareFoodForLicking");
    CancelInvoke("LickBack");
    Invoke("PrepareFoodForLicking", 0.3f, [this] { PrepareFoodForLicking(); });
    bool isItem = theFood && theFood->gameObject()->GetComponent<ItemScript>();
    // Has to come after PrepareFoodForLicking at 0.3 seconds, which clears the parent that
    // LickBack then sets. Food with an ItemScript is pulled back after 1 second, other food after
    // 0.55.
    Invoke("LickBack", isItem ? 1.0f : 0.55f, [this] { LickBack(); });
    if (audioSource && toungeOutSound) audioSource->PlayOneShot(toungeOutSound);
}

void CatScript::PrepareFoodForLicking() {
    if (!theFood) return;
    auto sprites = theFood->gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    // Must run before the layer change below, because the layer decides who is dimmed: sprites
    // already on "Cat", such as the inventory copies, keep their colour. Alpha stays as it is.
    if (isDark)
        for (SpriteRenderer* sr : sprites)
            if (!(sr->sortingLayerName == "Cat")) {
                Color c = sr->color;
                sr->color = Color(c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, c.a);
            }
    // On the cat's layer, unmasked, in front of the tongue: the food now belongs to the cat.
    for (SpriteRenderer* sr : sprites) {
        sr->sortingLayerName = "Cat";
        sr->maskInteraction = MaskInteraction::None;
        sr->sortingOrder += 2;
    }
    theFood->SetParent(nullptr, true);
}

void CatScript::LickBack() {
    // From here the tongue image carries the food, and its shrinking brings the food under the
    // limit at which UpdateEating digests it.
    if (theFood && tongueImgTr) theFood->SetParent(tongueImgTr, true);
    if (animation) animation->Play("cat_swallow");
    if (audioSource && swallowSound) audioSource->PlayOneShot(swallowSound);
}

void CatScript::ShowInventory() {
    if (animation && (animation->IsPlaying("cat_meow") || animation->IsPlaying("cat_hide_inventory"))) return;
    if (showingInventory) return;
    showingInventory = true;
    if (animation) animation->Play("cat_show_inventory");
    if (SpriteRenderer* arrow = inventoryArrowSR) {
        // Invisible until an object waits outside.
        arrow->SetEnabled(true);
        arrow->transform()->SetPosition({0, -10, 0});
        arrow->color = Color(1, 1, 1, 0);
    }

    for (Transform* t : {tongue123.get(), tongue45.get(), tongue6.get(), inventory123.get(), inventory45.get(),
                         inventory6.get()})
        SetActive(t, false);
    // Comes from the last UpdateEating. With showingInventory now true the next pass will count 0,
    // so the whole layout works from this one value.
    const int n = itemCount;
    Transform* container = nullptr;
    if (n < 4) {
        SetActive(tongue123, true);
        container = inventory123;
    } else if (n < 6) {
        SetActive(tongue45, true);
        container = inventory45;
    } else {
        SetActive(tongue6, true);
        container = inventory6;
    }
    SetActive(container, true);

    if (!container || container->childCount() < 2) {
        Log::Warn("CAT", "the inventory layout needs a first and a last slot");
    } else {
        // Copies from the last opening go; the slot markers stay, hidden.
        for (int c = container->childCount() - 1; c >= 2; --c) Destroy(container->GetChild(c)->gameObject());
        Transform* first = container->GetChild(0);
        Transform* last = container->GetChild(1);
        first->gameObject()->SetActive(false);
        last->gameObject()->SetActive(false);

        int i = 0;
        if (itemKeeper)
            for (Transform* child : std::vector<Transform*>(itemKeeper->children())) {
                if (!child->gameObject()->activeSelf()) continue;
                GameObject* copy = Instantiate(child->gameObject(), container);
                copy->name = child->gameObject()->name;
                Transform* ct = copy->transform;

                Vector3 scale = child->localScale * first->localScale.x;
                if (n == 1) scale = scale * 1.5f;
                else if (n == 2 || n == 4) scale = scale * 1.1f;
                ct->localScale = scale;

                // A single copy would divide by n - 1 = 0, so it gets a fixed place and tilt. Five
                // copies stand at 0, 0.25, 0.5, 0.75 and 1 between the two markers.
                float fr = n == 1 ? 0.2f : float(i) / float(n - 1);
                float z = n == 1 ? -10.0f : Mathf::LerpAngle(ZRotation(first), ZRotation(last), fr);
                ct->SetLocalEulerAngles({0, 0, z});
                // The middle objects lie higher, along the arch of the tongue.
                float h = n > 0 ? float(std::min(i, n - 1 - i)) / float(n) : 0.0f;
                // Five copies get h = 0, 0.2, 0.4, 0.2, 0, so the middle one lies 0.8 higher. Of
                // three, the middle one is damped to a sixth and rises by 0.33.
                if (n == 3) h *= 0.5f;
                Vector3 p = Vector3::Lerp(first->localPosition, last->localPosition, fr);
                ct->localPosition = {p.x, p.y + 2 * h, 0};

                for (SpriteRenderer* sr : copy->GetComponentsInChildren<SpriteRenderer>(false)) {
                    sr->sortingLayerName = "Cat";
                    sr->sortingOrder = 11;
                }
                // Touched in the same pass as the interface buttons, and dragged out by the finger.
                auto* thing = copy->AddComponent<ThingScript>();
                thing->ownLayer = -1;
                auto* drag = copy->AddComponent<DragScript>();
                drag->pressedScale = 1.1f + std::min(0.07f * float(n), 0.4f);
                ++i;
            }
    }

    CalcTongueDeadF(true);
    if (!Progress::hasShownInventory) {
        Progress::hasShownInventory = true;
        Progress::Save();
        Invoke("uselessFirstInventoryMessage", 1.5f, [this] { uselessFirstInventoryMessage(); });
    }
}

// Only lowers the flag and starts the closing clip; the copies stay in their container until the
// next ShowInventory destroys them.
void CatScript::HideInventory() {
    if (!showingInventory) return;
    showingInventory = false;
    if (animation) animation->Play("cat_hide_inventory");
}

void CatScript::CalcTongueDeadF(bool quick) {
    Camera* cam = Camera::main();
    if (!cam || !liveMouth || !mask) return;
    float mouthX = cam->WorldToScreenPoint(liveMouth->position()).x;
    float maskScreenX = cam->WorldToScreenPoint(mask->transform()->position()).x;
    float v = Mathf::InverseLerp(0.2f, 0.35f, (mouthX - maskScreenX) * Nurse::screenF);
    tongueDeadF = quick ? v : tongueDeadF + (v - tongueDeadF) * 0.1f;
}

void CatScript::uselessFirstEatMessage() {
    if (auto* story = Partners::Get<StoryPartner>()) story->SpecialMessageNow("firstEat");
}

void CatScript::uselessFirstInventoryMessage() {
    if (auto* story = Partners::Get<StoryPartner>()) story->SpecialMessageNow("firstInventory");
}

// Lists active objects even while their copies are out, so it can hold three names while itemCount
// is 0.
std::vector<std::string> CatScript::heldItemNames() const {
    std::vector<std::string> names;
    if (!itemKeeper) return names;
    for (Transform* child : itemKeeper->children())
        if (child->gameObject()->activeSelf()) names.push_back(child->gameObject()->name);
    return names;
}
