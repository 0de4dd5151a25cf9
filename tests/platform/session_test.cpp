#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/math/random.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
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
               {"1 up 0.5 0.5 7", "unexpected '7'"}};
    for (const Case& c : bad) {
        try {
            InputScript::Parse(c.text, "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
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
