// The frame's order around the components: input first, then the components'
// steps, the frame's sound, drawing and presenting, and a scene change last.
#include <gtest/gtest.h>
#include "engine/core/objects/game_object.hpp"

#include "engine/core/frame_loop.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "test_components.hpp"

namespace {
// Puts journal writers in place of the frame's input, drawing and presenting, and adds one for
// sound. Component hooks write to the same journal, so one list shows the order of everything in a
// frame.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are shared by the whole program, so TearDown puts them back after a test that
        // changes scene.
        savedRoots_ = Resources::Roots();
        Statics::ResetAll();
        journal.clear();
        FrameHooks& h = FrameLoop::Hooks();
        h.input = [] { journal.push_back("input"); };
        h.draw = [] { journal.push_back("draw"); };
        h.present = [] { journal.push_back("present"); };
        // Appended behind whatever systems are already listed. TearDown's pop_back counts on this
        // entry still being the last one.
        FrameLoop::Systems().sound.push_back([](float) { journal.push_back("sound"); });
    }
    void TearDown() override {
        FrameLoop::Hooks() = {};
        FrameLoop::Systems().sound.pop_back();
        world.Clear();
        Statics::ResetAll();
        Resources::SetRoots(savedRoots_);
    }
    World world;
    std::vector<std::string> savedRoots_;
};
}  // namespace

TEST_F(FrameLoopTest, InputComesFirstAndDrawingAfterTheLateSteps) {
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "r", "components": [ { "type": "Recorder" } ] } ] })",
                               "scene");
    // Loading has already woken the object, so clearing here drops its Awake and OnEnable and
    // leaves only what the frame itself does.
    journal.clear();
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "r.Start", "r.Update", "r.LateUpdate", "sound", "draw",
                                                 "present"}));
    journal.clear();
    // The second frame has the same order without r.Start, which runs once.
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "r.Update", "r.LateUpdate", "sound", "draw", "present"}));
}

TEST_F(FrameLoopTest, ASceneChangeComesAfterTheFrameIsPresented) {
    SceneManager::SetBaseRoots(savedRoots_);
    // The raw string is closed and reopened around PIMZEL_TEST_DIR so that the fixture's path ends
    // up inside the JSON.
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "s", "components": [ { "type": "SceneSwitcher",
        "next": ")" + std::string(PIMZEL_TEST_DIR) + R"(/fixtures/core/scene_change/second.json" } ] } ] })",
                               "scene");
    journal.clear();
    FrameLoop::RunFrame(1.0f / 60.0f);
    // The old scene is torn down and the new one woken within the same RunFrame call, both after
    // "present". There is no new.Start yet, since no step has run in the new scene.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "s.Start", "s.Update", "s.LateUpdate", "sound", "draw",
                                                 "present", "s.OnDisable", "s.OnDestroy", "new.Awake",
                                                 "new.OnEnable"}));
}

TEST_F(FrameLoopTest, FramesRunWithoutHooks) {
    FrameLoop::Hooks() = {};  // tests that feed Input themselves and draw nothing
    // The sound writer sits in Systems() and not in Hooks(), so it is still called, and with no
    // objects in the world it is the only entry.
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"sound"}));
}

// A slow drawn frame runs several logic steps: the first takes the frame's input,
// the later ones only begin theirs; each step mixes its own sound; drawing is once.
TEST_F(FrameLoopTest, SeveralStepsDrawOnce) {
    // TearDown assigns an empty set of hooks, which removes this one as well.
    FrameLoop::Hooks().stepInput = [] { journal.push_back("stepInput"); };
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "r", "components": [ { "type": "Recorder" } ] } ] })",
                               "scene");
    // Gets r.Start out of the way, so that the steps counted below are all alike.
    FrameLoop::RunFrame(1.0f / 60.0f);  // the start
    journal.clear();
    int frameBefore = Time::frameCount;
    // The second argument is the number of logic steps to run and the result is how many did run.
    // Three steps give one "input", two "stepInput", three "sound" and a single "draw" and
    // "present".
    EXPECT_EQ(FrameLoop::RunFrame(1.0f / 60.0f, 3), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "r.Update", "r.LateUpdate", "sound", "stepInput", "r.Update",
                                                 "r.LateUpdate", "sound", "stepInput", "r.Update", "r.LateUpdate",
                                                 "sound", "draw", "present"}));
    EXPECT_EQ(Time::frameCount, frameBefore + 3);  // frame counts are logic steps
}

// A step that asks for a scene change is the drawn frame's last step.
TEST_F(FrameLoopTest, ASceneChangeEndsTheFramesSteps) {
    SceneManager::SetBaseRoots(savedRoots_);
    SceneLoader::LoadSceneText(R"({ "objects": [ { "name": "s", "components": [ { "type": "SceneSwitcher",
        "next": ")" + std::string(PIMZEL_TEST_DIR) + R"(/fixtures/core/scene_change/second.json" } ] } ] })",
                               "scene");
    journal.clear();
    // Four steps are allowed but one is run: the switch asked for in the first step drops the
    // other three, so s.Update appears once.
    EXPECT_EQ(FrameLoop::RunFrame(1.0f / 60.0f, 4), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "s.Start", "s.Update", "s.LateUpdate", "sound", "draw",
                                                 "present", "s.OnDisable", "s.OnDestroy", "new.Awake",
                                                 "new.OnEnable"}));
}
