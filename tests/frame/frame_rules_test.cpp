// Device classes, the rubber band, the poof mailbox and the haptic table.
#include "engine/platform/haptics.hpp"
#include "frame/feedback/poof.hpp"
#include "frame_fixture.hpp"

// The ratio is the short side over the long one, 768 / 1024 = 0.75. The two Pixel rows have the
// plain phone's ratio, 1440 / 2560 = 0.5625, so width over dpi decides there: 2560 / 300 is about
// 8.5 inches, 2560 / 500 about 5.1. Exactly one class number is 1 in each row, and catAlways is
// false just where small is 1.
TEST(DeviceClass, FromTheScreenRatioTheModelAndTheScreenWidth) {
    struct Case {
        float w, h;
        const char* model;
        float dpi;
        bool android;
        int ipad, iphoneX, small;
        bool catAlways;
    } cases[] = {
        {1024, 768, "PC", 96, false, 1, 0, 0, true},        // 0.75: tablet
        {1280, 720, "PC", 96, false, 0, 0, 1, false},       // 0.5625: phone
        {1560, 718, "PC", 96, false, 0, 1, 0, true},        // 0.46: tall phone
        {1560, 780, "PC", 96, false, 0, 1, 0, true},        // exactly 0.5 counts as tall
        {2000, 1380, "PC", 96, false, 1, 0, 0, true},       // 0.69: just a tablet
        {1280, 720, "iPad13,4", 264, false, 1, 0, 0, true},  // the model says iPad
        {2560, 1440, "Pixel", 300, true, 1, 0, 0, true},    // a wide Android screen: 8.5 inches
        {2560, 1440, "Pixel", 500, true, 0, 0, 1, false},   // 5.1 inches: a phone
    };
    for (const Case& c : cases) {
        Nurse::ClassifyDevice(c.w, c.h, c.model, c.dpi, c.android);
        EXPECT_EQ(Nurse::iPadOne, c.ipad) << c.w << "x" << c.h << " " << c.model;
        EXPECT_EQ(Nurse::iPhoneXOne, c.iphoneX) << c.w << "x" << c.h;
        EXPECT_EQ(Nurse::smallSizeOne, c.small) << c.w << "x" << c.h;
        EXPECT_EQ(Nurse::catAlwaysThere, c.catAlways) << c.w << "x" << c.h;
    }
}

// The expected values fit v·A / (A + |v|): 1000 against an amplitude of 2 gives 2000 / 1002, about
// 1.996, and 1 gives 2/3.
TEST(Rubber, SoftLimitTowardTheAmplitude) {
    EXPECT_FLOAT_EQ(Nurse::Rubber(0, 2), 0);
    EXPECT_FLOAT_EQ(Nurse::Rubber(2, 2), 1);    // 2 − 4/4
    EXPECT_FLOAT_EQ(Nurse::Rubber(-2, 2), -1);
    EXPECT_NEAR(Nurse::Rubber(1000, 2), 2, 0.01);
    EXPECT_LT(Nurse::Rubber(1, 2), 1);           // always softer than the value itself
}

// The last row is a name without a pattern: Android still pulses for 20, the other platforms play
// nothing, which the empty string stands for.
TEST(Haptics, NamedPatternsOrVibratorPulses) {
    struct Case {
        const char* name;
        const char* android;
        const char* other;
    } cases[] = {
        {"selection", "pulse 5", "pattern selection"}, {"light", "pulse 5", "pattern light"},
        {"medium", "pulse 10", "pattern medium"},       {"heavy", "pulse 10", "pattern heavy"},
        {"rigid", "pulse 10", "pattern rigid"},         {"soft", "pulse 10", "pattern soft"},
        {"success", "pulse 20", "pattern success"},     {"warning", "pulse 20", "pattern warning"},
        {"failure", "pulse 20", "pattern failure"},     {"wobble", "pulse 20", ""},
    };
    for (const Case& c : cases) {
        for (bool android : {true, false}) {
            Nurse::isAndroid = android;
            // Played() gathers entries, so it is emptied before each call to compare against a
            // single one.
            Haptics::ClearPlayed();
            Nurse::Vibrate(c.name);
            std::string want = android ? c.android : c.other;
            if (want.empty()) EXPECT_TRUE(Haptics::Played().empty()) << c.name;
            else EXPECT_EQ(Haptics::Played(), std::vector<std::string>{want}) << c.name;
        }
    }
    // The flag is static and this test has no fixture to reset it, so it is put back by hand.
    Nurse::isAndroid = false;
}

