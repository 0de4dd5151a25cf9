// The inventory: the layouts on the open tongue, the belly count while it is open,
// and what happens to a copy taken out: used at its place, commented on at a wrong
// place, refused at its place in another view, and given back to the cat.
#include <cmath>

#include "eating_fixture.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"

namespace {
// Brings tilts to the right into the positive range: minus 20 degrees reads as 340, while 20 stays
// 20.
float Z(Transform* t) { return Mathf::Repeat(t->localEulerAngles().z, 360); }
}  // namespace

// Most tests here call the grab and drop handlers of a copy directly. The usual order is Open,
// TakeOut, then DropOn or DropAt, because a drop acts on a copy that has already left the tongue.
class InventoryTest : public EatingTest {
protected:
    // Opens the mouth with these objects in the belly, floating there for a frame first.
    void Open(const std::vector<std::string>& held) {
        Load(held);
        Frame();
        // The belly objects have to exist before the mouth opens, and the copies are looked up
        // only after one more frame.
        cat->ShowInventory();
        Frame();
    }
    // Looks through all three layouts, since the number of held objects decides which one is
    // filled. A copy that was taken out has lost its parent and is no longer found here, so
    // callers keep the pointer from TakeOut.
    GameObject* Copy(const std::string& name) {
        for (Transform* c : {cat->inventory123.get(), cat->inventory45.get(), cat->inventory6.get()})
            for (GameObject* o : Copies(c))
                if (o->name == name) return o;
        return nullptr;
    }
    // Takes the copy off the tongue as the finger does when it lands on it.
    GameObject* TakeOut(const std::string& name) {
        GameObject* copy = Copy(name);
        // Returns null when no such copy lies on the tongue; a test that needs the copy has to
        // check this before it drops it.
        if (!copy) return nullptr;
        copy->GetComponent<InventoryScript>()->OnGrab(*copy->GetComponent<DragScript>());
        return copy;
    }
    // Lets go of the copy over that object (a drag, or a tap when `tap`), in the view now open.
    void DropOn(GameObject* copy, GameObject* where, bool tap = false) {
        copy->transform->SetPosition(where->transform->position());
        // The finger's position and the kind of touch are static state of Nurse, so both are set
        // before OnDrop runs. The position is in pixels, not in the screen fractions that Frame
        // takes.
        Nurse::touchPos = Pixels(where);
        Nurse::beingTap = tap;
        copy->GetComponent<InventoryScript>()->OnDrop(*copy->GetComponent<DragScript>());
    }
    // Moves only the finger and leaves the copy where it is, for drops that are meant to hit no
    // object.
    void DropAt(GameObject* copy, Vector2 pixels, bool tap = false) {
        Nurse::touchPos = pixels;
        Nurse::beingTap = tap;
        copy->GetComponent<InventoryScript>()->OnDrop(*copy->GetComponent<DragScript>());
    }

    // The Animation is handed a bare pointer, so the fixture owns the clip and keeps it alive
    // until TearDown has cleared the world.
    std::unique_ptr<AnimationClip> clip;
};

TEST_F(InventoryTest, OneObjectLiesLargerTiltedAtAFifthOfTheWay) {
    Open({"apple"});
    EXPECT_TRUE(Obj("cat group/cat/inventoryTongue/tongue123")->activeSelf());
    EXPECT_FALSE(Obj("cat group/cat/inventoryTongue/tongue45")->activeSelf());
    auto copies = Copies(cat->inventory123);
    ASSERT_EQ(copies.size(), 1u);
    Transform* c = copies[0]->transform;
    EXPECT_EQ(copies[0]->name, "apple");
    EXPECT_NEAR(c->localScale.x, 2 * 0.5f * 1.5f, 1e-4);  // belly scale x first slot x 1.5
    EXPECT_NEAR(Z(c), 350, 1e-3);
    // The row runs from -2 to 2, four units wide; a single object lies a fifth along it, at -2 +
    // 0.8 = -1.2.
    EXPECT_NEAR(c->localPosition.x, -2 + 4 * 0.2f, 1e-4);
    EXPECT_NEAR(c->localPosition.y, 0, 1e-4);
    auto* drag = copies[0]->GetComponent<DragScript>();
    ASSERT_TRUE(drag);
    EXPECT_NEAR(drag->pressedScale, 1.17f, 1e-4);
    EXPECT_EQ(copies[0]->GetComponent<ThingScript>()->ownLayer, -1);
    auto* sr = copies[0]->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(sr->sortingLayerName == "Cat");
    EXPECT_EQ(sr->sortingOrder, 11);
    // The markers only lend their place, tilt and scale to the copies and must not show
    // themselves. They remain the first children, which is why Copies starts at index 2.
    EXPECT_FALSE(Obj("cat group/cat/inventory123/first")->activeSelf());
}

