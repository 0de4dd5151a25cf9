/*
 * Works out what the hint button offers for the view the player is in, and carries the answer into
 * the chat. UpdateButton does the deciding: it combines the readiness table with the keyed texts
 * and leaves its result in the sprite, hintString and currentHomeHintText. Press decides nothing
 * anew but branches on those three, so UpdateButton has to run whenever the view or the progress
 * changes. A solution is not sent by Press: it opens the phase "hintQuestion" with an answer
 * button, and once that leads to "giveHint", Update counts story time, shows the typing dots and
 * sends hintString.
 */
#include "story/hints/hint_system.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/vases/vasen_controller.hpp"
#include "story/story_controller.hpp"

REGISTER_COMPONENT(HintSystem, ExecutionOrder::Default);

namespace {
// Story seconds of "giveHint" before the solution arrives, and before Mirel starts
// typing it (the script's own lines come at 2.5 and 7).
constexpr float kHintArrives = 12.0f;
// Has to stay below kHintArrives: the dots run for the 1.7 story seconds between the two, and once
// the hint has arrived "giveHint" is over and no longer starts them.
constexpr float kTypingStarts = 10.3f;
// Real seconds a first solution hint waits before the tip about the button.
constexpr float kTipDelay = 20.0f;

bool Has(const std::string& item) { return Progress::CheckInventory(item); }
bool Unlocked(const std::string& article) {
    const auto& a = Progress::unlockedPurrapediaArticles;
    return std::find(a.begin(), a.end(), article) != a.end();
}
// Fills the "not yet" column of puzzles that need nothing beforehand, so that ReadinessOf can call
// the test without checking for null.
bool Never() { return false; }

// Carried or already hung both count, here and in the two tests below, so the puzzle stays solved
// even when hanging takes the item out of the inventory.
bool ToastReady() { return Has("toast") || Progress::toastHangs; }
bool AppleReady() { return Has("apple") || Progress::appleHangs; }
bool DonutReady() { return Has("donut") || Progress::donutHangs; }
// The board of magnets powers the lucky cat only when it was left solved.
bool LuckyCatPowered() { return Progress::magnetsSolved && Progress::magnetsSolvedWhenClosed; }
// The unlocked stairs count as well as the item itself, so a row using this test stays solved
// whichever of the two the progress still shows.
bool StairsBiteReady() { return Has("mnbite") || Progress::hallStairsUnlocked; }
bool AllFoodHangs() {
    return Progress::appleHangs && Progress::donauwelleHangs && Progress::toastHangs && Progress::donutHangs;
}
// An empty string marks a free place, and a single one is enough to make the cupboard puzzle
// unsolvable for now.
bool CupboardHasEmptyPlace() {
    const auto& p = Progress::cupboardPositions;
    return std::any_of(p.begin(), p.end(), [](const std::string& s) { return s.empty(); });
}

// One row per close-up whose puzzle the saved progress judges: when it cannot be
// solved yet, and when it is solved. Rows without a "not yet" test are always solvable.
struct ReadinessRow {
    // Compared exactly, capitals included, with the object name of the open close-up: renaming
    // that object in the scene silently drops its row.
    const char* view;
    // Plain function pointers, so the lambdas in the table cannot capture anything. They run at
    // each lookup and therefore see the progress of that moment.
    bool (*notYetSolvable)();
    bool (*solved)();
};
// The first row with a matching name wins. The two tests of a row need not be opposites: for "TV"
// without arranged chips, channel 1 is not yet solvable, channel 2 is solvable but unsolved, and
// channel 4 is solved.
const ReadinessRow kReadiness[] = {
    {"toast detail", [] { return !VasenController::CheckVictory(); }, ToastReady},
    {"katzenklappe", [] { return !Has("mnbite"); }, [] { return Progress::hallStairsUnlocked; }},
    {"poster detail", [] { return !Has("poster"); }, [] { return Progress::posterHangs; }},
    {"spuele total", [] { return !Has("key"); }, [] { return Progress::spueleDoorsUnlocked; }},
    {"TV", [] { return !Progress::chipsArranged && Progress::tvChannel == 1; }, [] { return Progress::tvChannel > 3; }},
    {"Wuerfel", [] { return !Progress::posterHangs; }, [] { return StairsBiteReady() || Progress::diceOnRightSides; }},
    {"quanten-computer", [] { return !AllFoodHangs(); }, [] { return Progress::hasBoughtHammer; }},
    {"vasen", [] { return !Progress::elfPhotoHangs; }, [] { return Unlocked("komplexe zahlen"); }},
    {"winkekatze", [] { return !LuckyCatPowered(); }, StairsBiteReady},
    {"schrank oben", CupboardHasEmptyPlace, DonutReady},
    {"chips detail", Never, [] { return Progress::chipsArranged; }},
    {"apfel detail", Never, AppleReady},
    {"temperatron", Never, AppleReady},
    {"backofen", Never, [] { return Progress::bonusUnlocked; }},
    {"paarfoto", Never, [] { return Progress::bonusUnlocked; }},
    {"magnete", Never, LuckyCatPowered},
    {"mobile detail", Never, AllFoodHangs},
    {"spuele", Never, [] { return Has("key") || Progress::spueleDoorsUnlocked; }},
    {"toast-i", Never, ToastReady},
    {"topo schrank", Never, DonutReady},
    {"zwirbel steckdose", Never, DonutReady},
    {"elf foto detail", Never, [] { return Progress::elfPhotoHangs; }},
};

// Returns a pointer into the table, which holds only until that vector changes, or null when the
// key is missing. Of duplicate keys the first counts.
const std::string* Lookup(const std::vector<HintText>& table, const std::string& key) {
    for (const HintText& t : table)
        if (t.key == key) return &t.text;
    return nullptr;
}

// Returns a reference, hence the static empty string for an empty list; SendToChat drops an empty
// text. The index relies on Range leaving out its upper bound.
const std::string& PickOne(const std::vector<std::string>& texts) {
    static const std::string none;
    if (texts.empty()) return none;
    return texts[size_t(Random::Range(0, int(texts.size())))];
}

// Null when no hint partner is registered or when it is of another class.
HintSystem* TheHintSystem() { return dynamic_cast<HintSystem*>(Partners::Get<HintPartner>()); }

// --print-state shows the button as the player sees it.
const bool reportRegistered = [] {
    // Added while static variables are initialised, before any HintSystem exists. The inner
    // function therefore looks the system up at each report and writes null when there is none.
    Statics::AddReport("HintSystem", [](nlohmann::json& j) {
        HintSystem* h = TheHintSystem();
        if (!h) {
            j = nullptr;
            return;
        }
        j = {{"shown", h->shown()},
             {"solvedLook", h->showsSolvedLook()},
             {"hasAsked", h->hasAsked},
             {"currentHomeHintText", h->currentHomeHintText},
             {"hintString", h->hintString}};
    });
    return true;
}();
}  // namespace

