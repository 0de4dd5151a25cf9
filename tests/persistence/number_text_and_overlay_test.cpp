/*
 * Checks two helpers: the conversion between floats and text, which must use a decimal point
 * whatever the locale, and the debug overlay, which shows written lines, a frame counter and a
 * touch marker. The locale test changes state of the whole process, so a guard object sets it and
 * puts it back. The overlay tests load a small scene, run a frame or write a line, and then read
 * text and colors back from the components.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "engine/core/log.hpp"
#include "frame/debugger.hpp"
#include "frame/feedback/blorp_sucks.hpp"
#include "persistence_fixture.hpp"

namespace {
// Switches the C and C++ locales to German number writing for one test.
class GermanNumbers {
public:
    // Systems spell the locale differently, so several names are tried. The C locale is switched
    // first, then the C++ one. If the second refuses a name the first took, the loop goes on, and
    // active_ is set once both have accepted the same name.
    GermanNumbers() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"}) {
            if (!std::setlocale(LC_ALL, name)) continue;
            try {
                oldGlobal_ = std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
                continue;
            }
            active_ = true;
            break;
        }
    }
    // The C locale is reset even when active_ is false, because setlocale may have succeeded for a
    // name that std::locale then refused. The C++ locale goes back only if it was replaced.
    ~GermanNumbers() {
        std::setlocale(LC_ALL, "C");
        if (active_) std::locale::global(oldGlobal_);
    }
    bool active() const { return active_; }

private:
    bool active_ = false;
    std::locale oldGlobal_;
};

class DebuggerTest : public PersistenceTest {};
}  // namespace

TEST(BlorpSucks, NumbersParseAndPrintWithAPointUnderAGermanLocale) {
    GermanNumbers german;
    if (!german.active()) GTEST_SKIP() << "no German locale on this machine (install locales, generate de_DE.UTF-8)";
    char buf[16];
    // Proves that the switch took effect. With a locale that still writes points, the checks below
    // would pass without testing anything.
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    ASSERT_STREQ(buf, "2,5") << "the locale does not write decimal commas";
    EXPECT_FLOAT_EQ(BlorpSucks::ToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(BlorpSucks::ToFloat("-0.75"), -0.75f);
    EXPECT_EQ(BlorpSucks::ToString(2.5f), "2.5");
    EXPECT_EQ(BlorpSucks::ToString(3), "3.0");
}

TEST(BlorpSucks, Formats) {
    // The whole text must be a number: "1.5x" and "2,5" give 0, not the 1.5 or 2 that a prefix
    // parse would return. Blanks around the number are allowed.
    struct Case {
        const char* text;
        float value;
    } parsed[] = {{"2.5", 2.5f}, {" 12 ", 12}, {"+3.25", 3.25f}, {"-1", -1}, {"1e3", 1000}, {".5", 0.5f},
                  {"2,5", 0}, {"abc", 0}, {"", 0}, {"1.5x", 0}};
    for (const Case& c : parsed) EXPECT_FLOAT_EQ(BlorpSucks::ToFloat(c.text), c.value) << c.text;
    // One decimal, rounded. -1.25 is exact in binary and so a true tie, which goes to the even
    // digit: "-1.2", not "-1.3".
    struct Out {
        float value;
        const char* text;
    } printed[] = {{2.5f, "2.5"}, {3, "3.0"}, {0, "0.0"}, {-1.25f, "-1.2"}, {1234.56f, "1234.6"}, {0.04f, "0.0"}};
    for (const Out& o : printed) EXPECT_EQ(BlorpSucks::ToString(o.value), o.text) << o.value;
}

TEST_F(DebuggerTest, WriteKeepsTheNewestThousandCharacters) {
    Debugger::Write("nobody listens");  // no overlay: nothing happens
    Load(R"({ "name": "t", "objects": [ { "name": "lines", "components": [ { "type": "TextView" } ] },
        { "name": "overlay", "components": [ { "type": "Debugger", "text": "/lines" } ] } ] })");
    auto lines = TextOf(world.Find("lines"));
    Debugger::Write("TOUCH BEGAN");
    EXPECT_EQ(lines->text, "\nTOUCH BEGAN");
    // These lines add 10 * 7 + 90 * 8 + 100 * 9 = 1690 characters to the 12 already there, so the
    // oldest 702 of 1702 must go for the text to end at exactly 1000.
    for (int i = 0; i < 200; ++i) Debugger::Write("line " + std::to_string(i));
    EXPECT_EQ(lines->text.size(), 1000u);
    EXPECT_EQ(lines->text.substr(lines->text.size() - 9), "\nline 199");
    // Characters, not bytes: an umlaut is never cut in half.
    std::string cut = Debugger::Appended("", std::string(5, 'a') + "\xC3\xA4" + "bc", 3);
    // Eight characters cut to the last three leave the umlaut, b and c, which are four bytes. A
    // cut by bytes would have started in the middle of the umlaut.
    EXPECT_EQ(cut, "\xC3\xA4" "bc");
    world.Destroy(world.Find("overlay"));
    Frame();
    Debugger::Write("after");  // the overlay is gone: nothing happens
    EXPECT_EQ(lines->text.substr(lines->text.size() - 9), "\nline 199");
}

TEST_F(DebuggerTest, TheCounterAndTheMarkerFollowTheFrame) {
    Load(R"({ "name": "t", "objects": [ { "name": "time", "components": [ { "type": "TextView" } ] },
        { "name": "frame", "components": [ { "type": "FakeFrame" } ] },
        { "name": "marker", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "overlay", "components": [ { "type": "Debugger", "timeText": "/time", "touchPos": "/marker" } ] } ] })");
    auto marker = SpriteOf(world.Find("marker"));
    auto time = TextOf(world.Find("time"));
    auto* frame = world.Find("frame")->GetComponent<FakeFrame>();
    frame->frameCounter = 42;
    // A reference into the fake, so each assignment below is what the overlay reads in the next
    // frame.
    std::string& phase = frame->touchPhase;
    Frame();
    EXPECT_EQ(time->text, "42");
    EXPECT_EQ(marker->color, (Color{1, 0, 0, 1}));
    phase = "moved";
    Frame();
    EXPECT_EQ(marker->color, (Color{0, 1, 0, 1}));
    phase = "began";
    Frame();
    EXPECT_FLOAT_EQ(marker->color.r, 1);
    EXPECT_FLOAT_EQ(marker->color.b, 0.016f);
    // Focus and pause reach the components directly, without a frame. The counter in the log lines
    // is the 42 set above.
    world.Broadcast([](Component* c) { c->OnApplicationFocus(false); });
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "FRAME", "debugggggggggg focus False / 42"));
    EXPECT_FLOAT_EQ(time->color.g, 0.92f);
    world.Broadcast([](Component* c) { c->OnApplicationPause(true); });
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "FRAME", "debugggggggggg pause 42"));
    EXPECT_EQ(time->color, (Color{0, 0, 1, 1}));
}

TEST_F(DebuggerTest, TheOverlayCanBeAddedToAnyScene) {
    Debugger* d = Debugger::CreateOverlay();
    ASSERT_NE(d, nullptr);
    // Write has no overlay argument and goes through this static, so it must point at the text of
    // the overlay just created.
    EXPECT_EQ(Debugger::sameFuckingText, d->text->GetComponentByTypeName("TextView"));
    Debugger::Write("EVENT: x");
    EXPECT_NE(TextOf(Debugger::sameFuckingText->gameObject())->text.find("EVENT: x"), std::string::npos);
}
