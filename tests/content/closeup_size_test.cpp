// Every close-up drawn for the size it is shown: at 1920×1080 no sprite of an open
// close-up may be drawn larger than its own pixels (a blurry, enlarged picture
// looks unfinished next to the crisp room). Each view is opened by the frame
// controller in the main scene, and every active sprite's quad is projected with
// the camera to compare its screen pixels with the sprite's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/game_hooks.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/computer/computer_controller.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// A sprite may show a little larger than drawn (a close-up shifted towards the
// camera, a wobble): up to this much is not seen as blur.
constexpr float kMostEnlarged = 1.1f;

// Second-layer views, opened from inside another close-up: they open on layer 2.
const std::set<std::string> kSecondLayer = {"spuele",      "temperatron", "apfel detail", "chips detail",
                                            "toast detail", "karton",      "quanten-computer", "magnete"};

// Close-ups kept in the main scene under the detail groups rather than in Details/.
const char* const kSceneViews[] = {"schrank oben", "spiegel"};

// Sprites that may be stretched, by sprite name: they carry no drawing of their own.
// "main/white" is the 64 px plain backdrop that close-ups tint ("bgc") and stretch
// to cover the screen; "ui/darkness" is the flat full-screen veil of the dark room.
const std::set<std::string> kPlainFills = {"main/white", "ui/darkness"};

// Close-ups of other parts of the house whose art is drawn elsewhere; known to be
// shown larger than drawn for now ("view/object" or a whole view by its name).
// The mirror's camera picture is the live camera, stretched to its glass.
// The sink's water is one flat translucent colour, shaped by its level's 256 px edge map,
// which the cockroaches read at that size (the build makes 80 of them): stretched it
// stays a flat colour with a soft edge.
const std::set<std::string> kKnownElsewhere = {"spiegel/mirror", "spuele/sink/water"};

struct Finding {
    std::string object, sprite;
    float enlarged;
};