TEST_F(InventoryTest, WithThreeObjectsTheMiddleOneLiesAThirdHigher) {
    Open({"apple", "key", "mug"});
    auto copies = Copies(cat->inventory123);
    ASSERT_EQ(copies.size(), 3u);
    const float heights[] = {0, 1.0f / 3, 0};
    // Three objects spread evenly over the row, and the tilt runs along with them: from 20 to
    // minus 20 degrees, so the middle one at half the way lies straight.
    const float xs[] = {-2, 0, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(copies[size_t(i)]->transform->localPosition.y, heights[i], 1e-4) << i;
        EXPECT_NEAR(copies[size_t(i)]->transform->localPosition.x, xs[i], 1e-4) << i;
    }
    EXPECT_NEAR(Z(copies[0]->transform), 20, 1e-3);
    EXPECT_NEAR(Z(copies[1]->transform), 0, 1e-3);
    EXPECT_NEAR(Z(copies[2]->transform), 340, 1e-3);
    EXPECT_NEAR(copies[1]->transform->localScale.x, 0.5f, 1e-4);  // no extra scale for three
}

TEST_F(InventoryTest, WithFourObjectsTheTwoMiddleOnesLieHalfAUnitHigherOnTheMiddleTongue) {
    Open({"apple", "key", "mug", "toast"});
    EXPECT_TRUE(Obj("cat group/cat/inventoryTongue/tongue45")->activeSelf());
    EXPECT_FALSE(Obj("cat group/cat/inventoryTongue/tongue123")->activeSelf());
    auto copies = Copies(cat->inventory45);
    ASSERT_EQ(copies.size(), 4u);
    // The outer two stay on the base line and the inner two share the same height, so the row is
    // an arch with the same shape from both ends.
    const float heights[] = {0, 0.5f, 0.5f, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(copies[size_t(i)]->transform->localPosition.y, heights[i], 1e-4) << i;
    // The extra scale shrinks as the tongue fills: 1.5 for one object, 1.1 for four here, giving
    // 0.44.
    EXPECT_NEAR(copies[1]->transform->localScale.x, 0.4f * 1.1f, 1e-4);
}

TEST_F(InventoryTest, SixObjectsUseTheLongTongue) {
    Open({"apple", "key", "mug", "toast", "donut", "poster"});
    EXPECT_TRUE(Obj("cat group/cat/inventoryTongue/tongue6")->activeSelf());
    EXPECT_EQ(Copies(cat->inventory6).size(), 6u);
    // Index 2 is one of the two in the middle. The middle of the arch rises with the number of
    // objects: 1/3 for three, 1/2 for four, 2/3 for six.
    EXPECT_NEAR(Copies(cat->inventory6)[2]->transform->localPosition.y, 2.0f / 3, 1e-4);
}

TEST_F(InventoryTest, WhileOpenNothingFloatsInTheBellyAndClosingCountsAgain) {
    Open({"apple", "key"});
    // Both objects are still held; the count falls to 0 because open copies stand for them on the
    // tongue.
    EXPECT_EQ(cat->itemCount, 0);
    Seconds(1);
    EXPECT_GT(Belly("apple")->transform->localPosition.y, 3.1f);  // risen out of sight
    cat->HideInventory();
    Frame();
    EXPECT_EQ(cat->itemCount, 2);
    // Opening again lays out fresh copies only.
    cat->ShowInventory();
    // Copies left over from the first opening would make this four instead of two.
    Frame();
    EXPECT_EQ(Copies(cat->inventory123).size(), 2u);
}

// Nothing held is no reason to refuse: the mouth opens and the layout stays empty.
TEST_F(InventoryTest, AnEmptyBellyOpensAnEmptyTongue) {
    Open({});
    EXPECT_TRUE(cat->showingInventory);
    EXPECT_TRUE(Copies(cat->inventory123).empty());
}

TEST_F(InventoryTest, TakingACopyOutClosesTheMouthAndLetsItsBellyObjectRise) {
    Open({"apple", "key"});
    GameObject* copy = TakeOut("apple");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform->parent(), nullptr);
    EXPECT_EQ(CatScript::inventoryOutside, "apple");
    EXPECT_FALSE(cat->showingInventory);
    // The scale at the moment of the grab is kept as the base; the pulsing of a waiting copy is
    // later measured against it.
    EXPECT_EQ(copy->GetComponent<DragScript>()->startScale.x, copy->transform->localScale.x);
    Seconds(1);
    // The mouth has closed, so counting resumes, but the apple is outside and its belly object
    // stays up out of sight.
    EXPECT_EQ(cat->itemCount, 1);  // only the key floats
    EXPECT_GT(Belly("apple")->transform->localPosition.y, 3.1f);
}

