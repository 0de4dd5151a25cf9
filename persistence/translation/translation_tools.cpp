// The translators' tools of Translation: the text export and the test of every text.
#include <cstdio>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "frame/partners/hint_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "persistence/translation/game_texts.hpp"
#include "persistence/translation/translation.hpp"

namespace {
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

void Replace(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// The tools run on a loaded scene that never ran a frame: the story and the
// hint system registered themselves when the scene woke; without them, nothing.
std::vector<std::string> StoryLines() {
    auto* story = Partners::Get<StoryPartner>();
    return story ? story->storyLines() : std::vector<std::string>{};
}
HintPartner::Texts Hints() {
    auto* hints = Partners::Get<HintPartner>();
    return hints ? hints->hintTexts() : HintPartner::Texts{};
}
}  // namespace

bool Translation::ExportText(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("TEXT", "could not write " + path);
        return false;
    }
    auto line = [&](const std::string& s) { out << s << '\n'; };
    auto gap = [&](const char* title) {
        for (int i = 0; i < 4; ++i) line(" ");
        line(title);
        line(" ");
    };
    line("Objekt, Status / Zeit (Hinweis #), Deutsch, Englisch, diese Zeile gibt es nur weil Blorp schei\xC3\x9F" "e ist");
    line("STORY");
    line(" ");
    for (std::string s : StoryLines()) {
        if (s.find('[') == std::string::npos) continue;
        Replace(s, ": ", ",");
        Replace(s, "[", "\"");
        Replace(s, "]", "\"");
        line(s);
    }
    gap("OBJEKTE BEI TAP");
    for (GameObject* detail : loadDetailsMyselfBecauseBlorpIsNotCapableOf)
        for (const ThingMessage& m : GameTexts::ThingMessagesUnder(detail))
            line(m.thing + ", " + std::to_string(m.list) + " (" + std::to_string(m.index) + ")," + Quoted(m.text));
    gap("L\xC3\x96SUNGEN");
    HintPartner::Texts hints = Hints();
    for (auto& t : hints.helpText) line("helpText,," + Quoted(t));
    for (auto& t : hints.notSolvableText) line("notSolvableText,," + Quoted(t));
    for (auto& t : hints.doneText) line("doneText,," + Quoted(t));
    for (auto* table : {&hints.solutions, &hints.preSolutions, &hints.homeHints}) {
        line(" ");
        for (auto& [key, text] : *table) line(key + ",," + Quoted(text));
    }
    out.close();  // a full disk shows only once the last bytes go out
    if (!out) {
        Log::Error("TEXT", "could not write " + path);
        return false;
    }
    Log::Info("TEXT", "text exported");
    return true;
}

std::vector<std::string> Translation::TestAllTranslations() const {
    std::vector<std::string> texts;
    for (const std::string& s : StoryLines())
        if (s.find('[') != std::string::npos) texts.push_back(GameTexts::StoryLineText(s));
    for (GameObject* detail : loadDetailsMyselfBecauseBlorpIsNotCapableOf)
        for (const ThingMessage& m : GameTexts::ThingMessagesUnder(detail)) texts.push_back(m.text);
    HintPartner::Texts hints = Hints();
    for (auto* list : {&hints.helpText, &hints.notSolvableText, &hints.doneText})
        texts.insert(texts.end(), list->begin(), list->end());
    for (auto* table : {&hints.solutions, &hints.preSolutions, &hints.homeHints})
        for (auto& entry : *table) texts.push_back(entry.text);
    if (!hints.howToHelpText.empty()) texts.push_back(hints.howToHelpText);

    // Looked up whatever the language, so the check also works on a German machine.
    std::vector<std::string> gaps;
    for (const std::string& s : texts) {
        if (s.empty()) continue;
        std::string plain = WithoutLineBreaks(s);
        if (Lookup(plain)) continue;
        Log::Warn("TEXT", "translation nicht gefunden: " + s);
        gaps.push_back(plain);
    }
    return gaps;
}

int Translation::RunDeveloperTools(const std::string& exportPath, bool checkTranslations) {
    Translation* t = World::exists() ? World::current().FindObjectOfType<Translation>(true) : nullptr;
    Translation standIn;  // the table alone, for a scene without the component
    if (!t) {
        LoadTable();
        t = &standIn;
    } else if (translationLinesDE.empty()) {
        LoadTable();
    }
    // An export that did not happen must fail the command that asked for it.
    int failures = !exportPath.empty() && !t->ExportText(exportPath) ? 1 : 0;
    if (!checkTranslations) return failures;
    std::vector<std::string> gaps = t->TestAllTranslations();
    for (const std::string& g : gaps) std::printf("missing English: %s\n", g.c_str());
    std::printf("%zu texts without English\n", gaps.size());
    return failures + int(gaps.size());
}