std::string PathIn(Transform* t, Transform* root) {
    std::string path;
    for (; t && t != root; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
    return path;
}

// Screen pixels per sprite pixel, the largest along either side of the quad.
float Enlargement(SpriteRenderer* sr, Camera* cam) {
    const Sprite& s = *sr->sprite;
    // A sliced sprite keeps its corners at their own size and stretches only its flat
    // middle: its corners, at the sprite's own size, are what must stay sharp.
    Vector2 size = s.size();
    float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
    Transform* t = sr->transform();
    auto screen = [&](float x, float y) {
        Vector3 p = cam->WorldToScreenPoint(t->TransformPoint({x, y, 0}));
        return Vector2{p.x, p.y};
    };
    Vector2 a = screen(x0, y0), b = screen(x1, y0), c = screen(x0, y1), d = screen(x1, y1);
    auto len = [](Vector2 p, Vector2 q) { return std::hypot(p.x - q.x, p.y - q.y); };
    float across = std::max(len(a, b), len(c, d)) / s.rect.width;
    float up = std::max(len(a, c), len(b, d)) / s.rect.height;
    return std::max(across, up);
}

// The game saves when its run finishes: that must happen while the run's data folder exists.
struct FinishedBeforeTheFolderGoes {
    Session& session;
    ~FinishedBeforeTheFolderGoes() { session.Finish(); }
};

// What a view shows besides what it shows at first: set up by the save it opens with, and
// by a step on the open view (with frames to follow) where no save leads there.
struct ViewState {
    std::string save = R"({ "hasSeenIntro": true })";
    std::function<void(GameObject* open)> then;
};

// Opens the view in the main scene at 1920×1080 and lists what shows too big.
std::vector<Finding> Measure(const std::string& view, std::string* error, const ViewState& state = {}) {
    TempFolder temp("closeup-size");
    std::ofstream(temp.path() / "saveFile.json") << state.save;
    Session session(ParseOptions({"--headless", "--size", "1920x1080", "--frames", "100000", "--data",
                                  temp.string(), "--seed", "1", "--scene", "scenes/main"}),
                    PimzelGameHooks());
    FinishedBeforeTheFolderGoes finish{session};
    session.LoadFirstScene();
    for (int i = 0; i < 5; ++i) session.Step();
    World& world = World::current();
    Nurse* nurse = world.FindObjectOfType<Nurse>(true);
    if (!nurse) {
        *error = "the main scene has no frame controller";
        return {};
    }
    int layer = kSecondLayer.count(view) ? 2 : 1;
    GameObject* opener = world.CreateObject("closeup opener");
    auto* thing = opener->AddComponent<ThingScript>();
    bool kept = std::find(std::begin(kSceneViews), std::end(kSceneViews), view) != std::end(kSceneViews);
    if (kept) {
        GameObject* group = layer == 1 ? nurse->detailGroup.get() : nurse->detail2Group.get();
        Transform* tmpl = group ? group->transform->Find(view) : nullptr;
        if (!tmpl) {
            *error = "the main scene keeps no close-up '" + view + "' under its detail group";
            return {};
        }
        thing->linksTo = tmpl->gameObject();
    } else {
        thing->linksToAsName = view;
    }
    nurse->ShowDetail(thing, layer, true);
    GameObject* open = layer == 1 ? nurse->activeDetail.get() : nurse->activeDetail2.get();
    if (!open) {
        *error = "the frame controller did not open '" + view + "'";
        return {};
    }
    // Let the view's own scripts place their things, as the player first sees them.
    for (int i = 0; i < 40; ++i) session.Step();
    open = layer == 1 ? nurse->activeDetail.get() : nurse->activeDetail2.get();
    if (open && state.then) {
        state.then(open);
        for (int i = 0; i < 90; ++i) session.Step();
        open = layer == 1 ? nurse->activeDetail.get() : nurse->activeDetail2.get();
    }
    Camera* cam = Camera::main();
    if (!open || !cam) {
        *error = "'" + view + "' closed itself or there is no camera";
        return {};
    }
    std::vector<Finding> found;
    for (SpriteRenderer* sr : open->GetComponentsInChildren<SpriteRenderer>(false)) {
        if (!sr->isActiveAndEnabled() || !sr->sprite || kPlainFills.count(sr->sprite->name)) continue;
        std::string path = PathIn(sr->transform(), open->transform);
        if (kKnownElsewhere.count(view + "/" + path)) continue;
        float e = Enlargement(sr, cam);
        if (e > kMostEnlarged) found.push_back({path, sr->sprite->name, e});
    }
    return found;
}

class CloseupSize : public ::testing::TestWithParam<std::string> {};

TEST_P(CloseupSize, NoSpriteIsShownLargerThanDrawn) {
    const std::string& view = GetParam();
    std::string error;
    std::vector<Finding> found = Measure(view, &error);
    ASSERT_TRUE(error.empty()) << error;
    for (const Finding& f : found)
        ADD_FAILURE() << "close-up '" << view << "': object '" << f.object << "' shows sprite '" << f.sprite << "' "
                      << std::round(f.enlarged * 100) / 100 << "x its drawn size";
}

std::vector<std::string> AllCloseups() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(PIMZEL_TEST_DIR) / ".." / "content" / "Details"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const char* v : kSceneViews) names.push_back(v);
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return kKnownElsewhere.count(n) > 0; }),
                names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Views, CloseupSize, ::testing::ValuesIn(AllCloseups()), [](const auto& info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

// The views in every state a player sees them: the TV's ball game and broken screen, the
// computer's adverts and shop, the fridge hot and cold (its heat and frost frames).
struct StateCase {
    const char* name;
    const char* view;
    ViewState state;
};

std::vector<StateCase> StateCases() {
    auto adverts = [](GameObject* open) {
        if (auto* computer = open->GetComponentInChildren<ComputerController>(true)) {
            computer->atScreenPhase = 1;  // as after the password: the adverts pop up
            computer->phaseTimer = 0;
        }
    };
    return {
        {"tv_ball_game", "TV", {R"({ "hasSeenIntro": true, "tvChannel": 2 })", nullptr}},
        {"tv_broken", "TV", {R"({ "hasSeenIntro": true, "tvChannel": 4 })", nullptr}},
        {"computer_adverts", "quanten-computer", {R"({ "hasSeenIntro": true })", adverts}},
        {"computer_shop", "quanten-computer", {R"({ "hasSeenIntro": true, "hasBoughtHammer": true })", nullptr}},
        {"fridge_hot", "kuehlschrank", {R"({ "hasSeenIntro": true, "fridgeTemperature": 0.0 })", nullptr}},
        {"fridge_cold", "kuehlschrank", {R"({ "hasSeenIntro": true, "fridgeTemperature": 1.0, "appleIceThere": false })", nullptr}},
        // The cat flap with its stairs lit: the whole neon, its runs and planks, the lump in its frame.
        {"catflap_lit", "katzenklappe", {R"({ "hasSeenIntro": true, "hallStairsUnlocked": true })", nullptr}},
    };
}

class CloseupSizeInState : public ::testing::TestWithParam<StateCase> {};

TEST_P(CloseupSizeInState, NoSpriteIsShownLargerThanDrawn) {
    const StateCase& c = GetParam();
    std::string error;
    std::vector<Finding> found = Measure(c.view, &error, c.state);
    ASSERT_TRUE(error.empty()) << error;
    for (const Finding& f : found)
        ADD_FAILURE() << "close-up '" << c.view << "' (" << c.name << "): object '" << f.object << "' shows sprite '"
                      << f.sprite << "' " << std::round(f.enlarged * 100) / 100 << "x its drawn size";
}

INSTANTIATE_TEST_SUITE_P(States, CloseupSizeInState, ::testing::ValuesIn(StateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The check itself, on a small close-up of its own: the stretched picture is named
// with its path and sprite, the sharp one and the plain backdrop are not.
TEST(CloseupSizeCheck, AStretchedSpriteIsNamedAndOnlyThatOne) {
    std::vector<std::string> saved = Resources::Roots(), roots = saved;
    roots.push_back(std::string(PIMZEL_TEST_DIR) + "/fixtures/closeup");
    Resources::SetRoots(roots);
    std::string error;
    std::vector<Finding> found = Measure("blurry view", &error);
    Resources::SetRoots(saved);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].object, "shelf/stretched");
    EXPECT_EQ(found[0].sprite, "ui/back_btn");
    // Twice its size in a view where a sprite at scale 1 shows at about its own pixels.
    EXPECT_GT(found[0].enlarged, 1.7f);
    EXPECT_LT(found[0].enlarged, 2.4f);
}

// A close-up that is not there is an error, never a pass with nothing measured.
TEST(CloseupSizeCheck, AMissingCloseupIsAnError) {
    std::string error;
    EXPECT_TRUE(Measure("no such close-up", &error).empty());
    EXPECT_NE(error.find("no such close-up"), std::string::npos) << error;
}

// Every close-up kept in the scene is measured: a new one under a detail group must be
// added to the list above.
TEST(CloseupSizeCheck, EveryCloseupKeptInTheSceneIsMeasured) {
    TempFolder temp("closeup-kept");
    std::ofstream(temp.path() / "saveFile.json") << R"({ "hasSeenIntro": true })";
    Session session(ParseOptions({"--headless", "--size", "1920x1080", "--frames", "10", "--data", temp.string(),
                                  "--scene", "scenes/main"}),
                    PimzelGameHooks());
    FinishedBeforeTheFolderGoes finish{session};
    session.LoadFirstScene();
    session.Step();
    Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
    ASSERT_NE(nurse, nullptr);
    for (GameObject* group : {nurse->detailGroup.get(), nurse->detail2Group.get()}) {
        ASSERT_NE(group, nullptr);
        for (Transform* child : group->transform->children()) {
            const std::string& n = child->gameObject()->name;
            if (n == "mask" || child->gameObject() == nurse->activeDetail.get()) continue;
            bool listed = std::find(std::begin(kSceneViews), std::end(kSceneViews), n) != std::end(kSceneViews);
            EXPECT_TRUE(listed || kKnownElsewhere.count(n)) << "close-up '" << n << "' in the scene is not measured";
        }
    }
}
}  // namespace
