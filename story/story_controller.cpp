/*
 * Plays the story from text lines, each of which belongs to a phase and fires when that phase's
 * clock passes its time. LoadScript appends the checked lines to events, and Parse splits them
 * once into phases, times, types and events, four lists that share an index; loading must
 * therefore come before Parse. Update moves the clock and hands due lines to Event, which serves
 * the chat and the phone or changes the phase, then passes the body to RunEvent for named effects.
 * ChangePhase restarts the clock at 0.
 */
#include "story/story_controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "frame/debugger.hpp"
#include "frame/feedback/blorp_sucks.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/accessoires_icon_partner.hpp"
#include "frame/partners/cat_partner.hpp"
#include "frame/partners/cat_placement_partner.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/partners/end_porch_partner.hpp"
#include "frame/partners/fog_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/porch_partner.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(StoryController, ExecutionOrder::Default);

namespace {
// The story's named events fired in this run, in order (for --print-state: a playthrough
// names the events its steps lead to). The first ones are enough to tell.
constexpr size_t kEventsKept = 200;
std::vector<std::string> firedEvents;
}  // namespace

STATIC_RESET(StoryController) {
    StoryPartner::phase.clear();
    StoryController::phaseTime = 0;
    StoryController::oldPhaseTime = 0;
    // Story time runs faster than the game's: at 1.2 a line timed 6 fires after 5 seconds, and in
    // welcomeCat, where Update multiplies by another 1.5, after about 3.3.
    StoryController::timeScale = 1.2f;
    StoryController::dontStopThesePhases = "welcomeCat, firstEat, firstInventory, giveHint, tongueWarning";
    StoryController::wantsToSkipToNextMessage = false;
    ChatPartner::waitingForAnswer = false;
    firedEvents.clear();
}

namespace {
// --print-state shows where the story stands.
const bool reportsRegistered = [] {
    Statics::AddReport("StoryController.events", [](nlohmann::json& j) { j = firedEvents; });
    Statics::AddReport("StoryController.phase", [](nlohmann::json& j) { j = StoryPartner::phase; });
    Statics::AddReport("StoryController.phaseTime", [](nlohmann::json& j) { j = StoryController::phaseTime; });
    Statics::AddReport("App_CatsApp.waitingForAnswer", [](nlohmann::json& j) { j = ChatPartner::waitingForAnswer; });
    return true;
}();

// Phases without script lines that the game's parts set or test.
const char* const kPhasesWithoutLines[] = {"hasDingDonged", "dontShowCat", "hintQuestion", "rejectHint"};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Erases every occurrence of both characters, not just an enclosing pair, so a message cannot show
// square brackets of its own.
void RemoveAll(std::string& s, char a, char b) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return c == a || c == b; }), s.end());
}

// Characters, not bytes: the messages are German (umlauts, "…").
size_t CharacterCount(const std::string& s) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx and are not counted:
    // "Tür…" is 7 bytes long but gives 4.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A stream drops trailing zeros, so the log shows 1.5 where std::to_string would give 1.500000.
std::string Number(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// An answer line's body: one answer, or two when a "," stands after its first
// character (the second begins two characters after it, past the ", ").
std::vector<std::string> Answers(const std::string& body) {
    size_t comma = body.find(',');
    if (comma == std::string::npos || comma < 1) return {body};
    // "ja>x, nein>y" has its comma at 4 and gives "ja>x" and, from 6 on, "nein>y". Further commas
    // stay in the second answer; with nothing behind the comma the second answer is empty.
    return {body.substr(0, comma), comma + 2 <= body.size() ? body.substr(comma + 2) : std::string()};
}

// The comment phases after a solved puzzle wait a little before praising.
bool IsCommentPhase(const std::string& p) { return Contains(p, "hallengeSolved"); }

// The frame controller, for the cat button once the fog is gone.
Nurse* FrameController() { return World::current().FindObjectOfType<Nurse>(true); }
}  // namespace

void StoryController::fields(FieldVisitor& f) {
    f("events", events);
    f("script", script);
    f("challengeSolvedCommentDelay", challengeSolvedCommentDelay);
    f("accessoiresApp", accessoiresApp);
    f("dingDongSound", dingDongSound);
    f("openBoxMusic", openBoxMusic);
    f("crashMirrorMusic", crashMirrorMusic);
    f("openBoxSound", openBoxSound);
    f.State("phases", phases);
    f.State("times", times);
    f.State("types", types);
    f.State("rawEvents", rawEvents);
    f.State("audioSource", audioSource);
}

