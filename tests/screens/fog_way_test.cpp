// The new player's first moment in the fog, as drawn (phone): the cat waits to be
// touched and a gloved hand taps at it; the swipe hint waits for the room to be free
// (every action is locked in the fog). (The hand leaving once the cat was touched:
// opening_ending/cat_tap_hint_test.cpp.)
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/png.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct Region {
    int x0, y0, x1, y1;
};
// Near white of the glove and of the swipe arrows; the cat's fur and the room are darker.
int WhitePixels(const Image& img, Region r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const uint8_t* p = &img.rgba[size_t(y * img.width + x) * 4];
            n += p[0] >= 245 && p[1] >= 243 && p[2] >= 230;
        }
    return n;
}

const Region kCatChest{600, 520, 760, 700};                       // where the hand taps
const Region kSwipeArrows[] = {{575, 385, 620, 405}, {660, 385, 705, 405}};  // above the cat's head

Image Shot(int frames) {
    TempFolder data("fog-way");
    std::string script = (data.path() / "script.txt").string();
    std::ifstream intro(std::string(PIMZEL_TEST_DIR) + "/playthrough/intro_door_box_fog.txt");
    std::ofstream(script) << intro.rdbuf();
    std::string png = (data.path() / "shot.png").string();
    Options options = ParseOptions({"--headless", "--device", "phone", "--frames", std::to_string(frames), "--data",
                                    data.path().string(), "--input", script, "--screenshot", png, "--scene", "scenes/main"});
    {
        Session session(options, PimzelGameHooks());
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        if (!backend->Open(options, &error)) ADD_FAILURE() << error;
        session.SetBackend(std::move(backend));
        session.LoadFirstScene();
        session.Run();
    }
    std::optional<Image> img = Png::Load(png);
    return img ? *img : Image{};
}
}  // namespace

TEST(FogWay, AHandTapsAtTheWaitingCatAndNoSwipeHintShowsWhileLocked) {
    Image waiting = Shot(860);  // the box opened at 545, the hand comes 4 s into the fog
    ASSERT_EQ(waiting.width, 1280);
    EXPECT_GT(WhitePixels(waiting, kCatChest), 1500) << "the hand over the cat";
    for (Region r : kSwipeArrows) EXPECT_LT(WhitePixels(waiting, r), 60) << "no swipe arrows in the locked fog";

}
