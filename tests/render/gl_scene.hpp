#pragma once
// A headless window with a renderer, shared by the drawing tests of one suite, and
// the small textures the test pictures are made of.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/gl/renderer.hpp"
#include "engine/render/gl/screen_capture.hpp"
#include "engine/render/sprites/sprite_draw.hpp"

class GlScene : public ::testing::Test {
public:
    static constexpr int kWidth = 320, kHeight = 180;
    // Looking along +z from (0, 0, -6): about 26 pixels a unit at z = 0.
    static CameraView TestCamera();

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws the list and reads the picture back.
    Image Draw(DrawList& list, Color background = {0.2f, 0.2f, 0.25f, 1});
    RenderStats lastStats;

    static SdlWindow* window;
    static Renderer* renderer;
};

// A sprite of one colour, w x h pixels at `ppu`.
std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, float ppu = 32);
// A disc of full alpha inside `radius`, faint (alpha 0.1) out to the edge.
std::shared_ptr<Sprite> DiscSprite(int size, float radius, Color c, float ppu = 32);
// Vertical stripes, so a clip shows its edges.
std::shared_ptr<Sprite> StripedSprite(int w, int h, Color a, Color b, float ppu = 32);
