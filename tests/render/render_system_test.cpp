// The drawing components as scene files write them, and what the renderer collects
// from a scene each frame.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "tests/render/gl_scene.hpp"
#include "tests/render/golden_image.hpp"

namespace {

// A camera, a sliced bubble under a mask, a plain sprite, a hidden one and a line.
const char* kScene = R"({ "name": "render fixture", "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -6],
    "components": [ { "type": "Camera", "fieldOfView": 60, "backgroundColor": [0.61, 0.75, 0.85, 1] } ] },
  { "name": "mask", "pos": [1.5, 0, 0], "scale": 0.6,
    "components": [ { "type": "SpriteMask", "sprite": "demo/mask", "isCustomRange": true,
                      "backSortingLayer": "Default", "backSortingOrder": 0,
                      "frontSortingLayer": "Default", "frontSortingOrder": 5 } ] },
  { "name": "bubble", "pos": [1.5, 0, 0],
    "components": [ { "type": "SpriteRenderer", "sprite": "ui/bubble", "drawMode": "sliced", "size": [4, 2],
                      "sortingOrder": 2, "maskInteraction": "inside", "color": [1, 0.9, 0.8, 1] } ] },
  { "name": "heart", "pos": [-2.5, 0.5, 1], "rot": [0, 0, 15],
    "components": [ { "type": "SpriteRenderer", "sprite": "ui/heart", "sortingLayerName": "Cat", "flipX": true } ] },
  { "name": "hidden", "active": false,
    "components": [ { "type": "SpriteRenderer", "sprite": "ui/heart" } ] },
  { "name": "off",
    "components": [ { "type": "SpriteRenderer", "sprite": "ui/heart", "enabled": false } ] },
  { "name": "line",
    "components": [ { "type": "LineRenderer", "positions": [[-4, -2, 0], [-1, -1.2, 0], [1, -2, 0]],
                      "widthCurve": [[0, 0.05], [1, 0.3]], "startColor": [0.9, 0.7, 0.2, 1],
                      "endColor": [0.3, 0.6, 0.6, 1], "sortingOrder": 9 } ] }
] })";

class RenderSystemScene : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        World::current().Clear();
        SceneLoader::LoadSceneText(kScene, "render fixture");
    }
    void TearDown() override { World::current().Clear(); }
};

}  // namespace