TEST_F(FrameTest, OnePoofSlotTheLaterRequestWins) {
    Load();
    Frames(3);
    // Counted first so that poofs already in the room do not matter.
    size_t before = world.FindObjectsOfType<Poof>().size();
    Nurse::Poof(Vector3{1, 2, 10});
    Nurse::Poof(Vector3{3, 1, 10}, 2);
    Nurse::Poof("not the cat");  // does nothing
    Frame();
    auto poofs = world.FindObjectsOfType<Poof>();
    // Two valid requests before one frame give one new poof, with the second one's place and size.
    ASSERT_EQ(poofs.size(), before + 1);
    Poof* p = poofs.back();
    EXPECT_EQ(p->transform()->position(), (Vector3{3, 1, 10}));
    EXPECT_FLOAT_EQ(p->transform()->localScale.x, 2);
    // Showing the poof empties the slot back to the zero vector, the same value a request at the
    // origin would write.
    EXPECT_EQ(Nurse::poofHere, Vector3{});
    // A request at the origin is never shown.
    Nurse::Poof(Vector3{});
    Frame();
    EXPECT_EQ(world.FindObjectsOfType<Poof>().size(), before + 1);
}

TEST_F(FrameTest, APoofInTheFirstFrameIsSilent) {
    Load();
    // No frame has run since Load, so the next one is frame 1; the same request a frame later does
    // play.
    Haptics::ClearPlayed();
    Nurse::Poof(Vector3{1, 1, 10});
    Frame();  // frame 1
    EXPECT_TRUE(Haptics::Played().empty());
    Nurse::Poof(Vector3{1, 1, 10});
    Frame();  // frame 2: the poof plays its haptic
    EXPECT_EQ(Haptics::Played(), std::vector<std::string>{"pattern soft"});
}

TEST_F(FrameTest, APoofFadesAndRemovesItselfAfterAThousandFrames) {
    Load();
    Frames(2);
    Nurse::Poof(Vector3{1, 1, 10});
    Frame();
    Poof* p = world.FindObjectsOfType<Poof>().back();
    GameObject* o = p->gameObject();
    // The poof has already lived through the frame that made it. It must last 998 more and be gone
    // after another two.
    Frames(998);
    EXPECT_NE(world.Find(o->name), nullptr);
    Frames(2);
    // The poof may be freed by now, so p is compared as a pointer and not read through.
    EXPECT_TRUE(world.FindObjectsOfType<Poof>().empty() || world.FindObjectsOfType<Poof>().back() != p);
}

// A press made while actions are locked is kept for later; if its thing goes
// before the lock lifts, the next touch must find nothing rather than a freed thing.
TEST_F(FrameTest, ATouchKeptWhileLockedForgetsAThingDestroyedMeanwhile) {
    Load();
    Frames(2);
    Nurse::actionsLocked = true;
    Frame({{'d', {0.5f, 0.5f}}});
    ASSERT_EQ(Nurse::beganTouchOnThingScript, Thing("room/wall a/shelf"));
    // The press is still held here, so the kept pointer would outlive its shelf if nothing cleared
    // it.
    world.Destroy(world.Find("room/wall a/shelf"));
    Frame({{'u', {0.5f, 0.5f}}});
    EXPECT_EQ(Nurse::beganTouchOnThingScript, nullptr);
    Nurse::actionsLocked = false;
    // This tap lands away from where the shelf stood; layer 0 afterwards shows that the kept press
    // opened no view.
    Tap({0.5f, 0.2f});
    Frames(3);
    EXPECT_EQ(Nurse::detailLayer, 0);
}