TEST_F(InventoryTest, DroppedOnItsPlaceTheCopyIsUsedAndLeavesTheSavedInventory) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    // The places in the room carry the name of the object that belongs there after the ">", so
    // this one accepts the apple.
    DropOn(copy, Obj("room/wall a/table>apple"));
    EXPECT_TRUE(Progress::appleHangs);
    EXPECT_FALSE(Progress::CheckInventory("apple"));
    EXPECT_EQ(CatScript::inventoryOutside, "");
    EXPECT_EQ(copy->GetComponent<InventoryScript>()->targetObject.get(),
              Obj("room/wall a/table>apple")->GetComponent<ThingScript>());
    // The copy and the belly object are checked a frame after the drop, while the saved inventory
    // has already changed within it.
    Frame();
    EXPECT_FALSE(Copy("apple"));
    EXPECT_FALSE(Belly("apple")->activeSelf());
    Restart();
    EXPECT_TRUE(Progress::appleHangs);
    EXPECT_TRUE(Progress::inventory.empty());
}

TEST_F(InventoryTest, TheFingerDragsACopyFromTheTongueOntoItsPlace) {
    Open({"apple"});
    GameObject* copy = Copy("apple");
    ASSERT_TRUE(copy);
    Vector2 from = At(copy), to = At(Obj("room/wall a/table>apple"));
    Frame({{'d', from}});
    // Goes through the real pointer input, unlike the tests that call the handlers. Ten even steps
    // carry the finger from the copy to the place, each a tenth of the way.
    for (int i = 1; i <= 10; ++i) Frame({{'m', from + (to - from) * (float(i) / 10)}});
    Frame({{'u', to}});
    EXPECT_TRUE(Progress::appleHangs);
    EXPECT_FALSE(Progress::CheckInventory("apple"));
}

TEST_F(InventoryTest, AWrongPlacePostsItsChatLineAndOpensTheViewUnderTheFingerAfterADrag) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    DropOn(copy, Obj("room/wall a/hook>mug"));
    EXPECT_EQ(phone->messages, std::vector<std::string>{"Der Apfel gehört nicht an den Haken."});
    EXPECT_EQ(CatScript::inventoryOutside, "apple");  // still outside, waiting
    EXPECT_NE(cat->theFood.get(), copy->transform);
    // Only using an object removes it from the inventory; while the copy waits outside, the apple
    // is still counted as held.
    EXPECT_TRUE(Progress::CheckInventory("apple"));
}

