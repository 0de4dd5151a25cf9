#pragma once
// The way into the end porch that does not come through the final mirror: a game
// closed while the end porch was open starts there again, with the cat decided
// as before, and a start in one of the end porch's story phases (--phase
// end_alive, end_dead, end_share, ...) opens it to look at directly. Its own
// thing names the end porch, so the final mirror can open it through the same
// thing. The decision of an end porch still open is kept in the data folder as
// "ending.json" ({"at": "porch", "decision": "alive"} or "dead"; older games wrote
// the decision alone) until the iris has closed over the end text. From the
// smashed mirror on, before the cat is decided, it says {"at": "decide"} with the
// mask's place and the iris, and a start opens the ending again at the decision.
#include <optional>
#include <string>

#include "engine/core/objects/component.hpp"

class ThingScript;

class EndPorchResume : public Component {
public:
    // ---- set in the scene
    Ref<ThingScript> toEndThing;  // opens "end porch"
    Ref<GameObject> endObject;    // the final mirror, opened again at the decision

    // ---- state
    bool checked = false;
    bool resumed = false;

    void fields(FieldVisitor& f) override;
    void Update() override;

    static constexpr const char* kFile = "ending.json";
    // Where a game closed in the ending stands; None when there is no file, or it is
    // unreadable (logged and moved aside as "ending.json.broken-N"), or the save has
    // no hammer bought (a new game).
    enum class Kept { None, Decide, Alive, Dead };
    static Kept KeptEnding();
    // The ending stands at the decision: the mirror smashed, the cat not yet decided, its
    // mask at local x maskX, the iris at scale iris ({"at": "decide", "mask": x, "iris": s}).
    static void KeepDeciding(float maskX, float iris = 1);
    // The mask's place kept with the decision (0, the middle, when the file has none fit).
    static float KeptMask();
    // How far the iris had closed (1, open, when the file has none fit).
    static float KeptIris();
    // The same read from the file's text (read up to DataLimits::kEndingBytes, and
    // with the nesting limit every reader of outside JSON keeps).
    static Kept KeptIn(const std::string& text);
    static float MaskIn(const std::string& text);
    static float IrisIn(const std::string& text);
    // The decision kept for an end porch still open; none when there is no file,
    // or it is unreadable (logged), or the save has no hammer bought (a new game).
    static std::optional<bool> KeptDecision();
    static void KeepDecision(bool alive);
    static void ForgetDecision();
    // Whether the story phase belongs to the end porch.
    static bool IsEndPorchPhase(const std::string& phase);

private:
    void ResumeTheDecision();
};