void HintText::fields(FieldVisitor& f) {
    f("key", key);
    f("text", text);
}

// Plain entries are set in the scene under these names, so renaming a key loses the scene's value;
// State entries are found or worked out while running.
void HintSystem::fields(FieldVisitor& f) {
    f("unsolvedSprite", unsolvedSprite);
    f("solvedSprite", solvedSprite);
    f("howToHelpText", howToHelpText);
    f("helpText", helpText);
    f("notSolvableText", notSolvableText);
    f("doneText", doneText);
    f("preSolutions", preSolutions);
    f("solutions", solutions);
    f("homeHints", homeHints);
    f("mouseSolutions", mouseSolutions);
    f.State("sr", sr);
    f.State("nurse", nurse);
    f.State("hintString", hintString);
    f.State("currentHomeHintText", currentHomeHintText);
    f.State("giveHintHint", giveHintHint);
    f.State("wasTyping", wasTyping);
    f.State("hasAsked", hasAsked);
}

void HintSystem::Awake() { Partners::Register<HintPartner>(this); }

// Looks up only what is still empty, so it can be repeated at will. UpdateButton and Press call it
// too and so do not depend on Start having run.
void HintSystem::TakeParts() {
    if (!sr) sr = gameObject()->GetComponent<SpriteRenderer>();
    if (!nurse && World::exists()) nurse = World::current().FindObjectOfType<Nurse>(true);
}

