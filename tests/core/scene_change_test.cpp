// Scene changes asked for from inside a frame: they happen at the frame's end, the
// old scene goes completely, and objects kept with DontDestroyOnLoad go on running.
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include <algorithm>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "test_components.hpp"

namespace {
std::string Fixture(const std::string& name) {
    return std::string(PIMZEL_TEST_DIR) + "/fixtures/core/scene_change/" + name;
}

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = Resources::Roots();
        SceneManager::SetBaseRoots(savedRoots_);
        Statics::ResetAll();
        journal.clear();
        SceneManager::SwitchTo(Fixture("first.json"));
        keeper = world.Find("keeper");
        counter = keeper->GetComponent<FrameCounter>();
    }
    void TearDown() override {
        world.Clear();
        Statics::ResetAll();
        Resources::SetRoots(savedRoots_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> r;
        for (GameObject* o : world.roots()) r.push_back(o->name);
        std::sort(r.begin(), r.end());
        return r;
    }
    int Count(const std::string& entry) const { return int(std::count(journal.begin(), journal.end(), entry)); }
    long Position(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    }

    World world;
    std::vector<std::string> savedRoots_;
    Ref<GameObject> keeper;
    FrameCounter* counter = nullptr;
};
}  // namespace

TEST_F(SceneChangeTest, TheChangeComesAtTheEndOfTheFrameThatAskedForIt) {
    Frames(2);
    journal.clear();
    Frames(1);  // frame 3: the switcher asks in its Update
    // The asking frame finishes in the old scene; then the old scene goes and the new one wakes.
    EXPECT_LT(Position("switcher.Update"), Position("switcher.LateUpdate"));
    EXPECT_LT(Position("switcher.LateUpdate"), Position("switcher.OnDestroy"));
    EXPECT_LT(Position("old.OnDestroy"), Position("new.Awake"));
    EXPECT_EQ(Count("new.Start") + Count("new.Update"), 0);
    EXPECT_TRUE(SceneManager::pendingScene().empty());
    EXPECT_EQ(SceneManager::activeScenePath(), Fixture("second.json"));
    journal.clear();
    Frames(1);
    // The new scene starts before its first Update; the kept child just goes on.
    EXPECT_LT(Position("new.Start"), Position("new.Update"));
    EXPECT_EQ(Count("kept.Update"), 1);
    EXPECT_EQ(Count("kept.Start") + Count("kept.Awake") + Count("kept.OnEnable"), 0);
}

TEST_F(SceneChangeTest, NothingOfTheOldSceneRemainsButTheKeptTree) {
    Frames(3);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"arrival", "keeper"}));
    EXPECT_EQ(world.objectCount(), 3u);  // keeper, its child, arrival
    EXPECT_EQ(world.Find("switcher", true), nullptr);
    EXPECT_EQ(world.FindObjectOfType<SceneSwitcher>(true), nullptr);
    EXPECT_EQ(world.Find("keeper"), keeper);
    ASSERT_NE(world.Find("keeper/kept child"), nullptr);
    // A kept component's reference into the old scene is cleared, not left dangling.
    EXPECT_EQ(counter->watched, nullptr);
}

TEST_F(SceneChangeTest, AKeptObjectKeepsItsStateAndUpdatesEveryFrame) {
    Frames(3);
    EXPECT_EQ(counter->updates, 3);
    Frames(5);
    EXPECT_EQ(world.Find("keeper")->GetComponent<FrameCounter>(), counter);
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->destroys, 0);
    EXPECT_EQ(counter->updates, 8);
    EXPECT_EQ(counter->lateUpdates, 8);
}

TEST_F(SceneChangeTest, ABadRequestIsLoggedAndNeverCrashes) {
    struct Case {
        const char* scene;
        const char* logged;
        bool oldSceneStays;  // false: the old scene went before the file failed
    } cases[] = {
        {"no_such_scene_anywhere", "no such scene: no_such_scene_anywhere", true},
        {"malformed", "malformed JSON", true},
        {"unknown_type", "NoSuchComponent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A fresh start in the first scene, whose switcher asks for the bad one.
        world.Clear();
        Statics::ResetAll();
        SceneManager::SwitchTo(Fixture("first.json"));
        world.Find("switcher")->GetComponent<SceneSwitcher>()->next = c.scene;
        FrameCounter* kept = world.Find("keeper")->GetComponent<FrameCounter>();
        Log::StartCapture();
        Frames(4);
        EXPECT_TRUE(Log::Has(Log::Level::Error, "SCENE", c.logged));
        Log::StopCapture();
        EXPECT_EQ(world.Find("switcher") != nullptr, c.oldSceneStays);
        EXPECT_EQ(world.Find("keeper")->GetComponent<FrameCounter>(), kept);
        EXPECT_EQ(kept->updates, 4);
        EXPECT_TRUE(SceneManager::pendingScene().empty());
    }
}

TEST_F(SceneChangeTest, TheLastRequestOfAFrameWinsAndAFreshGameForgetsOne) {
    SceneManager::LoadScene(Fixture("malformed.json"));
    SceneManager::LoadScene(Fixture("second.json"));
    Frames(1);
    EXPECT_NE(world.Find("arrival"), nullptr);
    SceneManager::LoadScene(Fixture("first.json"));
    Statics::ResetAll();
    EXPECT_TRUE(SceneManager::pendingScene().empty());
    Frames(1);
    EXPECT_EQ(world.Find("switcher"), nullptr);
}

TEST_F(SceneChangeTest, DontDestroyOnLoadKeepsTheWholeTreeOfAChild) {
    GameObject* top = world.CreateObject("top");
    GameObject* child = world.CreateObject("child", top->transform);
    DontDestroyOnLoad(child);
    DontDestroyOnLoad(nullptr);  // ignored
    SceneManager::LoadScene(Fixture("second.json"));
    Frames(1);
    EXPECT_EQ(world.Find("top/child"), child);
}