TEST(SpriteResources, LoadByNameWithTheSidecar) {
    Sprite* bubble = Sprite::Get("ui/bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->resourceName(), "ui/bubble");
    EXPECT_EQ(bubble->border.left, 92);
    EXPECT_EQ(bubble->border.top, 52);
    EXPECT_EQ(Sprite::Get("ui/bubble"), bubble);  // loaded once
    Sprite* heart = Sprite::Get("ui/heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->pivot, (Vector2{0.5f, 0.5f}));  // no sidecar: centred, 100 ppu
    EXPECT_EQ(heart->pixelsPerUnit, 100);
    // Puzzles read the pixels on the CPU: the middle of the heart is opaque, the corner clear.
    EXPECT_GT(heart->GetPixel(int(heart->rect.width / 2), int(heart->rect.height / 2)).a, 0.9f);
    EXPECT_LT(heart->GetPixel(0, 0).a, 0.1f);
    EXPECT_EQ(Sprite::Get("ui/no_such_sprite"), nullptr);
}

TEST(SortingLayerField, NamesAndValues) {
    SortingLayer cat = "Cat";
    EXPECT_EQ(cat.value, 35);  // in front of both close-up layers, below the buttons
    EXPECT_GT(cat.value, SortingLayer("Detail2").value);
    EXPECT_LT(cat.value, SortingLayer("UI").value);
    EXPECT_TRUE(cat == "Cat");
    EXPECT_EQ(SortingLayer("nonsense").value, 0);
    EXPECT_EQ(SortingLayer::FromValue(7).name(), "7");
}

TEST_F(RenderSystemScene, ComponentsReadTheirFields) {
    auto* bubble = World::current().Find("bubble")->GetComponent<SpriteRenderer>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(bubble->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(bubble->drawnSize(), (Vector2{4, 2}));
    auto* heart = World::current().Find("heart")->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(heart->sortingLayerName == "Cat");
    EXPECT_TRUE(heart->flipX);
    auto* mask = World::current().Find("mask")->GetComponent<SpriteMask>();
    EXPECT_EQ(mask->range().front, (SortingKey{0, 5}));
    EXPECT_TRUE(mask->range().Contains({0, 2}));
    EXPECT_FALSE(mask->range().Contains({10, 0}));
    EXPECT_EQ(Camera::main()->gameObject()->name, "Main Camera");
}

TEST_F(RenderSystemScene, CollectsOnlyActiveEnabledRenderers) {
    DrawList list;
    CollectScene(list, MainView(kWidth, kHeight));
    EXPECT_EQ(list.masks().size(), 1u);
    EXPECT_EQ(list.items().size(), 3u);  // bubble, heart, line; not the inactive or disabled ones
    World::current().Find("heart")->SetActive(false);
    World::current().Find("bubble")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    list.Clear();
    CollectScene(list, MainView(kWidth, kHeight));
    EXPECT_EQ(list.items().size(), 1u);
}

TEST_F(RenderSystemScene, CameraComponentConvertsAtTheScreenSize) {
    Camera* cam = Camera::main();
    // The object at the camera's axis, 6 units ahead, lands in the middle of the screen.
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, cam->pixelWidth() / 2.0f, 1e-3f);
    EXPECT_NEAR(s.y, cam->pixelHeight() / 2.0f, 1e-3f);
    EXPECT_NEAR(s.z, 6, 1e-4f);
    Ray r = cam->ScreenPointToRay(s);
    EXPECT_NEAR(r.direction.z, 1, 1e-5f);
}

TEST_F(RenderSystemScene, DrawsTheSceneAsTheMainCameraSeesIt) {
    RenderSystem system;
    ASSERT_TRUE(system.Init());
    RenderStats stats = system.DrawFrame(kWidth, kHeight);
    EXPECT_EQ(stats.masks, 1);
    EXPECT_EQ(stats.items, 3);
    EXPECT_TRUE(MatchesGolden(ReadFramebuffer(kWidth, kHeight), "scene_components"));
}

TEST(WindowOptions, DevicePresetsAndSizes) {
    struct Case {
        const char* device;
        bool known;
        int w, h;
    } cases[] = {{"phone", true, 1280, 720}, {"tall", true, 1560, 720}, {"tablet", true, 1024, 768}, {"toaster", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(DevicePresetSize(c.device, w, h), c.known) << c.device;
        EXPECT_EQ(w, c.w) << c.device;
        EXPECT_EQ(h, c.h) << c.device;
    }
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowSize("640x480", w, h));
    EXPECT_EQ(w, 640);
    for (const char* bad : {"640", "x480", "640x", "0x480", "-5x4", "99999x2", "64ax48"})
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
}

TEST(HeadlessScreenshot, ScreenshotIsAnEs3PictureAtThePresetSize) {
    World::current().Clear();
    SceneLoader::LoadSceneText(kScene, "render fixture");
    WindowOptions o;
    ASSERT_TRUE(DevicePresetSize("tall", o.width, o.height));
    o.headless = true;
    SdlWindow window;
    RenderSystem system;
    std::string error;
    ASSERT_TRUE(window.Open(o, &error)) << error;
    ASSERT_TRUE(system.Init(&error)) << error;
    EXPECT_EQ(window.drawableWidth(), 1560);
    std::string version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
    system.DrawFrame(1560, 720);
    window.Present();  // the capture draws again: after a swap the back buffer is undefined
    std::string path = std::string(PIMZEL_ASSET_DIR) + "/../screen_test.png";
    ASSERT_TRUE(system.CaptureToPng(path, 1560, 720));
    auto img = Png::Load(path);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 1560);
    EXPECT_EQ(img->height, 720);
    // The bubble's cream middle, not the sky, lies where the camera puts the bubble.
    Vector3 at = MainView(1560, 720).WorldToScreenPoint({1.5f, 0.3f, 0});
    const uint8_t* p = &img->rgba[(size_t(719 - int(at.y)) * 1560 + size_t(at.x)) * 4];
    EXPECT_GT(p[0], 230);
    EXPECT_GT(p[1], 200);
    World::current().Clear();
}

TEST(DemoScene, LoadsWithEverySpriteItNames) {
    World::current().Clear();
    SceneLoader::LoadSceneFile(std::string(PIMZEL_SOURCE_DIR) + "/content/scenes/demo.json");
    DrawList list;
    CollectScene(list, MainView(1280, 720));
    EXPECT_EQ(list.masks().size(), 3u);  // the detail disc, the veil's hole, the phone's screen
    // Four walls, four things, two close-ups, the veil, two bubbles and the garland;
    // the phone's body and nine texts (two bubbles, the phone's title, six messages);
    // what lies outside the view is counted as left out instead of drawn.
    EXPECT_EQ(list.items().size() + size_t(list.culledCount()), 24u);
    EXPECT_GT(list.items().size(), 20u);
    for (SpriteRenderer* r : SpriteRenderer::All()) {
        if (r->gameObject()->world() == &World::current()) {
            EXPECT_NE(r->sprite, nullptr) << r->gameObject()->name;
        }
    }
    World::current().Clear();
}

TEST_F(RenderSystemScene, SpritesOutsideTheViewAreLeftOutMasksAreKept) {
    // The heart moved to places around the view: only where part of it shows is it drawn.
    struct Case {
        Vector3 pos;
        bool drawn;
    } cases[] = {
        {{-2.5f, 0.5f, 1}, true},    // in view
        {{-5.2f, 0.5f, 0}, true},    // across the left edge: half of it shows
        {{-30, 0.5f, 0}, false},     // far left
        {{0, 30, 0}, false},         // far above
        {{0, 0, -20}, false},        // behind the camera
        {{0, 0, 2000}, false},       // beyond the far plane
    };
    Transform* heart = World::current().Find("heart")->transform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos.x + c.pos.y * 10 + c.pos.z * 100);
        heart->localPosition = c.pos;
        DrawList list;
        CollectScene(list, MainView(kWidth, kHeight));
        bool found = false;
        for (const DrawItem& item : list.items()) found |= item.settings.sorting.layer == SortingLayer("Cat").value;
        EXPECT_EQ(found, c.drawn);
        EXPECT_EQ(list.culledCount(), c.drawn ? 0 : 1);
        EXPECT_EQ(list.items().size(), c.drawn ? 3u : 2u);
    }
    // A mask wholly outside still affects its range: it is always kept.
    World::current().Find("mask")->transform->localPosition = {60, 0, 0};
    DrawList list;
    CollectScene(list, MainView(kWidth, kHeight));
    EXPECT_EQ(list.masks().size(), 1u);
}

