// The main scene when the window changes size during a run: the layout follows, every
// interface button stays on screen (4:3 to 21:9) and the rotate arrows stay inside
// the window; one picture after a resize is held against a golden picture.
#include <gtest/gtest.h>
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/world.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/camera.hpp"
#include "frame/game_hooks.hpp"
#include "frame/nurse/nurse.hpp"
#include "tests/render/golden_image.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
struct Size {
    int w, h;
    const char* ratio;
};
constexpr Size k4x3{960, 720, "4:3"}, k16x9{1280, 720, "16:9"}, k19x9{1560, 720, "19.5:9"}, k21x9{1680, 720, "21:9"};

// SDL's offscreen surface keeps the size it was made with, so each run starts at
// its largest size and only shrinks: what it draws is then the whole picture.
struct ResizeRun {
    const char* name;
    Size start, then, last;
};
const ResizeRun kRuns[] = {
    {"wide_to_tablet_to_phone", k21x9, k4x3, k16x9},
    {"tall_to_phone_to_tablet", k19x9, k16x9, k4x3},
    {"wide_to_tall_to_phone", k21x9, k19x9, k16x9},
};

class ResizedGame {
public:
    ResizedGame(const std::string& name, Size start, int frames, const std::string& shot = "")
        : dir_("resize-" + name) {
        std::ofstream(dir_ / "saveFile.json") << R"({ "hasSeenIntro": true })";  // the room, not the front door of a new game
        std::vector<std::string> args = {"--headless", "--size", std::to_string(start.w) + "x" + std::to_string(start.h),
                                         "--frames", std::to_string(frames), "--data", dir_.string(), "--seed", "1",
                                         "--scene", "scenes/main"};
        if (!shot.empty()) args.insert(args.end(), {"--screenshot", shot});
        options_ = ParseOptions(args);
        session_ = std::make_unique<Session>(options_, PimzelGameHooks());
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        opened_ = backend->Open(options_, &error);
        EXPECT_TRUE(opened_) << error;
        session_->SetBackend(std::move(backend));
        session_->LoadFirstScene();
    }
    bool opened() const { return opened_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Step();
    }
    // As the window manager would: the window gets a new size and sends its events.
    void Resize(Size s) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, s.w, s.h);
    }
    int Finish() { return session_->Finish(); }

private:
    TempFolder dir_;
    Options options_;
    std::unique_ptr<Session> session_;
    bool opened_ = false;
};

// The button's touch area on screen, in pixels.
struct Rect {
    float x0, y0, x1, y1;
};
Rect ScreenRect(GameObject* button) {
    auto* box = button->GetComponent<BoxCollider2D>();
    Camera* cam = Camera::main();
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    if (!box || !cam) return r;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vector3 local{box->offset.x + sx * box->size.x, box->offset.y + sy * box->size.y, 0};
            Vector3 p = cam->WorldToScreenPoint(button->transform->TransformPoint(local));
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
        }
    return r;
}

void ExpectLaidOutFor(Size s) {
    SCOPED_TRACE(std::string(s.ratio) + " " + std::to_string(s.w) + "x" + std::to_string(s.h));
    ASSERT_EQ(Device::screenWidth, s.w);
    ASSERT_EQ(Device::screenHeight, s.h);
    Nurse* nurse = World::current().FindObjectOfType<Nurse>();
    ASSERT_NE(nurse, nullptr);
    EXPECT_FLOAT_EQ(Nurse::screenSize.x, float(s.w));
    EXPECT_FLOAT_EQ(Nurse::screenF, 10.0f / float(s.h));
    float W = float(s.w), H = float(s.h);
    GameObject* buttons[] = {nurse->backBtn, nurse->catBtn, nurse->phoneBtn, nurse->hintBtn};
    for (GameObject* b : buttons) {
        ASSERT_NE(b, nullptr);
        Rect r = ScreenRect(b);
        EXPECT_GE(r.x0, 0) << b->name;
        EXPECT_GE(r.y0, 0) << b->name;
        EXPECT_LE(r.x1, W) << b->name;
        EXPECT_LE(r.y1, H) << b->name;
        // Big enough to hit with a finger: at least 4 % of the screen height.
        EXPECT_GT(r.y1 - r.y0, 0.04f * H) << b->name;
    }
    // The arrows stand at the edges, each inside the window and inside its own touch zone.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 left = cam->WorldToScreenPoint(nurse->uiLeftRotate->transform->position());
    Vector3 right = cam->WorldToScreenPoint(nurse->uiRightRotate->transform->position());
    EXPECT_GE(left.x, 0);
    EXPECT_LT(left.x, 0.07f * W);
    EXPECT_GT(right.x, 0.93f * W);
    EXPECT_LE(right.x, W);
    for (Vector3 p : {left, right}) {
        EXPECT_GE(p.y, 0);
        EXPECT_LT(p.y, 0.9f * H);  // below the top band, where arrows never show
    }
}

class MainSceneResize : public ::testing::TestWithParam<ResizeRun> {};

TEST_P(MainSceneResize, ButtonsAndArrowsStayOnScreen) {
    const ResizeRun& run = GetParam();
    ResizedGame game(run.name, run.start, 200);
    ASSERT_TRUE(game.opened());
    game.Frames(5);
    ExpectLaidOutFor(run.start);
    int layouts = Nurse::layoutCount;
    game.Resize(run.then);
    game.Frames(2);
    ExpectLaidOutFor(run.then);
    EXPECT_EQ(Nurse::layoutCount, layouts + 1);
    game.Resize(run.last);
    game.Frames(2);
    ExpectLaidOutFor(run.last);
    EXPECT_EQ(Nurse::layoutCount, layouts + 2);
    // Frames at one size lay out nothing again.
    game.Frames(3);
    EXPECT_EQ(Nurse::layoutCount, layouts + 2);
}

INSTANTIATE_TEST_SUITE_P(Resize, MainSceneResize, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// A wide phone turned into a tablet-shaped window: camera, frame and buttons as a
// tablet has them, drawn at the new size.
TEST(MainSceneResizeScreen, LooksLikeATabletAfterTheResize) {
    TempFolder folder("resize-shot");
    fs::path shot = folder / "main.png";
    {
        ResizedGame game("shot", k21x9, 60, shot.string());
        ASSERT_TRUE(game.opened());
        game.Frames(10);
        game.Resize(k4x3);
        game.Frames(50);
        EXPECT_EQ(Nurse::iPadOne, 1);
        ASSERT_EQ(game.Finish(), 0);
    }
    auto picture = Png::Load(shot.string());
    ASSERT_TRUE(picture) << shot;
    EXPECT_EQ(picture->width, k4x3.w);
    EXPECT_EQ(picture->height, k4x3.h);
    EXPECT_TRUE(MatchesGolden(*picture, "main_resized_to_tablet"));
}
}  // namespace
