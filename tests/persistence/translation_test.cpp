/*
 * Pins down how German game texts are turned into English ones, from splitting the semicolon table
 * to lookup, placeholder filling, language choice, font sizes and the export tools. The table,
 * language and names are static fields of Translation, so a test sets them first and then calls
 * the function it checks. Scene tests put the system language or a table in place, Load a small
 * JSON scene whose Translation component acts on creation or some frames later, and read the
 * outcome from text views or statics. Expected log entries are checked too, because a missing
 * translation shows up there while the caller just gets German text back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence_fixture.hpp"

namespace {
// Device::systemLanguage is a process-wide static that several tests overwrite. Keeping the old
// value here and putting it back in TearDown stops one test's language from deciding the result of
// the next.
class TranslationTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        savedSystemLanguage = Device::systemLanguage;
    }
    void TearDown() override {
        Device::systemLanguage = savedSystemLanguage;
        PersistenceTest::TearDown();
    }
    std::string savedSystemLanguage;
};

// The single ellipsis character as its three UTF-8 bytes, which is a different string from three
// dots.
const char kEllipsis[] = "\xE2\x80\xA6";
}  // namespace

// In each group of four cells the third is German and the fourth English. Line ends do not
// separate cells, so the break after a row's last ";" becomes part of the next row's first cell,
// which is not kept. Quotes do not protect a semicolon: "Ja; nein" splits into two cells, and the
// quoted cell after it slides into the first column of the next row.
TEST(TranslationTable, LayoutQuirks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> de, en;
    } cases[] = {
        // Cells divided by four, a last partial group counting: the empty cell
        // after a file's last ";" makes one more, empty row, which matches no text.
        {"rows end with an empty fifth cell", "a;1;Hallo;Hello;\nb;2;Tschüss;Bye;",
         {"Hallo", "Tschüss", ""}, {"Hello", "Bye", ""}},
        {"quotes around a cell go, inner ones stay", "a;1;\"Ja; nein\";\"Say \"\"hi\"\"\";",
         {"\"Ja", ""}, {" nein\"", ""}},
        {"quoted cells lose both quotes", "a;1;\"Hallo, du\";\"Hello, you\";", {"Hallo, du", ""}, {"Hello, you", ""}},
        {"a lone quote is kept", "a;1;\";\"x;", {"\"", ""}, {"\"x", ""}},
        {"German line breaks go, English ones stay", "a;1;\"Zwei\r\nZeilen\";\"Two\nlines\";",
         {"ZweiZeilen", ""}, {"Two\nlines", ""}},
        {"an empty English cell", "a;1;Hallo;;", {"Hallo", ""}, {"", ""}},
        {"a last partial row counts", "a;1;Hallo;Hello;\nb;2;Nur Deutsch", {"Hallo", "Nur Deutsch"}, {"Hello", ""}},
        {"a trailing line end opens a last empty row", "a;1;Hallo;Hello;\n", {"Hallo", ""}, {"Hello", ""}},
    };
    // Comparing whole vectors also checks the number of rows, so a lost or extra empty row fails
    // here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TranslationTable t = ParseTranslationTable(c.text);
        EXPECT_EQ(t.de, c.de);
        EXPECT_EQ(t.en, c.en);
    }
    // A row without its fifth cell shifts everything after it.
    TranslationTable shifted = ParseTranslationTable("a;1;Hallo;Hello\nb;2;Tschüss;Bye;");
    // The cells run a, 1, Hallo, "Hello\nb", 2, Tschüss, Bye and an empty one. The second group
    // therefore starts at 2, and its third cell is Bye.
    EXPECT_EQ(shifted.de[1], "Bye");
}

TEST_F(TranslationTest, TranslateLooksUpTheGermanTextWithoutItsLineBreaks) {
    // "Leer" stands twice, first without English and then with it, while "Ohne" has only an empty
    // English cell. That separates skipping an empty match from finding nothing at all.
    Translation::SetTable(ParseTranslationTable(
        "a;1;Leer;;\nb;2;Leer;Empty;\nc;3;\"Zwei\nZeilen\";Two lines;\nd;4;Ohne;;"));
    Translation::language = "en";
    // Parsing stored the German key as "ZweiZeilen", so the looked-up text has to lose its "\r"
    // and "\n" as well before the two can match.
    EXPECT_EQ(Translation::Translate("Zwei\r\nZeilen"), "Two lines");
    EXPECT_EQ(Translation::Translate("ZweiZeilen"), "Two lines");
    // An empty English cell is logged and the search goes on.
    EXPECT_EQ(Translation::Translate("Leer"), "Empty");
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "be" of the next word would count as such.
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "TEXT", "\xC3\xBC" "bersetzung fehlt Leer"));
    EXPECT_EQ(Translation::Translate("Ohne"), "Ohne");
    // An unknown text comes back with its line break removed, while the log entry below still
    // shows it as it was passed in.
    EXPECT_EQ(Translation::Translate("Un\nbekannt"), "Unbekannt");
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "TEXT", "translation nicht gefunden: Un\nbekannt"));
    EXPECT_EQ(Translation::Translate(""), "");
    // In German every text stays as it is.
    Translation::language = "de";
    for (const char* s : {"Leer", "Zwei\nZeilen", "Unbekannt"}) EXPECT_EQ(Translation::Translate(s), s);
    // Without a table, nothing is changed either.
    Translation::language = "en";
    // The empty table ends the lookup before line breaks are stripped, unlike an unknown text with
    // a table present, which loses them.
    Translation::SetTable({});
    EXPECT_EQ(Translation::Translate("Zwei\nZeilen"), "Zwei\nZeilen");
}

TEST_F(TranslationTest, CheckFillsPlaceholdersAndSpacesEllipses) {
    Translation::deviceName = "Tablet";
    Progress::catName = "Gustav";
    const std::string e = kEllipsis;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Dein #device# und #name#!", "Dein Tablet und Gustav!"},
        {"Hallo...", "Hallo ..."},           // dots after a word: space, three dots
        {"Hallo ...", "Hallo " + e},         // spaced dots: one space, the ellipsis
        {"Hallo" + e, "Hallo " + e},         // the ellipsis character directly after the word
        {"Hallo " + e, "Hallo " + e},        // already spaced: stays
        {"Hallo  ...", "Hallo  " + e},       // two spaces in front stay two
        {"Hm... ja ...", "Hm ... ja " + e},
    };
    // Only dots that already have a space in front become the ellipsis character. "Hallo..."
    // merely gains the space and keeps its three dots, so a second Check of that result would
    // change it again, to the ellipsis.
    for (const Case& c : cases) EXPECT_EQ(Translation::Check(c.in), c.out) << c.in;
    // An empty cat name falls back to standardCatName, and two placeholders that touch are both
    // replaced.
    Progress::catName = "";
    Translation::standardCatName = "Pimzel";
    EXPECT_EQ(Translation::Check("#name##name#"), "PimzelPimzel");
}

TEST_F(TranslationTest, LanguageFollowsTheSystemUnlessOverridden) {
    struct Case {
        const char* system;
        const char* override;
        bool testingEnglish;
        const char* language;
        const char* catName;
    } cases[] = {
        {"de", "", false, "de", "Mimzel"}, {"de_AT", "", false, "de", "Mimzel"}, {"en", "", false, "en", "Pimzel"},
        {"fr", "", false, "en", "Pimzel"}, {"en", "de", false, "de", "Mimzel"}, {"de", "en", false, "en", "Pimzel"},
        {"de", "", true, "en", "Pimzel"},
    };
    // "de_AT" counts as German and "fr" ends up as English. A non-empty override beats the system
    // language, and testingEnglish turns a German system to English.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " / " + c.override);
        world.Clear();
        // The reset has to come before the assignments below, and these before Load, since the
        // component picks the language while it is being created.
        Statics::ResetAll();
        Device::systemLanguage = c.system;
        Translation::languageOverride = c.override;
        FrameSwitches::testingEnglish = c.testingEnglish;
        Load(R"({ "name": "t", "objects": [ { "name": "frame", "components": [ { "type": "Translation", "isIntro": true } ] } ] })");
        EXPECT_EQ(Translation::language, c.language);
        EXPECT_EQ(Translation::standardCatName, c.catName);
        EXPECT_TRUE(Translation::translationLinesDE.empty());  // the title's copy loads no table
        EXPECT_EQ(Translation::fuckYouChar1, '\n');
        EXPECT_EQ(Translation::fuckYouChar2, '\r');
    }
}

TEST_F(TranslationTest, AtCreationTheTableLoadsAndSceneTextsAreTranslatedButNotBits) {
    Device::systemLanguage = "en";
    Load(R"({ "name": "t", "objects": [
        { "name": "frame", "components": [ { "type": "Translation" } ] },
        { "name": "label", "active": false, "components": [ { "type": "TextView", "text": "Hallo?" } ] },
        { "name": "bit", "components": [ { "type": "TextView", "text": "Hallo?" },
                                         { "type": "TranslationBit", "textToTranslate": "Okay, einen Moment …" } ] },
        { "name": "bit2", "components": [ { "type": "TextView", "text": "Hallo?" }, { "type": "TranslationBit" } ] } ] })");
    // Without isIntro the component loads the real table. The expected English further down comes
    // from it, so editing those rows there can break this test.
    EXPECT_FALSE(Translation::translationLinesDE.empty());
    auto text = [&](const char* n) { return TextOf(world.Find(n, true))->text; };
    EXPECT_EQ(text("label"), "Hello?");
    // This object's view says "Hallo?", but the bit's own textToTranslate wins. A bit without one,
    // as on bit2, leaves the view's translated text in place.
    EXPECT_EQ(text("bit"), "Okay, just a moment …");
    EXPECT_EQ(text("bit2"), "Hello?");
}

TEST_F(TranslationTest, TextSizeSetsFontSizesAndThePdfHint) {
    world.CreateObject("test frame")->AddComponent<FakeFrame>()->iPadOne = 1;
    Device::systemLanguage = "de";
    std::string texts;
    for (const char* n : {"bubble", "absender", "cats", "appName", "catName", "catColor", "acc", "intro"})
        texts += std::string(R"(, { "name": ")") + n + R"(", "components": [ { "type": "TextView", "text": "x" } ] })";
    // The collected texts each begin with a comma, so they continue the objects array right after
    // the frame object.
    Load(R"({ "name": "t", "objects": [ { "name": "frame", "components": [ { "type": "Translation",
        "bubbleText": "/bubble", "bubbleAbsenderText": "/absender", "catsAppText": "/cats", "appNameText": "/appName",
        "catNameText": "/catName", "catColorText": "/catColor", "accessoiresText": "/acc", "purrapediaIntroText": "/intro" } ] })" +
         texts + "] }");
    // Set after Load but before the frames run, which is early enough because MakeTextBig waits
    // before it reads the size.
    Progress::textSize = 1.2f;
    for (int i = 0; i < 5; ++i) Frame();  // MakeTextBig and GetDeviceName wait 0.05 s
    EXPECT_EQ(Translation::deviceName, "Tablet");
    EXPECT_EQ(Translation::Check("Dein #device#"), "Dein Tablet");
    auto size = [&](const char* n) { return TextOf(world.Find(n))->fontSize; };
    // 60 * 1.2 = 72, the 60 being the size that appears again below at factor 1.
    EXPECT_EQ(size("bubble"), 72);
    EXPECT_EQ(size("cats"), 72);
    EXPECT_EQ(size("absender"), 55);  // 46 * 1.2 = 55.2, cut toward zero
    EXPECT_EQ(size("appName"), 124);
    EXPECT_EQ(size("catName"), 58);
    EXPECT_EQ(size("intro"), 56);
    auto intro = TextOf(world.Find("intro"));
    EXPECT_EQ(intro->text, Translation::kPdfHint);  // German: untranslated
    // A saved size of 0 counts as 1; no hint then.
    Progress::textSize = 0;
    // Overwriting the hint first makes sure that one written again by the call below would be
    // noticed.
    intro->text = "x";
    world.Find("frame")->GetComponent<Translation>()->MakeTextBig();
    EXPECT_EQ(size("bubble"), 60);
    EXPECT_EQ(intro->text, "x");
}

TEST_F(TranslationTest, DeviceNames) {
    struct Case {
        const char* language;
        float iPadOne;
        const char* name;
    } cases[] = {{"de", 0, "Handy"}, {"de", 1, "Tablet"}, {"en", 0, "phone"}, {"en", 1, "tablet"}};
    // Belongs to no scene object. GetDeviceName is called directly, without the wait, and its
    // result lands in a static field.
    Translation t;
    FakeFrame* frame = world.CreateObject("test frame")->AddComponent<FakeFrame>();
    for (const Case& c : cases) {
        Translation::language = c.language;
        frame->iPadOne = c.iPadOne;
        t.GetDeviceName();
        EXPECT_EQ(Translation::deviceName, c.name);
    }
}

TEST_F(TranslationTest, ExportAndTestAllTranslationsGoThroughEveryText) {
    // Survives the Load below because a component with isIntro does not load a table of its own.
    Translation::SetTable(ParseTranslationTable("a;1;Hallo?;Hello?;\nb;2;Kein Englisch;;\n"));
    // The tools run on a loaded scene that never ran a frame; the story and the
    // hints registered themselves as the scene woke.
    Load(R"({ "name": "t", "objects": [ { "name": "frame", "components": [
        { "type": "Translation", "isIntro": true, "loadDetailsMyselfBecauseBlorpIsNotCapableOf": ["/detail"] } ] },
      { "name": "story", "components": [ { "type": "FakeStory",
        "lines": ["boxBig, 3: [Hallo?]", "boxBigPhoneWho, 7: >boxBigPhone2", "x, 1: [Neu hier]"] } ] },
      { "name": "hints", "components": [ { "type": "FakeHints" } ] },
      { "name": "detail", "children": [ { "name": "lamp", "active": false, "components": [
        { "type": "ThingScript", "messages0": ["Hallo?"], "messages2": ["Das Licht ist aus.", "Immer noch."] } ] } ] } ] })");
    HintPartner::Texts& hints = world.Find("hints")->GetComponent<FakeHints>()->texts;
    hints.helpText = {"Hallo?"};
    hints.solutions = {{"tv", "Kein Englisch"}};
    auto* t = world.Find("frame")->GetComponent<Translation>();
    std::vector<std::string> gaps = t->TestAllTranslations();
    // The order is story, then tapped objects, then hints. "Hallo?" occurs in all three but has
    // English, so it is no gap, whereas "Kein Englisch" is in the table with an empty cell and
    // counts as one. The story line without brackets holds no text to translate.
    EXPECT_EQ(gaps, (std::vector<std::string>{"Neu hier", "Das Licht ist aus.", "Immer noch.", "Kein Englisch"}));
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "TEXT", "translation nicht gefunden: Neu hier"));

    std::string path = Storage::DataPath() + "/texts.csv";
    ASSERT_TRUE(t->ExportText(path));
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    std::string csv = all.str();
    // rfind with position 0 can match only at the start, so this tests that the file begins with
    // the header.
    EXPECT_EQ(csv.rfind("Objekt, Status / Zeit (Hinweis #), Deutsch, Englisch,", 0), 0u);
    // For "lamp, 2 (1)" the 2 comes from messages2 and the 1 is the zero-based place of "Immer
    // noch." in that list.
    for (const char* line : {"\nSTORY\n \nboxBig, 3,\"Hallo?\"\nx, 1,\"Neu hier\"\n \n \n \n \nOBJEKTE BEI TAP\n \n",
                             "lamp, 0 (0),\"Hallo?\"\n", "lamp, 2 (1),\"Immer noch.\"\n", "\nL\xC3\x96SUNGEN\n",
                             "helpText,,\"Hallo?\"\n", "tv,,\"Kein Englisch\"\n"})
        EXPECT_NE(csv.find(line), std::string::npos) << line;
    EXPECT_EQ(csv.find("boxBigPhoneWho"), std::string::npos);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "TEXT", "text exported"));
}

// --export-texts exits with the tools' count: an export that could not be
// written must count, or a script would take the missing file for a success.
TEST_F(TranslationTest, AnExportThatCannotBeWrittenFailsTheTools) {
    Translation::SetTable(ParseTranslationTable("a;1;Hallo?;Hello?;\n"));
    Log::StartCapture();
    // The first path lies in a folder that does not exist, the second is itself a directory, so
    // neither can be opened as a file for writing.
    std::vector<std::string> unwritable = {Storage::DataPath() + "/no such folder/texts.csv", Storage::DataPath()};
    // The device exists only on some systems, hence the probe. Opening it works and writing fails,
    // often not until buffered data is flushed, so a check of the open alone would miss it.
    if (std::ifstream("/dev/full")) unwritable.push_back("/dev/full");  // opens, then the disk is full
    for (const std::string& path : unwritable) {
        EXPECT_GT(Translation::RunDeveloperTools(path, false), 0) << path;
        EXPECT_TRUE(Log::Has(Log::Level::Error, "TEXT", "could not write " + path)) << path;
    }
    // The same call with a writable path gives 0, which shows that the counts above come from the
    // failed write and not from a translation gap.
    EXPECT_EQ(Translation::RunDeveloperTools(Storage::DataPath() + "/texts.csv", false), 0);
}