void StoryController::Awake() {
    Partners::Register<StoryPartner>(this);
    // Read when the scene wakes, so the translators' tools find the lines before any frame.
    if (!script.empty()) LoadScript(script);
}

// Works in two passes, because a line may jump to a phase whose own lines come further down: the
// first collects the lines and all phase names, the second checks the targets against them.
std::vector<std::string> StoryController::ReadScript(const std::string& text, const std::string& fileName) {
    struct Numbered {
        std::string text;
        int number;
    };
    std::vector<Numbered> read;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's number in the text file.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        size_t comma = line.find(',');
        if (comma == std::string::npos || line.find(':', comma) == std::string::npos)
            Log::Warn("STORY", fileName + ":" + std::to_string(number) + ": not a script line \"<phase>, <time>: <body>\": " + line);
        // A malformed line is warned about but kept; ParseLine later makes a silent entry of it.
        read.push_back({line, number});
    }

    // A jump or an answer to a phase the script does not have would leave the story
    // waiting for ever: such a line is refused, naming the place to mend.
    std::vector<std::string> known(std::begin(kPhasesWithoutLines), std::end(kPhasesWithoutLines));
    for (const Numbered& l : read) known.push_back(l.text.substr(0, l.text.find(',')));
    // The empty phase is a valid target: a jump to it ends the current phase without starting
    // another.
    auto isKnown = [&](const std::string& p) { return p.empty() || std::find(known.begin(), known.end(), p) != known.end(); };
    std::vector<std::string> lines;
    for (const Numbered& l : read) {
        std::string unknown;
        for (const std::string& target : PhaseTargets(ParseLine(l.text)))
            if (!isKnown(target)) unknown = target;
        if (!unknown.empty()) {
            Log::Error("STORY", fileName + ":" + std::to_string(l.number) + ": the phase \"" + unknown +
                                    "\" has no lines in the script; the line is left out: " + l.text);
            continue;
        }
        lines.push_back(l.text);
    }
    return lines;
}

// Expects a line from ParseLine, whose body has lost its brackets. A phase change gives its whole
// body; the answer body "ja>a, nein>b" gives "a" and "b".
std::vector<std::string> StoryController::PhaseTargets(const Line& line) {
    if (line.type == "phaseChange") return {line.body};
    std::vector<std::string> targets;
    if (line.type != "answer") return targets;
    // Each answer is "<key>><phase>"; an answer without ">" starts nothing.
    for (const std::string& a : Answers(line.body)) {
        size_t mark = a.find('>');
        if (mark != std::string::npos) targets.push_back(a.substr(mark + 1));
    }
    return targets;
}

// The lines are added behind those already in events, and on failure events stays as it was.
bool StoryController::LoadScript(const std::string& resourceName) {
    std::string file = Resources::FindFile(resourceName, {".txt"});
    std::optional<std::string> text = file.empty() ? std::nullopt : Resources::ReadText(resourceName, {".txt"});
    if (!text) {
        Log::Error("STORY", "cannot read the story script '" + resourceName + ".txt': the story has no lines");
        return false;
    }
    std::vector<std::string> lines = ReadScript(*text, file);
    events.insert(events.end(), lines.begin(), lines.end());
    Log::Info("STORY", std::to_string(lines.size()) + " story lines from " + file);
    return true;
}

// Names come once each, in the order of their first line, followed by the phases that have no
// lines.
std::vector<std::string> StoryController::PhaseNames() const {
    std::vector<std::string> names;
    auto add = [&](const std::string& p) {
        if (std::find(names.begin(), names.end(), p) == names.end()) names.push_back(p);
    };
    for (const std::string& line : storyLines()) add(line.substr(0, line.find(',')));
    for (const char* p : kPhasesWithoutLines) add(p);
    return names;
}

