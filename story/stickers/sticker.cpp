/*
 * Takes a sticker from its place in the scene to its removal. Start discards or hides what was
 * collected before and finds the tap area; Update waits there for a tap to end and calls PeelOff,
 * which saves the reward at once. Update then watches the clip, and Announce tells the phone and
 * destroys the object when it has stopped. The save therefore does not depend on the animation
 * being played to its end.
 */
#include "story/stickers/sticker.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/phone_script.hpp"

REGISTER_COMPONENT(Sticker, ExecutionOrder::Default);

namespace {
constexpr const char* kPeelSound = "sticker";
// A peeled sticker is drawn above everything of its layer while it curls away.
constexpr int kPeeledOrderLift = 200;

// Returns child i of t's first child, counted from 0, or null when either is absent. The picture
// is 0, the bonus sticker's back side 1.
GameObject* Grandchild(Transform* t, int i) {
    if (t->childCount() == 0) return nullptr;
    Transform* first = t->GetChild(0);
    return first->childCount() > i ? first->GetChild(i)->gameObject() : nullptr;
}

// The phone's icon of the bonus app, or of the accessories app.
AppScript* Icon(bool bonus) {
    // A dynamic_cast of null gives null, so the one check below covers both an absent phone and a
    // phone of another type.
    auto* phone = dynamic_cast<PhoneScript*>(Partners::Get<PhonePartner>());
    if (!phone) return nullptr;
    return bonus ? phone->bonusApp.get() : phone->accessoiresApp.get();
}

// For --print-state: the stickers peeled (the accessories unlocked, and "bonus"), and
// those still stuck somewhere in the scene.
const bool reportsAdded = [] {
    Statics::AddReport("Sticker.peeled", [](nlohmann::json& j) {
        j = Progress::unlockedAccessoires;
        if (Progress::bonusUnlocked) j.push_back("bonus");
    });
    Statics::AddReport("Sticker.stuck", [](nlohmann::json& j) {
        j = nlohmann::json::array();
        // The list is made an empty array first, so a report without a world still has its usual
        // form.
        if (!World::exists()) return;
        for (Sticker* s : World::current().FindObjectsOfType<Sticker>(true))
            if (!s->abgezogen && s->gameObject()->activeInHierarchy()) j.push_back(s->name);
    });
    return true;
}();
}  // namespace


void Sticker::fields(FieldVisitor& f) {
    f("name", name);
    f.State("thing", thing);
    f.State("abgezogen", abgezogen);
    f.State("anim", anim);
}

bool Sticker::Collected(const std::string& stickerName) {
    // The bonus is a flag of its own and not an entry of the accessory list, so it has to be
    // answered before the list is searched.
    if (stickerName == "bonus") return Progress::bonusUnlocked;
    const auto& got = Progress::unlockedAccessoires;
    return std::find(got.begin(), got.end(), stickerName) != got.end();
}

void Sticker::Awake() {
    anim = gameObject()->GetComponentInChildren<Animation>(true);
}

void Sticker::Start() {
    // The save is read in the progress's start-up, which runs before this one: a
    // sticker collected in an earlier game is gone before it is ever drawn.
    if (!IsBonus() && Collected(name)) {
        // The early return leaves thing null, and Update does nothing for an unpeeled sticker
        // without a tap area.
        World::current().Destroy(gameObject());
        return;
    }
    GameObject* picture = Grandchild(transform(), 0);
    if (picture) {
        thing = picture->GetComponent<ThingScript>();
        if (!thing) thing = picture->AddComponent<ThingScript>();
    } else {
        Log::Warn("STICKER", gameObject()->name + ": a sticker without its picture cannot be peeled");
    }
    if (IsBonus()) {
        GameObject* back = Grandchild(transform(), 1);
        auto* from = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
        auto* to = back ? back->GetComponent<SpriteRenderer>() : nullptr;
        // The back side takes the front's sprite here, so a new picture has to be set on the front
        // only.
        if (from && to) to->sprite = from->sprite;
        // A collected bonus sticker is switched off, while a collected accessory is destroyed
        // above.
        if (Progress::bonusUnlocked) gameObject()->SetActive(false);
    }
}

void Sticker::Update() {
    if (!abgezogen) {
        if (thing && thing->touchPhase == "ended") PeelOff();
        return;
    }
    // Without an animation the announcement comes with the first Update after the peel.
    if (!announced_ && !(anim && anim->IsPlaying(kPeelClip))) Announce();
}

void Sticker::PeelOff() {
    abgezogen = true;
    // It leaves what it was stuck on and curls away where it is.
    transform()->SetParent(nullptr, true);
    // Every renderer gets the same lift, so front and back keep their order among themselves.
    for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        sr->sortingOrder += kPeeledOrderLift;
    if (thing) thing->isTouchable = false;
    Log::Info("STICKER", name + " sticker abziehen");
    // The clip's state is touched only if Play succeeded; the jump then passes over the first 0.2
    // seconds.
    if (anim && anim->Play(kPeelClip))
        if (AnimationState* s = (*anim)[kPeelClip]) s->SetTime(kPeelFrom);
    Nurse::MakeSound(kPeelSound);
    if (IsBonus()) {
        Progress::bonusUnlocked = true;
        Progress::Save();
        if (auto* phone = dynamic_cast<PhoneScript*>(Partners::Get<PhonePartner>())) phone->CheckBonusStatus();
        // The article is only requested here, through a static, so the request is left even when
        // no phone is registered.
        PhonePartner::iWantToUnlockPurrapedia = "verschraenkung";
    } else {
        Progress::AddAccessoire(name);
        Progress::Save();
    }
}

void Sticker::Announce() {
    // Set before anything else, so that a further Update cannot announce the sticker a second
    // time.
    announced_ = true;
    auto* phone = Partners::Get<PhonePartner>();
    if (IsBonus()) {
        if (phone) phone->GetMessage("bonus", "Neue App installiert: Bonus");
        if (AppScript* icon = Icon(true)) icon->AddNotification();
    } else {
        if (phone) phone->GetMessage("accessoires", "Neues Accessoire");
        if (AppScript* icon = Icon(false)) icon->AddNotification();
    }
    World::current().Destroy(gameObject());
}
