// The soak run's input: a seeded storm the input-script reader takes, ending in
// back presses with time between them.
#include <gtest/gtest.h>

#include "engine/platform/input/input_script.hpp"
#include "engine/platform/input/random_touch.hpp"
#include "engine/platform/options.hpp"

// Compares the script texts themselves: frame count and seed must fix the whole text, so that a
// run can be repeated from its seed.
TEST(RandomTouch, TheSameSeedGivesTheSameScriptAnotherSeedAnother) {
    EXPECT_EQ(RandomTouch::Script(2000, 7), RandomTouch::Script(2000, 7));
    EXPECT_NE(RandomTouch::Script(2000, 7), RandomTouch::Script(2000, 8));
}

TEST(RandomTouch, EveryKindOfEventInsideTheRunThenOnlyBackPresses) {
    for (int frames : {1, 30, 5000}) {
        SCOPED_TRACE(frames);
        // Going through the real parser also shows that the generated text is valid input for it.
        InputScript s = InputScript::Parse(RandomTouch::Script(frames, 3), "random touch");
        ASSERT_FALSE(s.events().empty());
        EXPECT_LE(s.lastFrame(), RandomTouch::TotalFrames(frames) - 120) << "time to settle after the last press";
        // The tail: twelve Escape presses, the first after every finger is up.
        const auto& ev = s.events();
        ASSERT_GE(ev.size(), 12u);
        size_t tail = ev.size() - 12;
        for (size_t i = tail; i < ev.size(); ++i) {
            EXPECT_EQ(ev[i].kind, InputEvent::Key);
            EXPECT_EQ(ev[i].key, "Escape");
            // The first press of the tail has no earlier one to measure from; it is checked
            // against the end of the run below.
            if (i > tail) {
                EXPECT_GE(ev[i].frame - ev[i - 1].frame, 30);
            }
        }
        EXPECT_GT(ev[tail].frame, frames);
        // A very short run may hold nothing but the tail, and then tail - 1 would wrap round, as
        // size_t is unsigned.
        if (tail > 0) {
            EXPECT_EQ(ev[tail - 1].kind, InputEvent::Up) << "no finger stays down into the tail";
        }
        // Positions must lie within 0..1 on both axes; the key events pass through the same check.
        for (const InputEvent& e : ev) {
            EXPECT_GE(e.value.x, 0.0f);
            EXPECT_LE(e.value.x, 1.0f);
            EXPECT_GE(e.value.y, 0.0f);
            EXPECT_LE(e.value.y, 1.0f);
        }
    }
    InputScript big = InputScript::Parse(RandomTouch::Script(5000, 3), "random touch");
    // Indexed by the event's kind, so every kind's value has to stay below 5.
    int kinds[5] = {};
    bool burst = false;
    for (size_t i = 0; i < big.events().size(); ++i) {
        ++kinds[big.events()[i].kind];
        // Comparing with the event two places back finds three neighbours in one frame, provided
        // the events are in frame order.
        if (i >= 2 && big.events()[i].frame == big.events()[i - 2].frame) burst = true;
    }
    EXPECT_GT(kinds[InputEvent::Down], 50);
    EXPECT_GT(kinds[InputEvent::Move], 50);
    EXPECT_GT(kinds[InputEvent::Up], 50);
    // The tail accounts for only 12 keys, so more than 20 means that keys are pressed during the
    // storm as well.
    EXPECT_GT(kinds[InputEvent::Key], 20);
    EXPECT_TRUE(burst) << "three events in one frame somewhere";
}

TEST(RandomTouch, TheOptionRunsItsFramesAndTheTailAndRefusesAScriptBeside) {
    Options o = ParseOptions(std::vector<std::string>{"--random-touch", "500", "--headless"});
    EXPECT_EQ(o.randomTouch, 500);
    EXPECT_EQ(o.frames, RandomTouch::TotalFrames(500));
    // An explicit --frames wins over the total worked out from the option.
    EXPECT_EQ(ParseOptions(std::vector<std::string>{"--random-touch", "500", "--frames", "9"}).frames, 9);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--random-touch", "0"}), OptionsError);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--random-touch", "many"}), OptionsError);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--input", "a.txt", "--random-touch", "5"}), OptionsError);
}
