#pragma once
// Every German text the game shows, gathered from where it is written: the
// messages of touchable things, the scene's text elements, the story script and
// the hint tables. The translators' tools and the content check read them here.
#include <string>
#include <vector>

class GameObject;

struct ThingMessage {
    std::string thing;  // the thing's object name
    int list = 0;       // messages0..messages3
    int index = 0;
    std::string text;
};

namespace GameTexts {
// The messages of every touchable thing under root (inactive ones included).
std::vector<ThingMessage> ThingMessagesUnder(GameObject* root);
// The texts of every text element under root that has no TranslationBit, and the
// texts to translate of the TranslationBits (inactive ones included); empty ones skipped.
std::vector<std::string> ShownTextsUnder(GameObject* root);
// The bracketed text of a story line "phase, time: [text]"; empty when it has none.
std::string StoryLineText(const std::string& line);
}  // namespace GameTexts
