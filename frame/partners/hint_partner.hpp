#pragma once
// The hint system (the hint button's component): the frame presses it, the
// progress refreshes its button after a save and when hints are switched, and
// the translators' tools read its texts. It registers itself as this partner.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class HintPartner : public Component {
public:
    // Every text the hints can show, as the translators' tools go through them.
    struct KeyedText {
        std::string key, text;
    };
    struct Texts {
        std::vector<std::string> helpText, notSolvableText, doneText;
        std::vector<KeyedText> solutions, preSolutions, homeHints;
        std::string howToHelpText;  // the one-time tip about the button
    };

    virtual void Press() = 0;
    // HintSystem.UpdateButton(whilePlaying): animated while the game runs.
    virtual void UpdateButton(bool whilePlaying) = 0;
    virtual Texts hintTexts() const = 0;
};