void HintSystem::Start() {
    TakeParts();
    // Only a player with at most two unlocked articles gets the tip about the button. This must be
    // set before UpdateButton below, which reads it to decide whether to start the tip's timer.
    giveHintHint = Progress::unlockedPurrapediaArticles.size() < 3;
    // The saved progress is read by now; without this the button would show its authored
    // look until the first view or save, and a press at home would ask about a puzzle.
    UpdateButton(false);
}

// Layer 2 reads the inner close-up, any other layer the outer one. Without a nurse or an open view
// the name is empty.
std::string HintSystem::OpenViewName() const {
    if (!nurse) return "";
    GameObject* view = Nurse::detailLayer == 2 ? nurse->activeDetail2.get() : nurse->activeDetail.get();
    return view ? view->name : "";
}

HintSystem::Readiness HintSystem::ReadinessOf(const std::string& viewName) {
    for (const ReadinessRow& row : kReadiness) {
        if (viewName != row.view) continue;
        Readiness r;
        // Solved is asked first because it overrides the other test. With the stairs unlocked but
        // no "mnbite" in the inventory, the "katzenklappe" row says "not yet", and still the
        // result is solved and solvable.
        r.solved = row.solved();
        // A solved puzzle always counts as solvable.
        r.solvable = r.solved || !row.notYetSolvable();
        return r;
    }
    // A view without a row gets the defaults of Readiness: solvable and unsolved.
    return {};
}

std::vector<std::string> HintSystem::JudgedViews() {
    std::vector<std::string> names;
    for (const ReadinessRow& row : kReadiness) names.push_back(row.view);
    return names;
}

void HintSystem::UpdateButton(bool whilePlaying) {
    // The pending tip belongs to the previous state of the button. Cancelling before any return
    // below keeps it from arriving in a view that offers nothing.
    CancelInvoke("GiveHintHint");
    TakeParts();
    if (!sr) return;
    // A new view may be asked about again; a save in the same view may not.
    if (!whilePlaying) hasAsked = false;
    // Hidden and without a home suggestion is the starting point, so each early return below
    // leaves the button that way. Clearing the text also matters to Press, which takes a filled
    // one as the sign of being at home.
    sr->SetEnabled(false);
    currentHomeHintText.clear();

    if (Nurse::detailLayer != 0) {
        std::string name = OpenViewName();
        Readiness r = ReadinessOf(name);
        // Set even when hints are off, since Press uses the sprite to tell unsolved from solved.
        sr->sprite = r.solved ? solvedSprite : unsolvedSprite;
        Log::Info("HINT", "hint: " + name + (r.solvable ? " solvable" : " not solvable") +
                              (r.solved ? " solved" : " unsolved") + (Progress::hintsOn ? " hints on" : " hints off"));
        if (!Progress::hintsOn) return;
        if (r.solvable) {
            // A view without a solution entry has nothing to offer: the button stays hidden.
            const std::string* solution = Input::touchSupported ? nullptr : Lookup(mouseSolutions, name);
            // The general table is asked only when the mouse table was skipped for a touch screen
            // or has no entry for this view.
            if (!solution) solution = Lookup(solutions, name);
            if (!solution) return;
            hintString = *solution;
            sr->SetEnabled(true);
            // The wait starts over with each update: a save 15 seconds into a view moves the tip
            // to 35 seconds after opening it.
            if (giveHintHint) Invoke("GiveHintHint", kTipDelay, [this] { GiveHintHint(); });
        } else {
            // The view's own text goes before a random general one. It takes the solution's place
            // in hintString and reaches the player by the same way: question, light bulb, waiting
            // time.
            const std::string* before = Lookup(preSolutions, name);
            hintString = before ? *before : PickOne(notSolvableText);
            sr->SetEnabled(true);
        }
        return;
    }

    // At home: the first article of the intended order that is still locked.
    if (!Progress::hasSeenIntro || Nurse::actionsLocked) return;
    // The order of homeHints in the scene is the order of suggestions. With the first and third
    // article unlocked, the second is suggested.
    const HintText* next = nullptr;
    for (const HintText& h : homeHints)
        if (!Unlocked(h.key)) {
            next = &h;
            break;
        }
    // With all articles of the list unlocked there is nothing to suggest, and the button stays
    // hidden.
    if (!next) return;
    if (Progress::hintsOn) {
        sr->sprite = unsolvedSprite;
        sr->SetEnabled(true);
    }
    currentHomeHintText = next->text;
}