TEST_F(InventoryTest, AWrongPlaceInACloseUpPostsItsChatLineAndTheCatEatsTheCopyAgain) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    // The only difference from the test above. With a detail layer open the copy does not wait
    // outside but goes straight back to the cat, and the outside name is cleared.
    Nurse::detailLayer = 1;
    DropOn(copy, Obj("room/wall a/hook>mug"));
    EXPECT_EQ(phone->messages.size(), 1u);
    EXPECT_EQ(cat->theFood.get(), copy->transform);
    EXPECT_EQ(CatScript::inventoryOutside, "");
}

TEST_F(InventoryTest, ItsPlaceInAViewThatIsNotOpenDoesNotUseIt) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    // The place does belong to the apple, but it lies in the detail group, which is not open, so
    // matching names alone are not enough.
    DropOn(copy, Obj("detail group/bowl place>apple"));
    EXPECT_FALSE(Progress::appleHangs);
    EXPECT_TRUE(Progress::CheckInventory("apple"));
    EXPECT_FALSE(copy->isDestroyed());
}

TEST_F(InventoryTest, DroppedOnNothingTheCatEatsTheCopyAgainAndTheBellyObjectReturns) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    // A spot near a corner of the 1280 by 720 screen, away from the things in the room.
    DropAt(copy, {20, 700});
    EXPECT_EQ(cat->theFood.get(), copy->transform);
    EXPECT_EQ(CatScript::inventoryOutside, "");
    FinishSwallow();
    EXPECT_FALSE(Copy("apple"));
    // The apple never left the inventory while it was outside, so swallowing the copy only ends
    // its absence and the belly counts it again.
    EXPECT_TRUE(Progress::CheckInventory("apple"));
    Frame();
    EXPECT_EQ(cat->itemCount, 1);
}

TEST_F(InventoryTest, ATapOnACopyLyingOutsideGivesItBack) {
    Open({"apple"});
    GameObject* copy = TakeOut("apple");
    DropOn(copy, Obj("room/wall a/plant"));  // a thing in the room: the copy waits outside
    ASSERT_EQ(CatScript::inventoryOutside, "apple");
    Frames(30);  // it pulses under the arrow meanwhile
    EXPECT_GT(copy->transform->localScale.x, copy->GetComponent<DragScript>()->startScale.x);
    EXPECT_GT(CatScript::inventoryArrowSR->color.a, 0.5f);
    copy->GetComponent<InventoryScript>()->OnGrab(*copy->GetComponent<DragScript>());
    EXPECT_FALSE(CatScript::inventoryArrowSR->enabled());
    // The same copy over the same plant as before; only the tap flag differs, and it turns waiting
    // outside into being eaten.
    DropOn(copy, Obj("room/wall a/plant"), /*tap=*/true);
    EXPECT_EQ(cat->theFood.get(), copy->transform);
}

TEST_F(InventoryTest, ATapOnACopyIsIgnoredWhileTheTongueStillMoves) {
    Load({"apple"});
    // A one-second opening clip that pushes the tongue out.
    clip = AnimationClip::Parse(R"({ "name": "cat_show_inventory", "length": 1, "curves": [
        { "path": "inventoryTongue/visible", "property": "localScale.x", "keys": [ [0, 0], [1, 1] ] } ] })",
                                "test clip");
    auto* anim = cat->gameObject()->AddComponent<Animation>();
    // The clip must start with ShowInventory and not by itself, or it would be over at a different
    // time than the test expects.
    anim->playAutomatically = false;
    anim->AddClip(clip.get(), "cat_show_inventory");
    cat->animation = anim;
    Frame();
    cat->ShowInventory();
    Frame();
    GameObject* copy = TakeOut("apple");
    ASSERT_TRUE(anim->IsPlaying("cat_show_inventory"));
    // The clip is one second long and has run for a single frame, so the tap is logged and dropped
    // and the copy stays outside. After 1.1 more seconds the same tap is accepted.
    DropAt(copy, {20, 700}, /*tap=*/true);
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "CAT", "Zunge noch draußen"));
    EXPECT_EQ(CatScript::inventoryOutside, "apple");
    EXPECT_FALSE(cat->theFood);
    Seconds(1.1f);
    DropAt(copy, {20, 700}, /*tap=*/true);
    EXPECT_EQ(cat->theFood.get(), copy->transform);
}

