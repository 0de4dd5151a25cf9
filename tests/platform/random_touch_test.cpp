// The soak run's input: a seeded storm the input-script reader takes, ending in
// back presses with time between them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/input/input_script.hpp"
#include "engine/platform/input/random_touch.hpp"
#include "engine/platform/options.hpp"

// The script is compared as text, so equal seed and length must give it character for character;
// that is what lets a run be repeated from its two numbers.
TEST(RandomTouch, TheSameSeedGivesTheSameScriptAnotherSeedAnother) {
    EXPECT_EQ(RandomTouch::Script(2000, 7), RandomTouch::Script(2000, 7));
    EXPECT_NE(RandomTouch::Script(2000, 7), RandomTouch::Script(2000, 8));
}

// Parses the generated text with the real script reader, then checks it in two passes: first the
// order and the closing state at three run lengths, then the variety of one long run.
TEST(RandomTouch, EveryKindOfEventInsideTheRunThenOnlyBackPresses) {
    // A run of one frame has hardly any room for the storm, yet must still end in the full tail.
    for (int frames : {1, 30, 5000}) {
        SCOPED_TRACE(frames);
        InputScript s = InputScript::Parse(RandomTouch::Script(frames, 3), "random touch");
        ASSERT_FALSE(s.events().empty());
        EXPECT_LE(s.lastFrame(), RandomTouch::TotalFrames(frames) - 120) << "time to settle after the last press";
        // The tail: twelve Escape presses, the first after every finger and key is up
        // and the focus is back.
        const auto& ev = s.events();
        // Must stop the test here: with fewer than twelve events the unsigned subtraction below
        // would wrap round to a huge index.
        ASSERT_GE(ev.size(), 12u);
        size_t tail = ev.size() - 12;
        for (size_t i = tail; i < ev.size(); ++i) {
            EXPECT_EQ(ev[i].kind, InputEvent::Key);
            EXPECT_EQ(ev[i].key, "Escape");
            // The first press has no earlier one in the tail to keep its distance from. Twelve
            // presses at least 30 frames apart span 330 frames or more.
            if (i > tail) {
                EXPECT_GE(ev[i].frame - ev[i - 1].frame, 30);
            }
        }
        EXPECT_GT(ev[tail].frame, frames);
        // Replays everything before the tail to find what is still down, held or unfocused when
        // the first Escape comes.
        std::set<int> fingersDown;
        std::set<std::string> keysHeld;
        bool focused = true;
        for (size_t i = 0; i < tail; ++i) {
            const InputEvent& e = ev[i];
            if (e.kind == InputEvent::Down) fingersDown.insert(e.finger);
            else if (e.kind == InputEvent::Up) fingersDown.erase(e.finger);
            else if (e.kind == InputEvent::Hold) keysHeld.insert(e.key);
            else if (e.kind == InputEvent::Release) keysHeld.erase(e.key);
            else if (e.kind == InputEvent::Focus) focused = e.value.x != 0;
            // Leans on the order of the enum: each kind numbered up to Up is checked as a
            // position, given as a fraction from 0 to 1 on both axes.
            if (e.kind <= InputEvent::Up) {
                EXPECT_GE(e.value.x, 0.0f);
                EXPECT_LE(e.value.x, 1.0f);
                EXPECT_GE(e.value.y, 0.0f);
                EXPECT_LE(e.value.y, 1.0f);
            } else if (e.kind == InputEvent::Tilt) {
                EXPECT_NEAR(e.value.magnitude(), 1.0f, 0.01f) << "a tilt is gravity, 1 g";
            }
        }
        EXPECT_TRUE(fingersDown.empty()) << "no finger stays down into the tail";
        EXPECT_TRUE(keysHeld.empty()) << "no key stays held into the tail";
        EXPECT_TRUE(focused) << "the focus is back before the tail";
    }
    // Every kind of input the game reads: further fingers, tilts, the keys it
    // knows held, the focus lost.
    InputScript big = InputScript::Parse(RandomTouch::Script(5000, 3), "random touch");
    // Indexed by kind, so Focus has to stay the highest value of the enum; a kind after it would
    // be counted past the end of the array.
    int kinds[InputEvent::Focus + 1] = {};
    std::set<int> fingers;
    std::set<std::string> held;
    bool burst = false, focusLost = false;
    for (size_t i = 0; i < big.events().size(); ++i) {
        const InputEvent& e = big.events()[i];
        ++kinds[e.kind];
        if (e.kind == InputEvent::Down) fingers.insert(e.finger);
        if (e.kind == InputEvent::Hold) held.insert(e.key);
        if (e.kind == InputEvent::Focus && e.value.x == 0) focusLost = true;
        // Events stand in frame order, so when this one shares its frame with the one two before
        // it, the one between does too: frames 40, 40, 40 are a burst, 40, 41, 41 are not.
        if (i >= 2 && e.frame == big.events()[i - 2].frame) burst = true;
    }
    EXPECT_GT(kinds[InputEvent::Down], 50);
    EXPECT_GT(kinds[InputEvent::Move], 50);
    EXPECT_GT(kinds[InputEvent::Up], 50);
    EXPECT_GT(kinds[InputEvent::Key], 20);
    EXPECT_GT(kinds[InputEvent::Tilt], 20);
    EXPECT_EQ(kinds[InputEvent::Hold], kinds[InputEvent::Release]);
    // Compared as a whole set: a finger that never touches fails it, and so does a sixth.
    EXPECT_EQ(fingers, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(held.count("space")) << "the desktop's second finger";
    EXPECT_TRUE(held.count("left") || held.count("right") || held.count("up") || held.count("down"))
        << "a desktop's tilt";
    EXPECT_TRUE(focusLost);
    EXPECT_TRUE(burst) << "three events in one frame somewhere";
}

TEST(RandomTouch, TheOptionRunsItsFramesAndTheTailAndRefusesAScriptBeside) {
    Options o = ParseOptions(std::vector<std::string>{"--random-touch", "500", "--headless"});
    EXPECT_EQ(o.randomTouch, 500);
    EXPECT_EQ(o.frames, RandomTouch::TotalFrames(500));
    // An explicit frame count wins over the total worked out from the storm's length.
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"--random-touch", "500", "--frames", "9"}).frames, 9);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--random-touch", "0"}), OptionsError);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--random-touch", "many"}), OptionsError);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--input", "a.txt", "--random-touch", "5"}), OptionsError);
}
