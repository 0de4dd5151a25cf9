/*
 * Checks the static inventory, accessory and cat-name operations of Progress against small worlds
 * written as JSON. A test restarts the game through the fixture, calls an operation, and then
 * compares the static lists with the objects in the world that should mirror them. The lists are
 * plain static state, so a test may assign them directly; the objects then follow at the next
 * operation that refreshes them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence_fixture.hpp"

namespace {
class ProgressOpsTest : public PersistenceTest {
protected:
    // The cat's item keeper with three held-object pictures, and the progress pointing at it.
    void WithItemKeeper() {
        // "two" is authored shown and the others hidden, so the refresh at start has something to
        // hide and later ones have something to show. The authored positions differ from the one
        // given to a newly shown picture.
        Restart(R"({ "name": "keeper", "children": [
                      { "name": "apple", "active": false, "pos": [5, 5, 0] },
                      { "name": "two", "active": true, "pos": [1, 1, 0] },
                      { "name": "key", "active": false, "pos": [7, 7, 0] } ] })",
                R"("itemKeeper": "/keeper")");
        ASSERT_EQ(Progress::exactSameItemKeeper, world.Find("keeper"));
    }
    // Passes true because the pictures asked for are often inactive at that moment.
    GameObject* Child(const char* name) { return world.Find(std::string("keeper/") + name, true); }
};
}  // namespace

TEST_F(ProgressOpsTest, InventoryAddsOnceRemovesTheFirstAndRefreshesTheKeeper) {
    WithItemKeeper();
    EXPECT_FALSE(Child("two")->activeSelf());  // refreshed at start: "two" is not held
    Progress::AddToInventory("apple");
    EXPECT_TRUE(Child("apple")->activeSelf());
    EXPECT_EQ(Child("apple")->transform->localPosition, (Vector3{0, 3.2f, 0}));  // newly shown: from above
    // A position that is neither authored nor the one for new pictures, so the second add reveals
    // whether it moves a picture already shown.
    Child("apple")->transform->localPosition = Vector3{1, 2, 0};
    Progress::AddToInventory("apple");  // already held: no duplicate, still a refresh
    EXPECT_EQ(Progress::inventory, (std::vector<std::string>{"apple"}));
    EXPECT_EQ(Child("apple")->transform->localPosition, (Vector3{1, 2, 0}));  // was active: stays
    EXPECT_TRUE(Progress::CheckInventory("apple"));
    EXPECT_FALSE(Progress::CheckInventory("key"));

    // Assigning the list refreshes nothing; the removal below has to bring the pictures into line.
    // Only the first "key" goes, so one is still held and its picture is shown.
    Progress::inventory = {"key", "apple", "key"};
    Progress::RemoveFromInventory("key");
    EXPECT_EQ(Progress::inventory, (std::vector<std::string>{"apple", "key"}));
    EXPECT_TRUE(Child("key")->activeSelf());
    Progress::RemoveFromInventory("apple");
    // Removing a name that is not in the list must leave the list as it is.
    Progress::RemoveFromInventory("not held");
    EXPECT_EQ(Progress::inventory, (std::vector<std::string>{"key"}));
    EXPECT_FALSE(Child("apple")->activeSelf());
}

// No item keeper is configured here, so there are no pictures to refresh, yet the item must still
// be recorded.
TEST_F(ProgressOpsTest, TheKeeperIsOptional) {
    Restart();
    Progress::AddToInventory("apple");
    EXPECT_EQ(Progress::inventory, (std::vector<std::string>{"apple"}));
}

TEST_F(ProgressOpsTest, AccessoriesOfOneCategoryExcludeEachOther) {
    Restart(R"({ "name": "cat", "children": [
                   { "name": "#hat", "active": false, "components": [ { "type": "Accessoire", "category": "head" } ] },
                   { "name": "#crown", "active": false, "components": [ { "type": "Accessoire", "category": "head" } ] },
                   { "name": "#bow", "active": false, "components": [ { "type": "Accessoire", "category": "neck" } ] } ] },
                 { "name": "UI", "children": [
                   { "name": "#glasses", "active": false, "components": [ { "type": "Accessoire", "category": "eyes" } ] },
                   { "name": "chooser", "components": [ { "type": "FakeAppButton" } ] } ] },
                 { "name": "frame fake", "components": [ { "type": "FakeFrame" } ] })");
    // Inactive accessories are gathered too, from under the cat as well as under "UI".
    ASSERT_EQ(Progress::accessoireObjects.size(), 4u);
    ASSERT_EQ(Partners::All<AppButtonPartner>().size(), 1u);
    // References into the live components, so the later checks read the current values. They hold
    // only as long as this world is not rebuilt.
    const int& checks = world.Find("UI/chooser")->GetComponent<FakeAppButton>()->chooserChecks;
    const std::vector<float>& poofScales = world.Find("frame fake")->GetComponent<FakeFrame>()->poofScales;
    EXPECT_EQ(checks, 1);  // at start
    auto active = [&](const char* path) { return world.Find(path, true)->activeSelf(); };

    Progress::ToggleAccessoire("hat");
    Progress::ToggleAccessoire("bow");
    EXPECT_EQ(Progress::accessoires, (std::vector<std::string>{"hat", "bow"}));
    EXPECT_TRUE(active("cat/#hat"));
    EXPECT_TRUE(active("cat/#bow"));
    // The list {hat, bow} loses the hat and gets the crown at its end, giving {bow, crown}; the
    // bow is of another category and stays.
    Progress::ToggleAccessoire("crown");  // same category as the hat: the hat comes off
    EXPECT_EQ(Progress::accessoires, (std::vector<std::string>{"bow", "crown"}));
    EXPECT_FALSE(active("cat/#hat"));
    EXPECT_TRUE(active("cat/#crown"));
    Progress::ToggleAccessoire("crown");  // worn: taken off
    EXPECT_EQ(Progress::accessoires, (std::vector<std::string>{"bow"}));
    EXPECT_FALSE(active("cat/#crown"));
    EXPECT_TRUE(poofScales.empty());  // poofs only for accessories under "UI"
    Progress::ToggleAccessoire("glasses");
    EXPECT_EQ(poofScales, (std::vector<float>{1.25f}));
    // One check at start plus one for each of the five toggles: hat, bow, crown on, crown off,
    // glasses.
    EXPECT_EQ(checks, 6);  // every update checks every app button
}

// A save's accessories are simply on at the start: no poof bursts where the cat stands before
// it is placed. What the cat has no accessory for is dropped with a warning, the rest kept.
TEST_F(ProgressOpsTest, TheSavedAccessoriesAreOnAtTheStartWithoutAPoofAndTheUnknownAreDropped) {
    // Has to be written before the restart, which is when the save is read. "cape" stands in both
    // lists but has no object in the world below.
    Storage::WriteFile("saveFile.json",
                       R"({"accessoires": ["glasses", "cape"], "unlockedAccessoires": ["cape", "glasses"], "catName": "Gustav"})");
    Log::StartCapture(true);
    Restart(R"({ "name": "UI", "children": [
                   { "name": "#glasses", "active": false, "components": [ { "type": "Accessoire", "category": "eyes" } ] } ] },
                 { "name": "frame fake", "components": [ { "type": "FakeFrame" } ] })");
    EXPECT_TRUE(world.Find("UI/#glasses", true)->activeSelf());
    EXPECT_TRUE(world.Find("frame fake")->GetComponent<FakeFrame>()->poofScales.empty());
    EXPECT_EQ(Progress::accessoires, (std::vector<std::string>{"glasses"}));
    EXPECT_EQ(Progress::unlockedAccessoires, (std::vector<std::string>{"glasses"}));
    EXPECT_EQ(Progress::catName, "Gustav");
    // One warning for the worn list and one for the unlocked list.
    EXPECT_EQ(Log::Count(Log::Level::Warning, "SAVE", "\"cape\" is unknown"), 2);
}

// Unlike AddToInventory, a second call with the same name leaves two entries.
TEST_F(ProgressOpsTest, AddAccessoireAppendsWithoutADuplicateCheck) {
    Restart();
    Progress::AddAccessoire("hat");
    Progress::AddAccessoire("hat");
    EXPECT_EQ(Progress::unlockedAccessoires, (std::vector<std::string>{"hat", "hat"}));
}

TEST_F(ProgressOpsTest, AnAccessoryObjectDestroyedLaterIsSkipped) {
    Restart(R"({ "name": "#hat", "active": false, "components": [ { "type": "Accessoire", "category": "head" } ] })");
    world.Destroy(world.Find("#hat", true));
    Frame();
    Progress::accessoires = {"hat"};
    Progress::UpdateAccessoires();  // the cleared entry is skipped
    // Reaching this line is the check: an update that used the destroyed object would fail before
    // it.
    SUCCEED();
}

TEST_F(ProgressOpsTest, TheCatsNameFallsBackToTheStandardNameOfTheLanguage) {
    Restart();
    Translation::standardCatName = "Mimzel";
    // The empty name is what selects the standard one; any name set by the player wins over it, as
    // the second half shows.
    Progress::catName = "";
    EXPECT_EQ(Progress::GetCatName(), "Mimzel");
    Progress::catName = "Gustav";
    EXPECT_EQ(Progress::GetCatName(), "Gustav");
}
