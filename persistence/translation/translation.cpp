/*
 * Picks German or English when the component wakes, loads the table and replaces the scene's
 * German texts with their English rows. Texts set later go through Translate for the language and
 * Check for the placeholders, both static and working on the shared language, table and device
 * name. SetTable is where the table and its row index change together. Font sizes and the device
 * name follow a moment after waking, so until then Check fills in an empty device name.
 */
#include "persistence/translation/translation.hpp"

#include <cstdio>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/text/rich_text.hpp"
#include "frame/partners/frame_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/text_element.hpp"
#include "persistence/translation/translation_bit.hpp"

REGISTER_COMPONENT(Translation, ExecutionOrder::Translation);

namespace {
// German text -> its rows, in table order: the game translates every scene text
// at start, and a scan of the whole table per text would add up.
std::unordered_map<std::string, std::vector<int>>& Rows() {
    // A local static is built on first use, so a reset or table load may call this at any time,
    // whatever the initialization order.
    static std::unordered_map<std::string, std::vector<int>> rows;
    return rows;
}

// Inserted text is never searched again, so the replacement may contain the searched text, as when
// an ellipsis gains a space. The searched text must not be empty, or the loop would hit the same
// place forever.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    std::string r;
    r.reserve(s.size() + 8);
    size_t at = 0;
    while (true) {
        size_t hit = s.find(from, at);
        if (hit == std::string::npos) break;
        r.append(s, at, hit - at);
        r += to;
        at = hit + from.size();
    }
    r.append(s, at, std::string::npos);
    s = std::move(r);
}

// Only the first two letters count, in either case, so "de", "DE" and "de-AT" are all German.
bool SystemLanguageIsGerman() {
    const std::string& l = Device::systemLanguage;
    return l.size() >= 2 && (l[0] == 'd' || l[0] == 'D') && (l[1] == 'e' || l[1] == 'E');
}

const std::string kEllipsis = "\xE2\x80\xA6";  // …
}  // namespace

STATIC_RESET(Translation) {
    Translation::language = "en";
    Translation::standardCatName = "Pimzel";
    Translation::deviceName.clear();
    Translation::SetTable({});
}

void Translation::fields(FieldVisitor& f) {
    f("isIntro", isIntro);
    f("bubbleText", bubbleText);
    f("bubbleAbsenderText", bubbleAbsenderText);
    f("catsAppText", catsAppText);
    f("appNameText", appNameText);
    f("catNameText", catNameText);
    f("catColorText", catColorText);
    f("accessoiresText", accessoiresText);
    f("purrapediaIntroText", purrapediaIntroText);
    f("loadDetailsMyselfBecauseBlorpIsNotCapableOf", loadDetailsMyselfBecauseBlorpIsNotCapableOf);
}

void Translation::Awake() {
    const bool testingEnglish = FrameSwitches::testingEnglish;
    // An override other than "de" means English, and the testingEnglish switch beats even a German
    // override.
    bool german = languageOverride.empty() ? SystemLanguageIsGerman() : languageOverride == "de";
    if (german && !testingEnglish) {
        language = "de";
        standardCatName = "Mimzel";
    } else {
        language = "en";
        standardCatName = "Pimzel";
    }
    fuckYouChar1 = char(10);
    fuckYouChar2 = char(13);
    Log::Info("TEXT", "language " + Device::systemLanguage + " / " + language);
    if (!isIntro) {
        // The table has to be in place before the loop, since Translate reads it for each text.
        LoadTable();
        for (Component* text : TextElement::All())
            if (!text->gameObject()->GetComponent<TranslationBit>())
                TextElement::SetText(text, Translate(TextElement::GetText(text)));
    }
    Invoke("MakeTextBig", 0.05f, [this] { MakeTextBig(); });
    Invoke("GetDeviceName", 0.05f, [this] { GetDeviceName(); });
}

bool Translation::LoadTable() {
    std::optional<std::string> text = Resources::ReadText(kTableName, {".txt", ".csv", ""});
    if (!text) {
        Resources::ReportMissing("text", kTableName);
        SetTable({});
        return false;
    }
    SetTable(ParseTranslationTable(*text));
    return true;
}

