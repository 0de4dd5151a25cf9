#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/math/random.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/input/input_script.hpp"
#include "engine/platform/session.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// Reads the pointer and the random generator every frame, so its result depends
// on both: two runs agree only when input and randomness repeat exactly.
class Wanderer : public Component {
public:
    static inline double sum = 0;
    void Update() override {
        Vector3 m = Input::mousePosition();
        sum = sum * 0.5 + Random::Range(0.0f, 1.0f) + (Input::GetMouseButton(0) ? m.x * 0.001 + m.y : 0.0);
        if (Input::GetKeyDown("s")) sum += 1000;
    }
};
REGISTER_COMPONENT(Wanderer, ExecutionOrder::Default);
STATIC_RESET(Wanderer) { Wanderer::sum = 0; }
const bool reported = (Statics::AddReport("Wanderer.sum", [](nlohmann::json& j) { j = Wanderer::sum; }), true);

// This program's own folder for the scene, the scripts and the data, gone at its exit.
const TempFolder& Folder() {
    static TempFolder temp("session");
    return temp;
}

std::string Temp(const std::string& name, const std::string& text) {
    auto p = Folder() / name;
    std::ofstream(p) << text;
    return p.string();
}

std::string RunOnce(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--frames", "40", "--data",
                                     Folder().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Session s(ParseOptions(args));
    s.LoadScene(Temp("wanderer.json", R"({ "objects": [ { "name": "w", "components": [ { "type": "Wanderer" } ] } ] })"));
    while (s.Step()) {
    }
    return s.StateJson();
}
}  // namespace

TEST(Session, SameSeedAndInputGiveTheSameState) {
    std::string script = Temp("walk.txt", "# a drag and a key\n3 down 0.5 0.5\n5 move 0.6 0.5\n9 up 0.6 0.4\n12 key S\n");
    std::string a = RunOnce({"--seed", "4", "--input", script});
    std::string b = RunOnce({"--seed", "4", "--input", script});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RunOnce({"--seed", "5", "--input", script}));
    EXPECT_NE(a, RunOnce({"--seed", "4"}));
    EXPECT_NE(a.find("\"frames\":40"), std::string::npos);
}

TEST(InputScript, ParsesEventsAndNamesTheBadLine) {
    InputScript s = InputScript::Parse("# comment\n\n2 down 0.1 0.2\n2 key escape # back\n4 tilt 0 1 -1\n", "t.txt");
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_EQ(s.events()[1].key, "escape");
    EXPECT_EQ(s.lastFrame(), 4);
    struct Case {
        const char* text;
        const char* part;
    } bad[] = {{"x down 1 1", "t.txt:1: expected a frame number"},
               {"1 down 1", "t.txt:1: expected x and y"},
               {"\n3 jump 1 1", "t.txt:2: unknown event 'jump'"},
               {"0 down 1 1", "frames count from 1"},
               {"1 up 0.5 0.5 7", "unexpected '7'"},
               {"1 down 1e30 0.5", "t.txt:1: x and y must be finite"},
               {"1 move nan 0.5", "t.txt:1: expected x and y"},
               {"1 tilt 0 inf -1", "t.txt:1: expected x, y and z"},
               {"1 tilt 0 5000 -1", "t.txt:1: x, y and z must be finite"},
               {"1 down6 0.5 0.5", "t.txt:1: fingers count from 1 to 5"},
               {"1 key2 0.5 0.5", "unknown event 'key2'"},
               {"1 down2 0.5", "expected x and y after 'down2'"},
               {"1 hold", "expected a key name"},
               {"1 wheel 0.5 0.5", "expected x, y and the notches after 'wheel'"},
               {"1 text ", "expected the typed text"}};
    for (const Case& c : bad) {
        try {
            InputScript::Parse(c.text, "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, OverlongLinesAreRefused) {
    std::string text = "1 down 0.5 0.5\n2 key " + std::string(5000, 'a') + "\n";
    try {
        InputScript::Parse(text, "t.txt");
        ADD_FAILURE() << "an overlong line was accepted";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("t.txt:2: line longer than 4096 characters"), std::string::npos) << e.what();
    }
}

// A position or tilt that is not finite stops at the input layer: further on it
// would reach the physics world and trip its checks.
TEST(Input, NonFinitePointerAndTiltValuesAreDropped) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (bool touch : {false, true}) {
        Input::Reset();
        Input::touchSupported = touch;
        Input::PointerDown({nan, 10});
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::touchCount(), 0);
        Input::PointerDown({10, 20});
        Input::PointerMove({inf, 20});
        Input::PointerUp({10, -inf});
        Vector2 at = touch ? Input::GetTouch(0).position : Vector2{Input::mousePosition().x, Input::mousePosition().y};
        EXPECT_EQ(at, (Vector2{10, 20})) << "touch " << touch;
        if (touch) EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        else EXPECT_TRUE(Input::GetMouseButton(0));
        Input::BeginFrame();  // a release waits for the frame after its press
        Input::PointerUp({12, 22});
        if (touch) EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        else EXPECT_FALSE(Input::GetMouseButton(0));
    }
    Input::touchSupported = false;
    Input::SetAcceleration({0, 1, -1});
    Input::SetAcceleration({nan, 0, -1});
    EXPECT_EQ(Input::acceleration, (Vector3{0, 1, -1}));
    Input::Reset();
}

