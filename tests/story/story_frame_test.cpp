// The story in the frame fixture room: closing a close-up asks to clear the
// phase, and the messages reach the frame controller's phone.
#include "story/story_controller.hpp"
#include "tests/frame/frame_fixture.hpp"

namespace {
class StoryInRoomTest : public FrameTest {
protected:
    void LoadWithStory() {
        Load();
        story = world.CreateObject("story")->AddComponent<StoryController>();
        story->events = {"giveHint, 2.5: [Okay, einen Moment …]", "boxBigPhone2, 2: [Mein Urgroßvater war berühmt.]"};
        Frames(2);
    }
    Ref<StoryController> story;
};
}  // namespace

TEST_F(StoryInRoomTest, ClosingACloseUpEndsOnlyUnprotectedPhases) {
    LoadWithStory();
    struct Case {
        std::string phase;
        bool survives;
    } cases[] = {{"giveHint", true},      {"boxBigPhone2", false},        {"welcomeCat", true},
                 {"tongueWarning", true}, {"firstChallengeSolved", true}, {"seventeenthChallengeSolved", true},
                 {"firstEat", true},      {"firstInventory", true},       {"welcomeCat3", false},
                 {"end_share", false},    {"deleteProgressNo", false}};
    for (const Case& c : cases) {
        StoryController::ChangePhase(c.phase);
        nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);  // the shelf starts no phase
        Frame();
        nurse->HideDetail();
        EXPECT_EQ(StoryController::phase, c.survives ? c.phase : "") << c.phase;
        Frames(31);
    }
}

TEST_F(StoryInRoomTest, MessagesGoToTheFrameControllersPhone) {
    LoadWithStory();
    StoryController::ChangePhase("giveHint");
    Frames(130);  // 2.5 story seconds at 1.2 per real second
    EXPECT_EQ(phone->messages, std::vector<std::string>{"Okay, einen Moment …"});
}
