/*
 * Keeps the game's progress in static fields and moves it to and from the save file through a
 * record with the same members. At start the record is loaded into the statics, saving is enabled,
 * and the inventory and accessory objects in the scene are switched to match. Later changes edit
 * the name lists first and then refresh the objects from them, so the lists decide and the objects
 * only follow. The inventory and accessory calls do not save by themselves; the caller does that
 * with Save().
 */
#include "persistence/progress/progress.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/storage.hpp"
#include "frame/partners/app_partner.hpp"
#include "frame/partners/frame_partner.hpp"
#include "frame/partners/hint_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/field_lookup.hpp"
#include "persistence/progress/accessoire_lists.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence/translation/translation.hpp"

REGISTER_COMPONENT(Progress, ExecutionOrder::Progress);

namespace {
// Inactive objects are included because an accessory that is not worn is inactive, and it must
// still be found to be switched on.
std::vector<Component*> FindAllByTypeName(const char* typeName) {
    if (!World::exists()) return {};
    return World::current().FindComponentsByTypeName(typeName, true);
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

GameObject* TopmostAncestor(GameObject* o) {
    Transform* t = o->transform;
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

// Every saved field shows in --print-state as "Progress.<field>".
const bool reportsAdded = [] {
    // Added by hand because readyToSave is not in the saved field list that produces the other
    // reports.
    Statics::AddReport("Progress.readyToSave", [](nlohmann::json& j) { j = Progress::readyToSave; });
#define PIMZEL_REPORT(T, NAME, INIT) \
    Statics::AddReport("Progress." #NAME, [](nlohmann::json& j) { j = Progress::NAME; });
    PROGRESS_SAVED_FIELDS(PIMZEL_REPORT)
#undef PIMZEL_REPORT
    return true;
}();
}  // namespace

STATIC_RESET(Progress) { Progress::ResetToNewGame(); }

// The saved fields are reset by reading a new-game record, so they need no line here; a static
// outside that list has to be reset by hand below.
void Progress::ResetToNewGame() {
    readyToSave = false;
    ReadTheFuck(AbsolutelyUnneccessaryFuck::NewGame());
    chipPositions = {};
    changedMagnets = false;
    magnetsSolvedWhenClosed = true;
    magnetRotations = {};
    magnetSwitches = {};
    didHammerDrop = false;
    isFinallyAlive = true;
    accessoireObjects.clear();
    exactSameItemKeeper = nullptr;
    SaveFileStore::Forget();
}

void Progress::fields(FieldVisitor& f) {
    f("itemKeeper", itemKeeper);
    f.State("accessoireObjects", accessoireObjects);
    f.State("exactSameItemKeeper", exactSameItemKeeper);
}

// The order matters: the item keeper must be set before UpdateItemKeeper(), which does nothing
// without it, and the accessory objects must be collected before the lists are checked against
// them. If loading fails, the statics stay as they are, and saving is enabled all the same.
void Progress::Start() {
    AbsolutelyUnneccessaryFuck record = AbsolutelyUnneccessaryFuck::NewGame();
    if (SaveFileStore::Load(record)) ReadTheFuck(record);
    readyToSave = true;
    exactSameItemKeeper = itemKeeper;
    UpdateItemKeeper();
    accessoireObjects = Refs(FindAllByTypeName("Accessoire"));
    MendAccessoires();
    // The save's accessories are simply on: the cat has not been placed yet, so a poof
    // there would burst in the middle of the room.
    UpdateAccessoires(false);
}

void Progress::MendAccessoires() {
    // A scene without the cat's accessories (a test's) has nothing to check the lists against.
    std::vector<AccessoireKind> known;
    for (Component* a : accessoireObjects) {
        // A usable name is "#" plus at least one character; "#hat" is listed as "hat".
        if (!a || a->gameObject()->name.size() < 2) continue;
        const std::string* category = FindField<std::string>(a, "category");
        known.push_back({a->gameObject()->name.substr(1), category ? *category : std::string()});
    }
    // Going on with no known accessories would drop every saved one as unknown.
    if (known.empty()) return;
    for (const std::string& line : MendAccessoireLists(known, unlockedAccessoires, accessoires))
        Log::Warn("SAVE", "saveFile.json: " + line);
}

void Progress::OnApplicationQuit() { SaveFileStore::Flush(); }

void Progress::OnApplicationPause(bool paused) {
    if (paused) SaveFileStore::Flush();
}

// The hint button is refreshed even when writing failed, but not when saving is refused.
void Progress::Save() {
    if (!readyToSave) {
        Log::Debug("SAVE", "not ready to save yet");
        return;
    }
    // A puzzle calls this in the middle of its frame: nothing may escape from here.
    try {
        Log::Debug("SAVE", "save " + Storage::DataPath());
        SaveFileStore::Write(CloneTheFuck().ToJson());
    } catch (const std::exception& e) {
        Log::Error("SAVE", std::string("could not save the progress: ") + e.what());
    }
    if (auto* hints = Partners::Get<HintPartner>()) hints->UpdateButton(true);
}

// The record is a full copy of the saved statics, so changes made to them afterwards do not reach
// a record already handed over for writing.
AbsolutelyUnneccessaryFuck Progress::CloneTheFuck() {
    AbsolutelyUnneccessaryFuck r;
#define PIMZEL_CLONE(T, NAME, INIT) r.NAME = NAME;
    PROGRESS_SAVED_FIELDS(PIMZEL_CLONE)
#undef PIMZEL_CLONE
    auto* frame = Partners::Get<FramePartner>();
    Log::Debug("SAVE", "progress clone " + std::to_string(frame ? frame->FrameCounter() : Time::frameCount));
    return r;
}

void Progress::ReadTheFuck(const AbsolutelyUnneccessaryFuck& r) {
    Log::Debug("SAVE", "read json");
#define PIMZEL_TAKE(T, NAME, INIT) NAME = r.NAME;
    PROGRESS_SAVED_FIELDS(PIMZEL_TAKE)
#undef PIMZEL_TAKE
}

// A thing is held at most once, which is why removing the first match is enough in
// RemoveFromInventory().
void Progress::AddToInventory(const std::string& thing) {
    if (!Contains(inventory, thing)) inventory.push_back(thing);
    UpdateItemKeeper();
}

void Progress::RemoveFromInventory(const std::string& thing) {
    auto it = std::find(inventory.begin(), inventory.end(), thing);
    if (it != inventory.end()) inventory.erase(it);
    UpdateItemKeeper();
}

bool Progress::CheckInventory(const std::string& thing) { return Contains(inventory, thing); }

// Child names must equal the inventory names exactly. A child that is already active keeps its
// position, so repeated calls do not make it fall again.
void Progress::UpdateItemKeeper() {
    if (!exactSameItemKeeper) return;
    Transform* keeper = exactSameItemKeeper->transform;
    for (int i = 0; i < keeper->childCount(); ++i) {
        GameObject* child = keeper->GetChild(i)->gameObject();
        if (Contains(inventory, child->name)) {
            // A newly held object appears above the keeper and falls into place.
            if (!child->activeSelf()) child->transform->localPosition = Vector3{0, 3.2f, 0};
            child->SetActive(true);
        } else {
            child->SetActive(false);
        }
    }
}

// Unlocking does not put the accessory on; only names in the worn list are switched on.
void Progress::AddAccessoire(const std::string& thing) {
    unlockedAccessoires.push_back(thing);
    UpdateAccessoires();
}

// Takes a worn accessory off, or puts it on and removes the others of its category: with "hat"
// worn and "crown" chosen from the same category, the list goes from hat to hat, crown and then to
// crown.
void Progress::ToggleAccessoire(const std::string& thing) {
    accessoireObjects = Refs(FindAllByTypeName("Accessoire"));
    auto worn = std::find(accessoires.begin(), accessoires.end(), thing);
    if (worn != accessoires.end()) {
        accessoires.erase(worn);
    } else {
        accessoires.push_back(thing);
        Component* chosen = nullptr;
        for (Component* a : accessoireObjects)
            if (a && a->gameObject()->name == "#" + thing) {
                chosen = a;
                break;
            }
        // With no matching object, chosen is null, FindField returns null and the category step is
        // skipped.
        const std::string* category = FindField<std::string>(chosen, "category");
        if (category) {
            // At most one accessory of a category is worn.
            for (Component* a : accessoireObjects) {
                // Several objects may carry the chosen name; without the name comparison, a second
                // one would take the new accessory straight off again.
                if (!a || a == chosen || a->gameObject()->name == chosen->gameObject()->name) continue;
                const std::string* other = FindField<std::string>(a, "category");
                // The empty-name test also protects the substr(1) below, which throws on an empty
                // string.
                if (!other || *other != *category || a->gameObject()->name.empty()) continue;
                std::string otherName = a->gameObject()->name.substr(1);
                auto it = std::find(accessoires.begin(), accessoires.end(), otherName);
                if (it != accessoires.end()) accessoires.erase(it);
            }
        }
    }
    UpdateAccessoires();
}

void Progress::UpdateAccessoires(bool poof) {
    for (Component* a : accessoireObjects) {
        if (!a || a->isDestroyed()) continue;
        GameObject* o = a->gameObject();
        bool wear = false;
        for (const std::string& name : accessoires)
            if ("#" + name == o->name) wear = true;
        // Read before SetActive(), so that only an accessory that was off until now gets a poof,
        // and only under the topmost object "UI".
        bool wasActive = o->activeSelf();
        o->SetActive(wear);
        auto* frame = Partners::Get<FramePartner>();
        if (poof && frame && wear && !wasActive && TopmostAncestor(o)->name == "UI")
            frame->PoofAt(o->transform->position(), 1.25f);
    }
    for (AppButtonPartner* b : Partners::All<AppButtonPartner>()) b->CheckAccessoireChooserSizeAndActiveness();
}

// The flag is flipped before Save() so that the new value is written. Save() refreshes the button
// with true, so the call with false has to come last to have the final say.
void Progress::ToggleHints() {
    hintsOn = !hintsOn;
    Save();
    if (auto* hints = Partners::Get<HintPartner>()) hints->UpdateButton(false);
}

// The standard name is never stored in catName, so an unnamed cat follows whatever standard name
// the translation holds at the time of the call.
std::string Progress::GetCatName() { return catName.empty() ? Translation::standardCatName : catName; }

// The statics keep their values here. Clearing readyToSave is what makes later Save() calls return
// early instead of writing those values back.
void Progress::DeleteProgress() {
    SaveFileStore::Delete();
    for (const char* photo : kPhotoFiles)
        if (!Storage::DeleteFile(photo)) Log::Warn("SAVE", "could not delete " + std::string(photo));
    readyToSave = false;
}