TEST(InputScript, RecordingReplaysToTheSameInput) {
    InputRecorder rec;
    rec.Add(2, "down", {0.25f, 0.5f});
    rec.Add(3, "move", {0.3f, 0.5f});
    rec.Add(4, "up", {0.3f, 0.5f});
    rec.AddKey(4, "escape");
    InputScript s = InputScript::Parse(rec.text(), "rec");
    Input::Reset();
    Input::touchSupported = true;
    std::vector<TouchPhase> phases;
    for (int f = 1; f <= 5; ++f) {
        Input::BeginFrame();
        s.Apply(f, {1000, 500});
        if (Input::touchCount()) phases.push_back(Input::GetTouch(0).phase);
        if (f == 3) {
            EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 300);
        }
        if (f == 4) {
            EXPECT_TRUE(Input::GetKeyDown("Escape"));
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    Input::touchSupported = false;
    Input::Reset();
}

// The wheel turns where the mouse stands, on any device, for one frame; typed text
// keeps its blanks and comes in the frame it was typed; both survive a recording.
TEST(InputScript, WheelAndTypedTextReplayAndRecord) {
    InputScript s = InputScript::Parse("2 wheel 0.25 0.5 -3\n3 text Mr  Whiskers ö\n", "t.txt");
    for (bool touch : {false, true}) {
        Input::Reset();
        Input::touchSupported = touch;
        InputRecorder rec;
        InputScript play = s;
        for (int f = 1; f <= 4; ++f) {
            Input::BeginFrame();
            play.Apply(f, {1000, 500}, &rec);
            EXPECT_EQ(Input::mouseScrollDelta().y, f == 2 ? -3.0f : 0.0f) << "frame " << f;
            EXPECT_EQ(Input::typedText(), f == 3 ? "Mr  Whiskers ö" : "") << "frame " << f;
            if (f == 2) {
                EXPECT_EQ(Input::mousePosition().x, 250);
            }
        }
        InputScript again = InputScript::Parse(rec.text(), "rec");
        ASSERT_EQ(again.events().size(), 2u) << rec.text();
        EXPECT_EQ(again.events()[0].kind, InputEvent::Wheel);
        EXPECT_EQ(again.events()[0].value.z, -3);
        EXPECT_EQ(again.events()[1].key, "Mr  Whiskers ö");
    }
    Input::touchSupported = false;
    Input::Reset();
}

// Several fingers at once are touches of their own on any device, and a held key
// stays down until its release; both survive a recording.
TEST(InputScript, FurtherFingersAndHeldKeysReplayAndRecord) {
    const char* text = "2 down 0.1 0.5\n2 down2 0.3 0.5\n2 down3 0.5 0.5\n2 hold space\n3 move2 0.4 0.5\n"
                       "4 up2 0.4 0.5\n4 up 0.1 0.5\n5 up3 0.5 0.5\n5 release space\n";
    for (bool touch : {true, false}) {
        InputRecorder rec;
        InputScript first = InputScript::Parse(text, "t.txt");
        for (int pass = 0; pass < 2; ++pass) {
            InputScript s = pass == 0 ? first : InputScript::Parse(rec.text(), "rec");
            Input::Reset();
            Input::touchSupported = touch;
            std::vector<int> counts;
            std::vector<bool> space;
            for (int f = 1; f <= 7; ++f) {
                Input::BeginFrame();
                s.Apply(f, {1000, 500}, pass == 0 ? &rec : nullptr);
                counts.push_back(Input::touchCount());
                space.push_back(Input::GetKey("space"));
                if (f == 3) {
                    Touch second = Input::GetTouch(touch ? 1 : 0);
                    EXPECT_EQ(second.fingerId, 1);
                    EXPECT_FLOAT_EQ(second.position.x, 400);
                    EXPECT_EQ(second.phase, TouchPhase::Moved);
                }
            }
            // With the mouse the leading finger is the mouse button, not a touch. The third
            // finger leads anew in frame 5 ("began" again), so its lift shows a frame later.
            std::vector<int> expected = touch ? std::vector<int>{0, 3, 3, 3, 1, 1, 0} : std::vector<int>{0, 2, 2, 2, 1, 1, 0};
            EXPECT_EQ(counts, expected) << "touch " << touch << " pass " << pass;
            EXPECT_EQ(space, (std::vector<bool>{false, true, true, true, false, false, false})) << "pass " << pass;
        }
    }
    Input::touchSupported = false;
    Input::Reset();
}

TEST(Session, TheGameHandsInItsFirstSceneSettingsOverlayAndTools) {
    std::string scene = Temp("hooked.json", R"({ "objects": [ { "name": "w", "components": [ { "type": "Wanderer" } ] } ] })");
    std::string next = Temp("hooked_next.json", R"({ "objects": [ { "name": "v" } ] })");
    std::vector<std::string> args = {"--headless", "--frames", "3", "--debug-overlay", "--lang", "en"};
    std::string configuredLang;
    GameHooks game;
    game.firstScene = scene;
    game.configure = [&](const Options& o) { configuredLang = o.lang; };
    game.createDebugOverlay = [] { return World::current().CreateObject("overlay"); };
    {
        Session s(ParseOptions(args), game);
        EXPECT_EQ(configuredLang, "en");
        s.LoadFirstScene();
        ASSERT_NE(World::current().Find("w"), nullptr);
        GameObject* overlay = World::current().Find("overlay");
        ASSERT_NE(overlay, nullptr);
        // The overlay goes on through a scene change inside the game.
        SceneManager::LoadScene(next);
        EXPECT_TRUE(s.Step());
        EXPECT_EQ(World::current().Find("w"), nullptr);
        EXPECT_NE(World::current().Find("v"), nullptr);
        EXPECT_EQ(World::current().Find("overlay"), overlay);
    }
    // The tools replace the game when they were asked for; otherwise the game runs.
    for (std::optional<int> code : {std::optional<int>(7), std::optional<int>()}) {
        game.runTools = [code](const Options&) { return code; };
        Session s(ParseOptions(args), game);
        s.LoadFirstScene();
        EXPECT_EQ(s.Run(), code.value_or(0));
        EXPECT_EQ(s.frame(), code ? 0 : 3);
    }
    // Without a first scene from the game or the command line there is nothing to start.
    Session bare(ParseOptions({"--headless"}));
    EXPECT_THROW(bare.LoadFirstScene(), SceneError);
}

namespace {
// Counts drawn frames; paced like a window the player watches, or not.
class CountingBackend : public Backend {
public:
    explicit CountingBackend(bool paced, int* draws) : paced_(paced), draws_(draws) {}
    bool PumpEvents(int frame) override {
        pumpedAt.push_back(frame);
        return true;
    }
    std::vector<int> pumpedAt;  // the frames that took the window's events
    void Draw() override { ++*draws_; }
    bool paced() const override { return paced_; }

private:
    bool paced_;
    int* draws_;
};

struct OneStepRun {
    const char* name;
    bool paced;                // a window, or offscreen
    bool replaysScript;        // --input
};
class SessionStepsPerFrame : public ::testing::TestWithParam<OneStepRun> {};
}  // namespace

// Offscreen runs, and replays even in a window, draw each logic step: input
// scripts stay frame-exact.
TEST_P(SessionStepsPerFrame, OneStepPerDrawnFrame) {
    const OneStepRun& r = GetParam();
    std::vector<std::string> args = {"--headless", "--frames", "12", "--data",
                                     std::filesystem::temp_directory_path().string()};
    if (r.replaysScript) args.insert(args.end(), {"--input", Temp("steps_input.txt", "3 down 0.5 0.5\n5 up 0.5 0.5\n")});
    int draws = 0;
    Session s(ParseOptions(args));
    s.SetBackend(std::make_unique<CountingBackend>(r.paced, &draws));
    s.LoadScene(Temp("wanderer.json", R"({ "objects": [ { "name": "w", "components": [ { "type": "Wanderer" } ] } ] })"));
    EXPECT_EQ(s.Run(), 0);
    EXPECT_EQ(s.frame(), 12);
    EXPECT_EQ(Time::frameCount, 12);
    EXPECT_EQ(draws, 12);
}

INSTANTIATE_TEST_SUITE_P(Runs, SessionStepsPerFrame,
                         ::testing::Values(OneStepRun{"headless", false, false}, OneStepRun{"headless_replay", false, true},
                                           OneStepRun{"window_replay", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several steps in one drawn frame are several frames to the scripts and the count.
TEST(Session, AFrameOfSeveralStepsCountsEachStep) {
    int draws = 0;
    Session s(ParseOptions({"--headless", "--frames", "10", "--data", std::filesystem::temp_directory_path().string()}));
    auto backend = std::make_unique<CountingBackend>(false, &draws);
    CountingBackend* b = backend.get();
    s.SetBackend(std::move(backend));
    s.LoadScene(Temp("wanderer.json", R"({ "objects": [ { "name": "w", "components": [ { "type": "Wanderer" } ] } ] })"));
    EXPECT_TRUE(s.StepFrame(4));
    EXPECT_EQ(s.frame(), 4);
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(s.StepFrame(4));
    EXPECT_FALSE(s.StepFrame(4));  // --frames 10: only 2 more
    EXPECT_EQ(s.frame(), 10);
    EXPECT_EQ(draws, 3);
    // The window's events are taken once a drawn frame, by its first step.
    EXPECT_EQ(b->pumpedAt, (std::vector<int>{1, 5, 9}));
}
