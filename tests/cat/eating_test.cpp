// Eating: a tap on a takeable thing, the timing of the lick, the aim and stretch of
// the tongue, digestion into the saved inventory and the story's first-time messages.
#include <cmath>
#include <nlohmann/json.hpp>

#include "eating_fixture.hpp"
#include "frame/partners/story_partner.hpp"

namespace {
// Wraps the angle into 0 up to 360, so a tilt of minus ten degrees reads as 350 and can be
// compared with plain positive numbers.
float Z(Transform* t) { return Mathf::Repeat(t->localEulerAngles().z, 360); }
}  // namespace

struct StateCase {
    const char* name;
    // With -1 the thing can be eaten in whatever state it is; another value has to equal the
    // thing's current state. So 1 against 1 is eaten, 1 against 0 is left alone.
    int dependsOnState;
    int thingState;
    bool eaten;
};

class EatOnTapTest : public EatingTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EatOnTapTest, TapEatsOnlyInTheStateTheThingDependsOn) {
    const StateCase& c = GetParam();
    Load();
    GameObject* key = Obj("room/wall a/key");
    // Both numbers are overwritten after Load has started the scene and before the tap, so the tap
    // is judged by this case's values and not by those from the room file.
    key->GetComponent<ItemScript>()->dependsOnState = c.dependsOnState;
    key->GetComponent<ThingScript>()->state = c.thingState;
    Tap(key);
    // The cat's target and the item's own mark have to agree: a refused tap leaves both unset.
    EXPECT_EQ(cat->theFood.get() == key->transform, c.eaten);
    EXPECT_EQ(key->GetComponent<ItemScript>()->beingConsumed, c.eaten);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(States, EatOnTapTest,
                         ::testing::Values(StateCase{"AlwaysInStateZero", -1, 0, true},
                                           StateCase{"AlwaysInStateTwo", -1, 2, true},
                                           StateCase{"ItsOwnState", 1, 1, true},
                                           StateCase{"AnotherState", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatingTest, EatingAnItemAsksThePhoneToUnlockItsArticle) {
    Load();
    Tap(Obj("room/wall a/apple"));
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "apfel");
}

// The tongue itself is not looked at here. A pending LickBack is the sign that it has shot out:
// one frame after Swallow nothing is pending, after the second it is and the counter stands at 0.
TEST_F(EatingTest, AShownCatLicksTwoFramesLater) {
    Load();
    cat->Swallow(Obj("room/wall a/apple")->transform, 1, 0);
    Frame();
    EXPECT_FALSE(cat->IsInvoking("LickBack"));
    Frame();
    EXPECT_TRUE(cat->IsInvoking("LickBack"));  // the tongue shot out
    EXPECT_EQ(cat->waitTwoFuckingFramesBeforeSwallowing, 0);
}

TEST_F(EatingTest, AHiddenCatComesUpAndLicksHalfASecondLater) {
    Load();
    cat->isHiding = true;
    cat->Swallow(Obj("room/wall a/apple")->transform, 1, 0);
    // A hidden cat does not use the frame counter at all; the lick hangs on a delay instead. The
    // checks enclose it: 27 frames (0.45 s) are too early, 33 frames (0.55 s) are late enough.
    EXPECT_EQ(cat->waitTwoFuckingFramesBeforeSwallowing, 0);
    Seconds(0.45f);
    EXPECT_FALSE(cat->IsInvoking("LickBack"));
    Seconds(0.1f);
    EXPECT_TRUE(cat->IsInvoking("LickBack"));
}

TEST_F(EatingTest, TheFoodGrowsToItsLickSizeInTwentyFrames) {
    Load();
    Transform* apple = Obj("room/wall a/apple")->transform;
    const float start = apple->localScale.x;
    // The second argument is the factor the food grows by. Halfway through a symmetric ease
    // exactly half the growth is done: 1 + 0.5 * (2 - 1) = 1.5 times the start after 10 of 20
    // frames.
    cat->Swallow(apple, 2, 0);
    Frames(10);
    EXPECT_NEAR(apple->localScale.x, 1.5f * start, 1e-4);  // halfway, eased in and out
    Frames(10);
    EXPECT_NEAR(apple->localScale.x, 2 * start, 1e-4);
}

TEST_F(EatingTest, TheFirstFoodStartsTheFirstEatMessageThreeSecondsLaterOncePerSave) {
    Load();
    cat->Swallow(Obj("room/wall a/apple")->transform, 1, 0);
    EXPECT_TRUE(Progress::hasEatenSomething);
    // At 60 frames a second this is frame 174 and the next check comes at frame 186, on either
    // side of the three seconds.
    Seconds(2.9f);
    EXPECT_NE(StoryPartner::phase, "firstEat");
    Seconds(0.2f);
    EXPECT_EQ(StoryPartner::phase, "firstEat");

    // Emptied by hand so that a second start of the message would show; the 3.5 seconds below
    // outlast the delay of the first.
    StoryPartner::phase = "";
    cat->Swallow(Obj("room/wall a/key")->transform, 1, 0);
    Seconds(3.5f);
    EXPECT_EQ(StoryPartner::phase, "");

    Restart();  // the flag was saved with the first food
    EXPECT_TRUE(Progress::hasEatenSomething);
}

TEST_F(EatingTest, TheFirstOpeningStartsTheFirstInventoryMessageOnce) {
    Load({"apple"});
    cat->ShowInventory();
    // The message has to start between 1.4 and 1.6 seconds after opening. The second opening is
    // then watched for 2 seconds, longer than the first one needed.
    Seconds(1.4f);
    EXPECT_NE(StoryPartner::phase, "firstInventory");
    Seconds(0.2f);
    EXPECT_EQ(StoryPartner::phase, "firstInventory");
    StoryPartner::phase = "";
    cat->HideInventory();
    Frame();
    cat->ShowInventory();
    Seconds(2);
    EXPECT_EQ(StoryPartner::phase, "");
}

struct LickCase {
    const char* name;
    float distance;
    // The ratio stays 1 up to distance 6, falls evenly to 0.4 at 16 and stays there. At 11, half
    // of the way, it is 1 - 0.6 * 0.5 = 0.7, and the angle has gone from 350 to 350 + 6 * 0.5 =
    // 353.
    float thickness;  // y-scale over x-scale of the tongue
    float angle;      // its z-rotation
};

class LickAimTest : public EatingTest, public ::testing::WithParamInterface<LickCase> {};

TEST_P(LickAimTest, FarFoodGetsAThinnerTongueTurnedFurther) {
    const LickCase& c = GetParam();
    Load();
    Transform* tongue = cat->tongue;
    GameObject* food = world.CreateObject("crumb");
    Vector3 mouth = tongue->position();
    // The food lies level with the mouth, so its direction adds nothing to the angle and the
    // expected rotation is the tongue's own offset alone.
    food->transform->SetPosition({mouth.x + c.distance, mouth.y, mouth.z});
    cat->Swallow(food->transform, 1, 0);
    Frames(2);
    // The length is compared in world scale, since the tongue's parents may be scaled too; a
    // distance of 3 gives 3 / 5.915, about 0.507.
    EXPECT_NEAR(tongue->lossyScale().x, c.distance / 5.915f, 1e-3);
    EXPECT_NEAR(tongue->localScale.y / tongue->localScale.x, c.thickness, 1e-4);
    EXPECT_NEAR(Z(tongue), c.angle, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Distances, LickAimTest,
                         ::testing::Values(LickCase{"Near", 3, 1, 350},
                                           LickCase{"WhereThinningStarts", 6, 1, 350},
                                           LickCase{"Halfway", 11, 0.7f, 353},
                                           LickCase{"AtSixteen", 16, 0.4f, 356},
                                           LickCase{"Beyond", 20, 0.4f, 356}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatingTest, InTheMirrorTheTongueShootsAtTwoHundredTenDegreesAndReachesFourFifths) {
    Load();
    cat->inMirrorF = 1;
    Transform* tongue = cat->tongue;
    GameObject* food = world.CreateObject("crumb");
    Vector3 mouth = tongue->position();
    // Offsets of 3 and 4 make the distance exactly 5, of which the mirror leaves 0.8 * 5 = 4. The
    // food's direction is about 53 degrees, yet the tongue is expected at 210.
    food->transform->SetPosition({mouth.x + 3, mouth.y + 4, mouth.z});
    cat->Swallow(food->transform, 1, 0);
    Frames(2);
    EXPECT_NEAR(Z(tongue), 210, 0.05);
    EXPECT_NEAR(tongue->lossyScale().x, 0.8f * 5 / 5.915f, 1e-3);
}

TEST_F(EatingTest, WithoutFoodTheTongueShootsOneUnitStraight) {
    Load();
    GameObject* food = world.CreateObject("crumb");
    cat->Swallow(food->transform, 1, 0);
    // Destroyed after Swallow has taken it as target but before the two frames are over, so the
    // lick finds its reference empty and falls back to a distance of 1.
    Destroy(food);
    Frames(2);
    EXPECT_NEAR(cat->tongue->lossyScale().x, 1 / 5.915f, 1e-3);
    Seconds(1.2f);  // the later stages find no food and leave it at that
    EXPECT_FALSE(cat->theFood);
}

TEST_F(EatingTest, ALickedThingIsTakenOffTheSceneOntoTheCatsLayerThenOntoTheTongue) {
    Load();
    GameObject* apple = Obj("room/wall a/apple");
    cat->Swallow(apple->transform, 1, 0);
    Frames(2);
    // Measured once the tongue is out. Losing its parent must not move the apple, so its world
    // position 21 frames later has to be the same.
    Vector3 before = apple->transform->position();
    Seconds(0.35f);
    EXPECT_EQ(apple->transform->parent(), nullptr);
    EXPECT_NEAR((apple->transform->position() - before).magnitude(), 0, 1e-3);
    auto* sr = apple->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(sr->sortingLayerName == "Cat");
    EXPECT_EQ(sr->sortingOrder, 2);
    Seconds(0.7f);
    EXPECT_EQ(apple->transform->parent(), cat->tongueImgTr.get());
}

TEST_F(EatingTest, ASwallowedThingIsSavedAtOnceAndInTheBellyAfterARestart) {
    Load();
    GameObject* apple = Obj("room/wall a/apple");
    cat->Swallow(apple->transform, 1, 0);
    FinishSwallow();
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "CAT", "digest me"));
    EXPECT_TRUE(Progress::CheckInventory("apple"));
    // The apple in the room is destroyed by the swallow; what the belly shows is a separate object
    // of the same name under itemKeeper.
    EXPECT_FALSE(Obj("room/wall a/apple"));
    EXPECT_TRUE(Belly("apple")->activeSelf());
    EXPECT_EQ(cat->heldItemNames(), std::vector<std::string>{"apple"});

    // Loading the room brings the apple object back, so Obj finds it again, but inactive, while
    // the uneaten key stays active.
    Restart();
    EXPECT_TRUE(Progress::CheckInventory("apple"));
    EXPECT_TRUE(Belly("apple")->activeSelf());
    EXPECT_FALSE(Obj("room/wall a/apple")->activeSelf());  // eaten before: gone from the room
    EXPECT_TRUE(Obj("room/wall a/key")->activeSelf());
}

TEST_F(EatingTest, AFoodWithoutAnItemNameIsDestroyedWithoutEnteringTheInventory) {
    Load();
    GameObject* crumb = world.CreateObject("crumb");
    // The crumb is a bare object without an ItemScript, so there is no name that could be stored.
    cat->Swallow(crumb->transform, 1, 0);
    FinishSwallow();
    EXPECT_FALSE(Obj("crumb"));
    EXPECT_TRUE(Progress::inventory.empty());
}

TEST_F(EatingTest, AThingInTheCupboardIsGoneFromTheRoomAtStart) {
    Progress::ResetToNewGame();
    Load();
    // The fixture's save is fresh: the new game puts the bowl into the cupboard, no apple.
    EXPECT_TRUE(Obj("room/wall a/apple")->activeSelf());
    Progress::cupboardPositions[0] = "apple";
    // Restart resets the statics before it loads, so the changed cupboard slot has to be saved
    // first to survive.
    Progress::Save();
    Restart();
    EXPECT_FALSE(Obj("room/wall a/apple")->activeSelf());
}

TEST_F(EatingTest, BellyObjectsFadeNearTheTopAndFloatInTheBelly) {
    Load();
    Progress::AddToInventory("apple");  // appears at the top of the belly, invisible
    Frame();
    auto* sr = Belly("apple")->GetComponent<SpriteRenderer>();
    EXPECT_LT(sr->color.a, 0.1f);
    EXPECT_EQ(cat->itemCount, 1);
    Seconds(3);
    // Height and visibility go together: once the apple has sunk below 2.2 it is nearly opaque.
    EXPECT_LT(Belly("apple")->transform->localPosition.y, 2.2f);
    EXPECT_NEAR(sr->color.a, 1, 0.1);
}

TEST_F(EatingTest, PrintStateShowsTheBellyAndTheMouth) {
    Load({"apple", "key"});
    cat->ShowInventory();
    Frame();
    nlohmann::json j;
    Statics::Report(j);
    EXPECT_EQ(j["CatScript.belly"], nlohmann::json({"apple", "key"}));
    EXPECT_EQ(j["Progress.inventory"], nlohmann::json({"apple", "key"}));
    EXPECT_EQ(j["CatScript.showingInventory"], true);
    // Two objects are held, yet the count is 0, because it covers only what floats in the belly
    // and the mouth is open.
    EXPECT_EQ(j["CatScript.itemCount"], 0);
    EXPECT_EQ(j["CatScript.inventoryOutside"], "");
    EXPECT_GT(j["CatScript.openMouthF"].get<float>(), 0);
    EXPECT_TRUE(j["CatScript.theFood"].is_null());
}