TEST_F(RenderSystemScene, AFrameLikeTheLastDrawnOneIsNotDrawnAgain) {
    RenderSystem system;
    ASSERT_TRUE(system.Init());
    EXPECT_TRUE(system.DrawFrameIfChanged(kWidth, kHeight));
    EXPECT_FALSE(system.DrawFrameIfChanged(kWidth, kHeight));  // nothing changed
    // What changes comes back on screen at once, and only once.
    GameObject* heart = World::current().Find("heart");
    Sprite* heartSprite = heart->GetComponent<SpriteRenderer>()->sprite;
    const std::function<void()> changes[] = {
        [&] { heart->transform->localPosition = heart->transform->localPosition + Vector3{0.01f, 0, 0}; },
        [&] { heart->GetComponent<SpriteRenderer>()->color.a = 0.5f; },
        [&] { heart->GetComponent<SpriteRenderer>()->sortingOrder = 3; },
        [&] { heart->SetActive(false); },
        [&] { heart->SetActive(true); },
        [&] { Camera::main()->transform()->localPosition = {0, 0.1f, -6}; },
        [&] { Camera::main()->backgroundColor = Color::black(); },
        [&] { World::current().Find("mask")->transform->localScale = {0.7f, 0.7f, 0.7f}; },
        // Pixels written into a picture (the puzzles paint) show too.
        [&] { heartSprite->texture->SetPixel(int(heartSprite->rect.x) + 3, int(heartSprite->rect.y) + 3, Color::black()); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        EXPECT_TRUE(system.DrawFrameIfChanged(kWidth, kHeight));
        EXPECT_FALSE(system.DrawFrameIfChanged(kWidth, kHeight));
    }
    // Another size draws; so does a forgotten frame (the window lost its contents).
    EXPECT_TRUE(system.DrawFrameIfChanged(kWidth + 2, kHeight));
    system.ForgetDrawnFrame();
    EXPECT_TRUE(system.DrawFrameIfChanged(kWidth + 2, kHeight));
    EXPECT_FALSE(system.DrawFrameIfChanged(kWidth + 2, kHeight));
    // A skipped frame still leaves the picture to capture: the capture draws it.
    EXPECT_TRUE(system.DrawFrameIfChanged(kWidth, kHeight));
    EXPECT_FALSE(system.DrawFrameIfChanged(kWidth, kHeight));
    gl.ClearColor(1, 0, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    system.DrawFrame(kWidth, kHeight);
    Image img = ReadFramebuffer(kWidth, kHeight);
    EXPECT_NE(img.rgba[0], 255);  // the background, not the magenta the buffer was cleared to
}