void HintSystem::SendToChat(const std::string& text) const {
    if (text.empty()) return;
    if (auto* phone = Partners::Get<PhonePartner>()) phone->GetMessage("catsapp", text);
    else Log::Warn("HINT", "no phone to send the hint to: " + text);
}

void HintSystem::Press() {
    // One answer per view: the flag falls again only when UpdateButton is called with false.
    if (hasAsked) return;
    // Lets Update show the dots once more for this question.
    wasTyping = false;
    hasAsked = true;
    TakeParts();
    if (!currentHomeHintText.empty()) {
        SendToChat(currentHomeHintText);
    } else if (sr && sr->sprite == unsolvedSprite) {
        // The phase changes before the answer button is made, because an answer only acts in the
        // phase it was born in.
        StoryController::ChangePhase("hintQuestion");
        SendToChat(PickOne(helpText));
        if (auto* chat = Partners::Get<ChatPartner>()) chat->PutAnswerBtn("bulb>giveHint");
    } else {
        SendToChat(PickOne(doneText));
    }
}

// Arrival is tested before typing, and the second test reads the phase again, since the first may
// just have ended it. A long frame that jumps from 10 to 12.5 seconds thus sends the hint without
// starting dots for it.
void HintSystem::Update() {
    const std::string& phase = StoryPartner::phase;
    if (phase == "giveHint" && StoryController::phaseTime > kHintArrives) {
        // "giveHint" is protected against closing views: only this ends it.
        StoryController::ChangePhase("", true);
        // The dots announced this hint: they go as it arrives, as before the story's messages.
        if (auto* chat = Partners::Get<ChatPartner>()) chat->HideTyping();
        SendToChat(hintString);
    }
    // wasTyping limits this to one call per question. "rejectHint" gets its dots here too, but its
    // message is not sent from here.
    if (!wasTyping && (StoryPartner::phase == "giveHint" || StoryPartner::phase == "rejectHint") &&
        StoryController::phaseTime > kTypingStarts) {
        wasTyping = true;
        if (auto* chat = Partners::Get<ChatPartner>()) chat->MakeTyping();
    }
}

void HintSystem::GiveHintHint() {
    if (!giveHintHint) return;
    // Lowered before sending, so later views start no further timer.
    giveHintHint = false;
    SendToChat(howToHelpText);
}

HintPartner::Texts HintSystem::hintTexts() const {
    Texts t;
    t.helpText = helpText;
    t.notSolvableText = notSolvableText;
    t.doneText = doneText;
    t.howToHelpText = howToHelpText;
    auto copy = [](const std::vector<HintText>& from, std::vector<KeyedText>& to) {
        for (const HintText& h : from) to.push_back({h.key, h.text});
    };
    copy(solutions, t.solutions);
    // Appended to the same list, so a key can occur twice there, the general solution first.
    copy(mouseSolutions, t.solutions);
    copy(preSolutions, t.preSolutions);
    copy(homeHints, t.homeHints);
    return t;
}

bool HintSystem::shown() const { return sr && sr->enabled(); }
// The last comparison covers a scene that uses one sprite for both looks: the solved look then
// cannot be told apart and is not reported.
bool HintSystem::showsSolvedLook() const { return sr && sr->sprite && sr->sprite == solvedSprite && sr->sprite != unsolvedSprite; }