// Rows go in ascending, so for a German text listed twice Lookup tries the earlier row first.
void Translation::SetTable(TranslationTable table) {
    translationLinesDE = std::move(table.de);
    translationLinesEN = std::move(table.en);
    Rows().clear();
    for (int i = 0; i < int(translationLinesDE.size()); ++i) Rows()[translationLinesDE[i]].push_back(i);
}

std::optional<std::string> Translation::Lookup(const std::string& s) {
    auto it = Rows().find(s);
    if (it == Rows().end()) return std::nullopt;
    for (int row : it->second) {
        // The text lists are public and can change without SetTable; this keeps an outdated index
        // entry from reading past the end or returning another text's English.
        if (row >= int(translationLinesEN.size()) || translationLinesDE[row] != s) continue;
        if (!translationLinesEN[row].empty()) return translationLinesEN[row];
        // A row without English is logged and the next row with the same German is tried, so a
        // later duplicate can still supply the text.
        Log::Warn("TEXT", "\xC3\xBC" "bersetzung fehlt " + s);
    }
    return std::nullopt;
}

std::string Translation::Translate(const std::string& s) {
    if (language == "de" || s.empty()) return s;
    // German cells are stored without line breaks, so the key must lose its own to match.
    std::string plain = WithoutLineBreaks(s);
    if (std::optional<std::string> en = Lookup(plain)) return *en;
    Log::Warn("TEXT", "translation nicht gefunden: " + s);
    // With no table loaded the text comes back untouched; with a table but no match it comes back
    // without its line breaks.
    return translationLinesDE.empty() ? s : plain;
}

std::string Translation::Check(const std::string& s) {
    std::string r = s;
    ReplaceAll(r, "#device#", deviceName);
    ReplaceAll(r, "#name#", ShownAsTyped(Progress::GetCatName()));  // typed, never markup
    ReplaceAll(r, "...", " ...");
    ReplaceAll(r, "  ...", " " + kEllipsis);
    // This step and the next leave one space before the ellipsis character, whether the text had
    // none or one.
    ReplaceAll(r, kEllipsis, " " + kEllipsis);
    ReplaceAll(r, "  " + kEllipsis, " " + kEllipsis);
    return r;
}

// A saved size of 0 counts as 1. At 1.5 the bubble text gets 90, the app name 110 + 35 = 145 and
// the cat name 52 + 15 = 67, so the larger labels grow more slowly than in proportion.
void Translation::MakeTextBig() {
    float a = Progress::textSize == 0 ? 1.0f : Progress::textSize;
    // Each text the scene names follows the size; one it leaves out is skipped.
    auto set = [](GameObject* o, float size) {
        if (Component* t = TextElement::Of(o)) TextElement::SetFontSize(t, int(size));
    };
    set(bubbleText, 60 * a);
    set(catsAppText, 60 * a);
    set(bubbleAbsenderText, 46 * a);
    set(appNameText, 110 + 70 * (a - 1));
    set(catNameText, 52 + 30 * (a - 1));
    set(catColorText, 52 + 30 * (a - 1));
    set(accessoiresText, 52 + 30 * (a - 1));
    set(purrapediaIntroText, 52 + 20 * (a - 1));
    if (a > 1.1f)
        if (Component* t = TextElement::Of(purrapediaIntroText)) TextElement::SetText(t, Translate(kPdfHint));
}

// Without a frame partner the value stays 0 and the device counts as a phone.
void Translation::GetDeviceName() {
    auto* frame = Partners::Get<FramePartner>();
    float iPadOne = frame ? frame->IPadOne() : 0.0f;
    if (language == "de") deviceName = iPadOne <= 0 ? "Handy" : "Tablet";
    else deviceName = iPadOne <= 0 ? "phone" : "tablet";
    char number[32];
    std::snprintf(number, sizeof number, "%g", double(iPadOne));
    Log::Debug("TEXT", "deviceName: " + deviceName + " / " + number);
}