struct EffectCase {
    const char* item;
    // Holds the address of the flag and not its value, so the table can be built before the game
    // starts and the flag is read after the release.
    bool* flag;
};

class ReleaseEffectTest : public InventoryTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ReleaseEffectTest, UsingAnObjectSetsTheFlagThatShowsItInItsPlace) {
    const EffectCase& c = GetParam();
    Open({c.item});
    GameObject* copy = Copy(c.item);
    ASSERT_TRUE(copy);
    // Called without a grab or a drop before it, so the effect has to follow from the object
    // itself and not from a chosen place.
    copy->GetComponent<InventoryScript>()->ReleaseMe();
    EXPECT_TRUE(*c.flag);
    EXPECT_FALSE(Progress::CheckInventory(c.item));
}

INSTANTIATE_TEST_SUITE_P(Items, ReleaseEffectTest,
                         ::testing::Values(EffectCase{"key", &Progress::spueleDoorsUnlocked},
                                           EffectCase{"toast", &Progress::toastHangs},
                                           EffectCase{"donut", &Progress::donutHangs},
                                           EffectCase{"poster", &Progress::posterHangs}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(InventoryTest, ACupboardObjectWithoutTheCupboardPuzzleIsLoggedAndStillUsed) {
    Open({"mug"});
    GameObject* copy = TakeOut("mug");
    // Set by hand because no drop has picked the place.
    copy->GetComponent<InventoryScript>()->targetObject = Obj("room/wall a/hook>mug")->GetComponent<ThingScript>();
    copy->GetComponent<InventoryScript>()->ReleaseMe();
    EXPECT_TRUE(Log::Has(Log::Level::Info, "CAT", "no cupboard top"));
    EXPECT_FALSE(Progress::CheckInventory("mug"));
    // The used mug ends up beside its place, under the same parent, instead of being left without
    // one.
    EXPECT_EQ(copy->transform->parent(), Obj("room/wall a")->transform);
}

TEST_F(InventoryTest, TheVeilDarkensWhileTheTongueIsOut) {
    Open({"apple"});
    Obj("cat group/cat/inventoryTongue/visible")->transform->localScale = {1, 1, 1};  // as the opening clip leaves it
    // The veil eases towards its target instead of jumping, so a second passes before each check;
    // fully dark is 90 / 255, about 0.35.
    Seconds(1);
    EXPECT_NEAR(cat->itemDarken->color.a, 90.0f / 255, 0.01);
    cat->HideInventory();
    Obj("cat group/cat/inventoryTongue/visible")->transform->localScale = {0, 1, 1};
    Seconds(1);
    EXPECT_LT(cat->itemDarken->color.a, 0.01f);
}

TEST_F(InventoryTest, AMouthOnTheDeadSideLowersTheInventoryTongueToTheDeadMouth) {
    Load({"apple"});
    // Taken before the mouth opens, since opening on the dead side shifts the tongue and the
    // original height would be lost.
    const float startY = cat->inventoryTongueStartY;
    Transform* mask = cat->mask->transform();
    Transform* mouth = cat->liveMouth;
    Vector3 m = mouth->position();
    mask->SetPosition({m.x - 1, m.y, m.z});  // the boundary a unit left of the mouth: dead side
    cat->ShowInventory();
    // Checked before a frame has run: the side is decided at once on opening, so the mask has to
    // be in place before ShowInventory. The tongue's position follows in the next frame, 0.8
    // lower.
    EXPECT_NEAR(cat->tongueDeadF, 1, 1e-4);
    Frame();
    EXPECT_NEAR(cat->inventoryTongue->localPosition.y, startY - 0.8f, 1e-4);

    mask->SetPosition({m.x + 1, m.y, m.z});  // living side: the tongue eases back up
    // Unlike the jump on opening, a change of side while the mouth is open is eased, so it needs
    // time to die down.
    Seconds(2);
    EXPECT_LT(cat->tongueDeadF, 0.01f);
    EXPECT_NEAR(cat->inventoryTongue->localPosition.y, startY, 0.01);
}