bool StoryController::KnowsPhase(const std::string& name) const {
    std::vector<std::string> names = PhaseNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void StoryController::Start() {
    audioSource = GetComponent<AudioSource>();
    Parse();
}

StoryController::Line StoryController::ParseLine(const std::string& line) {
    Line l;
    size_t comma = line.find(',');
    // The search for the colon starts at the comma, and the first one found ends the time, so a
    // message may contain colons itself.
    size_t colon = line.find(':', comma == std::string::npos ? 0 : comma);
    if (comma == std::string::npos || colon == std::string::npos) {
        // A line without phase and time can never fire; it stays a silent entry.
        Log::Warn("STORY", "story line without phase and time: " + line);
        l.phase = line;
        l.type = "normal";
        // The clock starts at 0 and only moves forward within a phase, so Update's window never
        // reaches -1.
        l.time = -1;
        return l;
    }
    l.phase = line.substr(0, comma);
    l.time = BlorpSucks::ToFloat(line.substr(comma + 1, colon - comma - 1));
    // Skips the colon and the one blank after it: "firstEat, 2.5: [Hallo]" leaves "[Hallo]", which
    // becomes a message with the body "Hallo". A line that ends at its colon has an empty body.
    l.body = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    // The order of the tests matters: an answer contains ">" before its target phase, so the
    // braces must be looked for before a plain ">" is taken for a phase change.
    if (Contains(l.body, "[")) {
        l.type = "message";
        RemoveAll(l.body, '[', ']');
    } else if (Contains(l.body, "{")) {
        l.type = "answer";
        RemoveAll(l.body, '{', '}');
    } else if (Contains(l.body, ">")) {
        l.type = "phaseChange";
        RemoveAll(l.body, '>', '>');
    } else {
        l.type = "normal";
    }
    return l;
}

void StoryController::Parse() {
    // A second pass would read the bare bodies, which replace the full lines in events below, as
    // script lines.
    if (parsed_) return;
    parsed_ = true;
    // Keeps the full lines, with phase and time, before events is cut down to the bodies.
    rawEvents = events;
    phases.clear();
    times.clear();
    types.clear();
    // Typing cues stand after all script lines; their times already carry the comment delay.
    std::vector<Line> cues;
    for (size_t i = 0; i < events.size(); ++i) {
        Line l = ParseLine(events[i]);
        if (IsCommentPhase(l.phase)) l.time += challengeSolvedCommentDelay;
        phases.push_back(l.phase);
        times.push_back(l.time);
        types.push_back(l.type);
        events[i] = l.body;
        // A message of more than five characters gets a typing cue 1.7 before it: one at 4 is
        // announced at 2.3. For a message at 1 the cue falls at -0.7, before the phase begins, and
        // never fires.
        if (l.type == "message" && CharacterCount(l.body) > 5)
            // One decimal, as the cue was always written into the script.
            cues.push_back({l.phase, "typing", "normal", std::round((l.time - 1.7f) * 10.0f) / 10.0f});
    }
    // All four lists grow together, so an index stays valid across them. Standing last also
    // matters for a skip: Update meets the message before its cue, and once the clock has jumped
    // past both, the cue no longer fires.
    for (const Line& c : cues) {
        phases.push_back(c.phase);
        times.push_back(c.time);
        types.push_back(c.type);
        events.push_back(c.body);
    }
}

void StoryController::Update() {
    if (!startPhase.empty()) {
        // After the frame controller's first frame, whose opening view would clear it.
        Log::Info("STORY", "starting in the phase " + startPhase + " (--phase)");
        // Overwriting is asked for, and the name is cleared next so that the phase is entered only
        // once.
        ChangePhase(startPhase, true);
        startPhase.clear();
    }
    auto* overlay = Partners::Get<PhoneOverlayPartner>();
    // An open encyclopedia article holds the story, so nothing is missed while reading.
    if (!overlay || overlay->openAppName() != "Purrapedia")
        phaseTime += Time::deltaTime * timeScale * (Contains(phase, "welcomeCat") ? 1.5f : 1.0f);

    // A fired line may change the phase in the middle of this loop. The later entries are then
    // compared with the new phase, but both clocks stand at 0 and the window is empty, so without
    // a pending skip its lines wait until the clock moves.
    for (size_t i = 0; i < phases.size(); ++i) {
        if (phases[i] != phase) continue;
        float t = times[i];
        // The window includes its start and excludes its end, so successive frames neither miss
        // nor repeat a line: with the clock going from 2.0 to 2.1, a line at 2.0 fires now and one
        // at 2.1 in the next frame.
        if (oldPhaseTime <= t && t < phaseTime) {
            Event(t, types[i], events[i]);
        } else if (wantsToSkipToNextMessage && phaseTime < t + 0.5f) {
            // A line that fired just now takes the tap without effect, so a tap
            // right after a message does not swallow the next one.
            wantsToSkipToNextMessage = false;
            // With the clock at 5, a line at 4.8 only uses up the tap, while a line at 8 moves the
            // clock to 8.01 and fires at once.
            if (t > phaseTime) {
                phaseTime = t + 0.01f;
                // Both clocks are put just behind the line, so the window does not fire it again
                // in the next frame.
                oldPhaseTime = phaseTime;
                Event(t, types[i], events[i]);
            }
        }
    }
    // A tap that found no line to skip to lapses here and does not act on a later frame.
    wantsToSkipToNextMessage = false;
    oldPhaseTime = phaseTime;

    auto* fog = Partners::Get<FogPartner>();
    // The box music fades with the fog. The clip is compared first, so that other sounds keep
    // their own volume.
    if (audioSource && fog && openBoxMusic && audioSource->clip == openBoxMusic) audioSource->volume = fog->alpha();
}

void StoryController::Event(float time, const std::string& type, const std::string& name) {
    std::string line = "EVENT: " + name + " " + type + " " + Number(time) + "/" + Number(phaseTime);
    Log::Info("STORY", line);
    Debugger::Write(line);

    auto* chatApp = Partners::Get<ChatPartner>();
    auto* phone = Partners::Get<PhonePartner>();
    if (type == "message") {
        // The typing sign goes before the message it stood for is delivered.
        if (chatApp) chatApp->HideTyping();
        if (phone) phone->GetMessage("catsapp", name);
    } else if (type == "answer") {
        std::vector<std::string> answers = Answers(name);
        if (chatApp) {
            if (answers.size() == 2) chatApp->PutAnswerBtn(answers[0], answers[1]);
            else chatApp->PutAnswerBtn(answers[0]);
        }
    } else if (type == "phaseChange") {
        // A jump in the script may leave a protected phase, even for the empty one, so it
        // overwrites.
        ChangePhase(name, true);
    } else if (firedEvents.size() < kEventsKept) {
        firedEvents.push_back(name);
    }

    // The body is passed on whatever the line's type; a name RunEvent does not list has no effect
    // there.
    RunEvent(name);

    // The phase is read after the line has taken effect, so a change made above already counts.
    if (phase == "boxBig" && type == "message") {
        // The caller's messages show at the small phone by the box, which shakes.
        if (phone) phone->HideBtn();
        auto* overlay = Partners::Get<PhoneOverlayPartner>();
        if (Transform* group = overlay ? overlay->buttonGroup() : nullptr)
            group->localRotation = Quaternion::AngleAxis(25, Nurse::f);
        if (auto* p = Partners::Get<PorchPartner>()) p->VibratePhone();
    }
}

// Carries out the effects that the script calls by exact name. Partners are looked up anew at each
// call, and an effect whose partner is absent is left out while the others still run.
void StoryController::RunEvent(const std::string& name) {
    auto* chatApp = Partners::Get<ChatPartner>();
    auto* overlay = Partners::Get<PhoneOverlayPartner>();
    auto* placement = Partners::Get<CatPlacementPartner>();
    auto* ending = Partners::Get<EndPorchPartner>();
    if (name == "Ding Dong") {
        // This phase is among those without script lines, so the story then rests until something
        // else changes the phase.
        ChangePhase("hasDingDonged");
        if (auto* d = Partners::Get<DoorbellPartner>()) d->DingDong();
        SetAccessoiresIconActive(false);
        Play(dingDongSound, false, -1);
        Nurse::Vibrate("warning");
    } else if (name == "box music") {
        Play(openBoxMusic, true, -1);
    } else if (name == "crash music") {
        Play(crashMirrorMusic, true, -1);
    } else if (name == "Hello Cat") {
        if (auto* cat = Partners::Get<CatPartner>()) cat->Show();
        if (placement) placement->Center(true);
        if (overlay) overlay->Hide(false);
        SetAccessoiresIconActive(true);
    } else if (name == "typing") {
        if (chatApp) chatApp->MakeTyping();
    } else if (name == "Fog You") {
        if (auto* fog = Partners::Get<FogPartner>()) fog->GoAway();
        if (placement) placement->ResetPosition();
        if (Nurse* nurse = FrameController()) nurse->ShowCatBtn();
    } else if (name == "Fog Away") {
        Nurse::actionsLocked = false;
        Progress::hasSeenIntro = true;
        Progress::Save();
    } else if (name == "Reset Phase") {
        // Without overwriting, the empty phase would be refused while a protected phase runs.
        ChangePhase("", true);
    } else if (name == "deleteProgressNow") {
        Log::Info("STORY", "delete progress");
        Progress::DeleteProgress();
    } else if (name == "Open Box Sound") {
        if (audioSource && openBoxSound) {
            audioSource->clip = openBoxSound;
            audioSource->volume = 1;
            audioSource->Play();
        }
    } else if (name == "End Share") {
        ChangePhase("end_share", true);
    } else if (name == "End Unlock") {
        const auto& unlocked = Progress::unlockedPurrapediaArticles;
        // The ending branches on whether the article "katze" has been unlocked already:
        // end_already_unlocked if so, otherwise end_unlock.
        bool again = std::find(unlocked.begin(), unlocked.end(), "katze") != unlocked.end();
        ChangePhase(again ? "end_already_unlocked" : "end_unlock", true);
    } else if (name == "Unlock Cat Purraedia") {
        PhonePartner::iWantToUnlockPurrapedia = "katze";
    } else if (name == "take photo") {
        if (ending) ending->TakePhoto();
    } else if (name == "ask for name") {
        if (chatApp) chatApp->ShowInputField();
    } else if (name == "End Fade") {
        if (overlay) overlay->Hide(false);
        if (ending) ending->FinalClose();
    } else if (name == "Deactivate Accessoires") {
        if (auto* icon = Partners::Get<AccessoiresIconPartner>()) icon->Deactivate();
    }
}

// A negative volume keeps the source's present one. Without a clip nothing is touched, so a sound
// already playing goes on.
void StoryController::Play(AudioClip* clip, bool loop, float volume) {
    if (!audioSource || !clip) return;
    audioSource->clip = clip;
    audioSource->loop = loop;
    if (volume >= 0) audioSource->volume = volume;
    audioSource->Play();
}

void StoryController::SetAccessoiresIconActive(bool active) {
    if (accessoiresApp) accessoiresApp->SetActive(active);
}

bool StoryController::IsProtected(const std::string& phaseName) {
    // The empty string is found in any text, so without this line the search below would count the
    // empty phase as protected.
    if (phaseName.empty()) return false;
    return Contains(dontStopThesePhases, phaseName) || IsCommentPhase(phaseName);
}

void StoryController::ChangePhase(const std::string& newPhase, bool overwrite) {
    // Protection only holds off a plain request to end the phase: during firstEat, an empty name
    // without overwrite is refused, while a named phase or an overwriting call goes through.
    if (newPhase.empty() && !overwrite && IsProtected(phase)) {
        Log::Debug("STORY", "dont change phase yet");
        return;
    }
    Log::Info("STORY", phase + " > change phase " + newPhase);
    // Both clocks restart together, or the window would span the old phase's time. Changing to the
    // phase already running therefore plays it from its beginning.
    phaseTime = 0;
    oldPhaseTime = 0;
    phase = newPhase;
    // The question belonged to the phase just left, so nothing waits for its answer any more.
    ChatPartner::waitingForAnswer = false;
}

// Only notes the tap, and only in phases with "welcome" in their name; the next Update does the
// skipping.
void StoryController::SkipToNextMessage() {
    if (Contains(phase, "welcome")) wantsToSkipToNextMessage = true;
}

bool StoryController::IsThereAnotherMessageInPhase() const {
    for (size_t i = 0; i < phases.size(); ++i) {
        // Only messages still ahead of the clock count; typing cues, answers and named events do
        // not.
        if (phases[i] == phase && times[i] > phaseTime && types[i] == "message") {
            Log::Debug("STORY", "waiting for another msg");
            return true;
        }
    }
    return false;
}

// Names other than these two are ignored. Both name a phase, so the change goes through even while
// a protected phase is running.
void StoryController::SpecialMessage(const std::string& name) {
    if (name == "firstEat" || name == "firstInventory") ChangePhase(name, false);
}
