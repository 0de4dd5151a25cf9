/*
 * Turns the static Progress values into the visible state of one room, and lets two state reports
 * read part of that state back from the objects. Awake gathers the stickers and hides the end
 * object, so it has to run before UpdateObjects, which would otherwise find no stickers and could
 * have its end object hidden again. UpdateObjects works everything out afresh from Progress and
 * SolvedRules, so a repeat with the same progress gives the same picture. Some objects are set
 * both ways, others in one direction only, and a flag that falls back to false does not undo
 * those.
 */
#include "persistence/progress/room_object_controller.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "frame/partners/frame_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/solved_rules.hpp"

REGISTER_COMPONENT(RoomObjectController, ExecutionOrder::Default);

namespace {
// Objects the house does not have yet are empty references: skipped.
void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
// An empty reference counts as not active, so callers need no check of their own.
bool Active(const GameObject* o) { return o && o->activeSelf(); }

template <class List> bool Holds(const List& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// For --print-state: the foods the room's mobile shows hanging on their tags.
const bool reportsAdded = [] {
    Statics::AddReport("RoomObjectController.hangingFoods", [](nlohmann::json& j) {
        // Set before the early return, so without a world or a room the report is an empty array,
        // not null.
        j = nlohmann::json::array();
        auto* room = World::exists() ? World::current().FindObjectOfType<RoomObjectController>(true) : nullptr;
        if (!room) return;
        for (const Ref<GameObject>* food : {&room->realApple, &room->realDonauwelle, &room->realDonut, &room->realToast})
            if (Active(*food)) j.push_back((*food)->name);
    });
    // The stairs in the hall as the room shows them: lit and open once unlocked.
    Statics::AddReport("RoomObjectController.stairs", [](nlohmann::json& j) {
        auto* room = World::exists() ? World::current().FindObjectOfType<RoomObjectController>(true) : nullptr;
        if (!room) {
            j = nullptr;
            return;
        }
        j = {{"treppeOn", Active(room->treppeOn)}, {"neonOn", Active(room->neonOn)},
             {"einsetzDingOn", Active(room->einsetzDingOn)}, {"treppeOff", Active(room->treppeOff)}};
    });
    // The value itself means nothing; initialising the constant is what runs the two
    // registrations, before any call into this code.
    return true;
}();
}  // namespace

void RoomObjectController::fields(FieldVisitor& f) {
    f("tagApple", tagApple);
    f("tagDonauwelle", tagDonauwelle);
    f("tagDonut", tagDonut);
    f("tagToast", tagToast);
    f("realApple", realApple);
    f("realDonauwelle", realDonauwelle);
    f("realDonut", realDonut);
    f("realToast", realToast);
    f("neonOn", neonOn);
    f("treppeOn", treppeOn);
    f("einsetzDingOn", einsetzDingOn);
    f("treppeOff", treppeOff);
    f("einsetzDingOff", einsetzDingOff);
    f("leftSchrankOpen", leftSchrankOpen);
    f("leftSchrankClosed", leftSchrankClosed);
    f("rightSchrankOpen", rightSchrankOpen);
    f("rightSchrankClosed", rightSchrankClosed);
    f("tvKabelIn", tvKabelIn);
    f("tvKabelOut", tvKabelOut);
    f("tvOff", tvOff);
    f("tvOn", tvOn);
    f("tvBroken", tvBroken);
    f("tongueIn", tongueIn);
    f("tongueOut", tongueOut);
    f("darknessRoom", darknessRoom);
    f("darknessMain", darknessMain);
    f("brightEyes", brightEyes);
    f("beam", beam);
    f("twoStatue", twoStatue);
    f("flowers", flowers);
    f("luckyDeadEyes", luckyDeadEyes);
    f("bonusSticker", bonusSticker);
    f("backofenKnobs", backofenKnobs);
    f("paarfotoEyes", paarfotoEyes);
    f("paarfoto", paarfoto);
    f("posterInKitchen", posterInKitchen);
    f("elfPhotoInKitchen", elfPhotoInKitchen);
    f("endObject", endObject);
    f("catScript", catScript);
    f.State("miniStickers", miniStickers);
}

void RoomObjectController::Awake() {
    // A repeated Awake would otherwise list each sticker twice.
    miniStickers.clear();
    World::current().ForEachObject([&](GameObject* o) {
        // Matches the word anywhere in the name, which is looser than UpdateObjects, where only
        // the exact "ministicker_" plus accessory name gets hidden.
        if (o->name.find("ministicker") != std::string::npos) miniStickers.push_back(o);
    }, false);
    Show(endObject, false);
}

void RoomObjectController::UpdateObjects() {
    using P = Progress;
    // Food: only ever shown.
    const std::pair<bool, std::pair<GameObject*, GameObject*>> food[] = {
        {P::appleHangs, {tagApple, realApple}},
        {P::donauwelleHangs, {tagDonauwelle, realDonauwelle}},
        {P::donutHangs, {tagDonut, realDonut}},
        {P::toastHangs, {tagToast, realToast}},
    };
    for (auto& [hangs, objects] : food)
        if (hangs) {
            Show(objects.first, false);
            Show(objects.second, true);
        }

    // One direction only: while the flag is false the objects stay as they are.
    if (P::hallStairsUnlocked) {
        Show(neonOn, true);
        Show(treppeOn, true);
        Show(einsetzDingOn, true);
        Show(treppeOff, false);
        Show(einsetzDingOff, false);
    }

    // Each door pair is driven by one flag and its negation, so exactly one of the two is shown.
    Show(rightSchrankClosed, P::cupboardRightClosed);
    Show(rightSchrankOpen, !P::cupboardRightClosed);
    Show(leftSchrankClosed, P::cupboardLeftClosed);
    Show(leftSchrankOpen, !P::cupboardLeftClosed);

    if (Active(twoStatue) && (Holds(P::inventory, "two") || Holds(P::cupboardPositions, "two"))) Show(twoStatue, false);

    // All three screens start hidden, so one left from an earlier channel cannot linger. Powered
    // on channel 2 ends with tvOn, powered on channel 1 with no screen at all.
    Show(tvOff, false);
    Show(tvOn, false);
    Show(tvBroken, false);
    if (P::tvPowered) {
        Show(tvKabelIn, true);
        Show(tvKabelOut, false);
        if (P::tvChannel == 2 || P::tvChannel == 3) Show(tvOn, true);
    } else {
        Show(tvKabelIn, false);
        Show(tvKabelOut, true);
        Show(tvOff, true);
    }
    // Has to follow the power branch, because it overrides it: unpowered on channel 5, tvOff is
    // shown above, then hidden here in favour of tvBroken.
    if (P::tvChannel > 3) {
        Show(tvOff, false);
        Show(tvBroken, true);
    }

    for (const Ref<GameObject>& o : {tongueIn, darknessRoom, brightEyes, beam, darknessMain}) Show(o, P::zwirbelPowered);
    Show(tongueOut, !P::zwirbelPowered);

    if (SolvedRules::VasesInOrder()) Show(flowers, true);

    // Shown first, then hidden only if both magnet flags hold, so the eyes come back when either
    // is false.
    Show(luckyDeadEyes, true);
    if (P::magnetsSolved && P::magnetsSolvedWhenClosed) Show(luckyDeadEyes, false);

    Show(bonusSticker, !P::bonusUnlocked && SolvedRules::KnobsShowTheBonus());

    // Stops at the shorter list and passes over empty entries. The whole local rotation is
    // replaced: an entry of -90 gives a quarter turn about Z and no tilt on X or Y.
    for (size_t i = 0; i < backofenKnobs.size() && i < P::eyeRotations.size(); ++i)
        if (GameObject* knob = backofenKnobs[i])
            knob->transform->localRotation = Quaternion::Euler(0, 0, float(P::eyeRotations[i]));
    // The photo's own words: the cats look past each other, at each other with the sticker
    // above them, or at each other with the sticker gone.
    if (paarfoto) paarfoto->SetState(!SolvedRules::KnobsShowTheBonus() ? 0 : P::bonusUnlocked ? 2 : 1);
    // The cats on the room's photo look where the knobs point, as in its close-up.
    for (size_t i = 0; i < paarfotoEyes.size() && i < P::eyeRotations.size(); ++i)
        if (GameObject* eye = paarfotoEyes[i])
            eye->transform->localRotation = Quaternion::Euler(0, 0, float(P::eyeRotations[i]));

    if (P::elfPhotoHangs) Show(elfPhotoInKitchen, true);
    if (P::posterHangs) Show(posterInKitchen, true);

    const bool testingEnd = FrameSwitches::testingEnd;
    // An end object that is already active is not activated a second time.
    if ((P::didHammerDrop || testingEnd) && endObject && !endObject->activeSelf()) Show(endObject, true);

    for (GameObject* sticker : miniStickers)
        if (Active(sticker))
            for (const std::string& a : P::unlockedAccessoires)
                if (sticker->name == "ministicker_" + a) {
                    Show(sticker, false);
                    // Leaves only the accessory loop; the next sticker is still checked.
                    break;
                }
}
