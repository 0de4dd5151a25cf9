#pragma once
// The story: one script of timed lines grouped into named phases. A clock
// measures how long the current phase has run; each line of the current phase
// fires once when the clock passes its time. A line shows a chat message from
// Mirel, offers answer buttons, jumps to another phase or fires a named event
// (the porch intro, the cat's first appearance, the fog, the ending, deleting
// the progress). One instance lives in the main scene and registers itself as
// the StoryPartner; the frame starts phases through it. The phone, the chat,
// the cat, the porch, the fog and the ending are asked for through
// engine/core/partners.hpp each time the story needs them.
#include <string>
#include <vector>

#include "frame/partners/story_partner.hpp"

class AudioClip;
class AudioSource;

class StoryController : public StoryPartner {
public:
    // ---- shared story state (the phase itself is StoryPartner::phase)
    static inline float phaseTime = 0;     // story seconds the current phase has run
    static inline float oldPhaseTime = 0;  // the clock at the end of the previous run
    static inline float timeScale = 1.2f;  // story seconds per real second
    // Phases that closing a detail view must not stop (matched as substrings).
    static inline std::string dontStopThesePhases = "welcomeCat, firstEat, firstInventory, giveHint, tongueWarning";
    static inline bool wantsToSkipToNextMessage = false;
    // A developer's start (--phase): the phase the story starts in at launch.
    // Kept across the fresh-game reset, since the command line sets it before the scene loads.

    // ---- set in the scene
    // The script, "<phase>, <time>: <body>" per line. Parsing rewrites each line
    // to its body and appends the typing cues; rawEvents keeps the lines as written.
    std::vector<std::string> events;
    // The script file the writers edit (a text resource such as "story/script",
    // read from content/story/script.txt): its lines follow those of events.
    std::string script;
    float challengeSolvedCommentDelay = 4;
    Ref<GameObject> accessoiresApp;
    AudioClip* dingDongSound = nullptr;
    AudioClip* openBoxMusic = nullptr;
    AudioClip* crashMirrorMusic = nullptr;
    AudioClip* openBoxSound = nullptr;

    // ---- parsed at start, one entry per line of events (same index)
    std::vector<std::string> phases;
    std::vector<float> times;
    std::vector<std::string> types;  // "message", "answer", "phaseChange", "normal"
    std::vector<std::string> rawEvents;

    // ---- found at start (on the story's own object)
    Ref<AudioSource> audioSource;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    static void ChangePhase(const std::string& newPhase, bool overwrite);
    static void ChangePhase(const std::string& newPhase) { ChangePhase(newPhase, false); }
    void ChangePhaseNow(const std::string& newPhase) override { ChangePhase(newPhase, false); }
    // The script as written, for the translators' tools (also before Start parsed it).
    std::vector<std::string> storyLines() const override { return rawEvents.empty() ? events : rawEvents; }
    static bool IsProtected(const std::string& phaseName);

    static void SkipToNextMessage();
    bool IsThereAnotherMessageInPhase() const;
    static void SpecialMessage(const std::string& name);
    void SpecialMessageNow(const std::string& name) override { SpecialMessage(name); }
    // Fires one parsed line: its effective time, its kind and its body.
    void Event(float time, const std::string& type, const std::string& name);

    // Splits one line and appends it to the tables (step of the parse; public for the tools).
    struct Line {
        std::string phase, body, type;
        float time = 0;
    };
    static Line ParseLine(const std::string& line);
    // The script lines of a script file: blank lines and lines starting with "#"
    // left out, line ends and trailing blanks trimmed. A line that is no script
    // line is logged with file and line number (and kept: it never fires). A jump
    // or an answer to a phase that no line of the script has (and that no part of
    // the game sets) is an error with file and line number, and the line is left out.
    static std::vector<std::string> ReadScript(const std::string& text, const std::string& fileName);
    // The phases a parsed line starts: a jump's target, an answer's targets.
    static std::vector<std::string> PhaseTargets(const Line& line);
    // Appends the lines of the script resource to events; false (and an error
    // naming the resource) when it cannot be read.
    bool LoadScript(const std::string& resourceName);
    // The phases of the script in script order, then those without lines that
    // the game's parts set; KnowsPhase: whether the name is one of them.
    std::vector<std::string> PhaseNames() const override;
    bool KnowsPhase(const std::string& name) const override;

private:
    void Parse();
    void RunEvent(const std::string& name);
    void Play(AudioClip* clip, bool loop, float volume);
    void SetAccessoiresIconActive(bool active);
    bool parsed_ = false;
};
