#pragma once
// The hint button in the top right corner. Its look tells whether the puzzle of
// the open close-up is still unsolved or already solved; a press makes Mirel
// answer in the chat: at home with a suggestion of what to do next, in a
// close-up with an offer to look the solution up (the light-bulb answer starts
// "giveHint", and about twelve story seconds later the solution arrives), or
// with the news that the puzzle cannot be solved yet or is solved already.
// With hints switched off the button stays hidden, but the home suggestion is
// still worked out. It registers itself as the HintPartner.
#include <string>
#include <vector>

#include "frame/partners/hint_partner.hpp"

class Nurse;
class SpriteRenderer;
struct Sprite;

// One entry of a keyed text table: a close-up's or an article's name and its text.
struct HintText {
    std::string key, text;
    void fields(FieldVisitor& f);
};

class HintSystem : public HintPartner {
public:
    // ---- set in the scene
    Sprite* unsolvedSprite = nullptr;
    Sprite* solvedSprite = nullptr;
    std::string howToHelpText =
        "Ach ja! Wenn du mal nicht weiter wei\xC3\x9Ft: Oben rechts gibt es einen Hilfe-Knopf.\n"
        "Vielleicht kann ich dir dann bei der L\xC3\xB6sung helfen.";
    std::vector<std::string> helpText, notSolvableText, doneText;
    std::vector<HintText> preSolutions, solutions, homeHints;
    // Solutions for a game played with a mouse (no touch screen), where a puzzle asks
    // the device for something a desktop does not do: its key's entry replaces the one
    // of `solutions` there.
    std::vector<HintText> mouseSolutions;

    // ---- taken at start
    Ref<SpriteRenderer> sr;
    Ref<Nurse> nurse;

    // ---- working state
    std::string hintString;
    std::string currentHomeHintText;
    bool giveHintHint = false;
    bool wasTyping = false;
    bool hasAsked = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;  // registers the partner
    void Start() override;
    void Update() override;

    void UpdateButton(bool whilePlaying) override;
    void UpdateButton() { UpdateButton(false); }
    void Press() override;
    void GiveHintHint();
    Texts hintTexts() const override;

    // How saved progress judges a close-up: whether its puzzle can be solved yet,
    // and whether it is solved. Views the game does not judge are solvable and unsolved.
    struct Readiness {
        bool solvable = true, solved = false;
    };
    static Readiness ReadinessOf(const std::string& viewName);
    // The names of the close-ups the readiness table judges, in its order.
    static std::vector<std::string> JudgedViews();

    // The button as --print-state reports it.
    bool shown() const;
    bool showsSolvedLook() const;

private:
    void TakeParts();
    std::string OpenViewName() const;
    void SendToChat(const std::string& text) const;
};
