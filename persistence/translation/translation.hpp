#pragma once
// German and English. The game's texts are written in German; in English each
// is looked up in the table "translation_1.1". The component decides the
// language at creation (before any other component translates), translates the
// scene's text elements, sets the font sizes from the saved text size and names
// the device. It sits on the frame controller's object; the title scene has a
// copy with isIntro set, which loads no table.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "persistence/translation/translation_table.hpp"

class Translation : public Component {
public:
    bool isIntro = false;
    // Objects with the text elements whose font size follows the text size.
    Ref<GameObject> bubbleText;
    Ref<GameObject> bubbleAbsenderText;
    Ref<GameObject> catsAppText;
    Ref<GameObject> appNameText;
    Ref<GameObject> catNameText;
    Ref<GameObject> catColorText;
    Ref<GameObject> accessoiresText;
    Ref<GameObject> purrapediaIntroText;
    // Detail templates whose thing messages the translators' tools include.
    std::vector<Ref<GameObject>> loadDetailsMyselfBecauseBlorpIsNotCapableOf;

    static inline std::string language = "en";
    static inline std::string standardCatName = "Pimzel";
    static inline std::string deviceName;
    static inline std::vector<std::string> translationLinesDE, translationLinesEN;
    static inline char fuckYouChar1 = 0, fuckYouChar2 = 0;
    // --lang: the language to use whatever the system says; empty = the system's.
    // A setting of the run, so a scene load keeps it.
    static inline std::string languageOverride;

    static constexpr const char* kTableName = "translation_1.1";
    static constexpr const char* kExportFile = "mimzel_texts_v2.csv";
    static constexpr const char* kPdfHint = "Hinweis: Lade die Artikel als PDF herunter, um sie größer zu sehen.";

    void fields(FieldVisitor& f) override;
    void Awake() override;

    // The English text for the German s (s itself in German).
    static std::string Translate(const std::string& s);
    // Fills in "#device#" and "#name#" (the name shown as typed, never as markup) and
    // spaces the ellipses.
    static std::string Check(const std::string& s);
    void MakeTextBig();
    void GetDeviceName();

    // Reads the table resource into the statics; false when it is missing.
    static bool LoadTable();
    static void SetTable(TranslationTable table);

    // Translators' tools. ExportText writes every text of the game as a table;
    // TestAllTranslations looks every text up (in either language) and returns
    // the ones that have no English, each also logged as Translate logs it.
    bool ExportText(const std::string& path = kExportFile) const;
    std::vector<std::string> TestAllTranslations() const;
    // For the command line: runs the tools on the scene's Translation (or on the
    // table alone when the scene has none) and prints the gaps; returns their count,
    // plus one when the export could not be written.
    static int RunDeveloperTools(const std::string& exportPath, bool checkTranslations);

private:
    // The table's English for s, or none; logs the rows that lack English.
    static std::optional<std::string> Lookup(const std::string& withoutBreaks);
};
