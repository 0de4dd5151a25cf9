// How taps walk through a thing's messages.
#include "frame_fixture.hpp"

namespace {
const Vector2 kShelf{0.5f, 0.5f};
const Vector2 kBack{0.061f, 0.896f};
}  // namespace

TEST_F(FrameTest, TapsShowEachMessageOnceAndAFreshCopyRepeatsTheLast) {
    Load();
    Frames(2);
    ThingScript* shelf = Thing("room/wall a/shelf");
    ASSERT_NE(shelf, nullptr);
    // The room's shelf has three messages; each tap also opens and closes its close-up.
    for (int i = 0; i < 4; ++i) {
        Tap(kShelf);
        Frames(35);
        Tap(kBack);
        Frames(35);
    }
    EXPECT_EQ(phone->messages, (std::vector<std::string>{"Ein Regal.", "Voller Kram.", "Immer noch ein Regal."}));
}

TEST_F(FrameTest, MessageRulesForCopiesBusyBubblesAndLongPresses) {
    Load();
    Frames(2);
    ThingScript* shelf = Thing("room/wall a/shelf");
    // A thing that has never shown a message starts at the last one when its list is used up.
    shelf->atMessage = 5;
    shelf->gotMessage = false;
    Nurse::beingTap = true;
    shelf->ReleaseMe();
    EXPECT_EQ(phone->messages, (std::vector<std::string>{"Immer noch ein Regal."}));

    // The bubble is busy: nothing shows and the list does not advance.
    shelf->atMessage = 0;
    PhonePartner::showingMessageFrom = "catsapp";
    shelf->ReleaseMe();
    EXPECT_EQ(shelf->atMessage, 0);
    PhonePartner::showingMessageFrom = "";

    // A long press shows nothing.
    Nurse::beingTap = false;
    shelf->ReleaseMe();
    EXPECT_EQ(shelf->atMessage, 0);
    EXPECT_EQ(shelf->touchPhase, "ended");

    // A new state starts its own list from the beginning; state 4 has no list at all.
    Nurse::beingTap = true;
    shelf->messages1 = {"Anders jetzt."};
    shelf->atMessage = 2;
    shelf->SetState(1);
    shelf->ReleaseMe();
    EXPECT_EQ(phone->messages.back(), "Anders jetzt.");
    shelf->SetState(4);
    shelf->ReleaseMe();
    EXPECT_EQ(phone->messages.back(), "Anders jetzt.");
}

TEST_F(FrameTest, SetStateLogsOnlyChanges) {
    Load();
    ThingScript* shelf = Thing("room/wall a/shelf");
    Log::StartCapture();
    shelf->SetState(0);
    EXPECT_FALSE(Log::Has(Log::Level::Debug, "FRAME", "set state"));
    shelf->SetState(2);
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "FRAME", "shelf set state: 2"));
}

TEST_F(FrameTest, ThingsWithoutAColliderGetABoxAndKnowTheirLayer) {
    Load();
    Frames(1);
    // The darkness sprite has no touch component: the frame controller adds an untouchable one.
    ThingScript* darkness = Thing("room/wall a/darkness");
    ASSERT_NE(darkness, nullptr);
    EXPECT_FALSE(darkness->isTouchable);
    EXPECT_NE(darkness->collider, nullptr);
    EXPECT_EQ(darkness->ownLayer, 0);
    EXPECT_EQ(nurse->thingScripts.size(), 4u);  // shelf, lamp, darkness, poster; not the tutorial
}

TEST_F(FrameTest, ASecondLayerThingOpensNothing) {
    Load();
    Frames(2);
    Tap(kShelf);
    Frames(35);
    Tap({0.598f, 0.5f});  // the box in the shelf view
    Frames(35);
    ASSERT_EQ(Nurse::detailLayer, 2);
    ThingScript* note = nurse->activeDetail2->transform->Find("note")->gameObject()->GetComponent<ThingScript>();
    EXPECT_EQ(note->ownLayer, 2);
    nurse->ShowDetail(note, note->ownLayer + 1);
    EXPECT_EQ(Nurse::detailLayer, 2);
}
