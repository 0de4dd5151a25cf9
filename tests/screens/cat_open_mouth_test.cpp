// The cat's open mouth as a player sees it: the things it lays out on its tongue are
// dragged from there, so each is drawn at least the 44 pt touch floor across (and its
// touch box is that large both ways), and they lie on the tongue, which comes out of
// the open mouth. Measured on the drawn picture: each thing, and the tongue, is left out of
// one more drawing of the same frame, and what changes is what it drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "cat/cat_script.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/game_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

// The pixels that differ between two pictures of the same frame.
Box Changed(const Image& a, const Image& b) {
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = &a.rgba[size_t(y * a.width + x) * 4];
            const uint8_t* q = &b.rgba[size_t(y * b.width + x) * 4];
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

void Show(GameObject* o, bool on) {
    for (SpriteRenderer* sr : o->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(on);
}

struct Device {
    const char* name;
    float floorPx;  // 44 pt on the device
    const char* catButton;  // the phone keeps the cat down until its button is tapped
};
const Device kDevices[] = {{"phone", 66, "5 down 0.06 0.08\n6 up 0.06 0.08\n"}, {"tablet", 36, ""}};

class CatOpenMouth : public ::testing::TestWithParam<Device> {};

TEST_P(CatOpenMouth, TheThingsOnTheTongueAreDrawnAtLeastTheTouchFloorAcross) {
    const Device& d = GetParam();
    TempFolder temp(std::string("open-mouth-") + d.name);
    const fs::path dir = temp.path();
    // Six things, the most the tongue carries and so the smallest it draws them.
    std::ofstream(dir / "saveFile.json") << R"({ "hasSeenIntro": true, "hasEatenSomething": true,
        "hasShownInventory": true, "inventory": ["key", "zero", "one", "two", "mug", "bowl"] })";
    // A long stroke on the cat, the finger kept down: the mouth opens after 50 moving frames.
    std::string script = d.catButton;
    script += "80 down 0.22 0.30\n";
    for (int f = 81; f < 200; ++f) script += std::to_string(f) + " move " + std::to_string(0.22 + 0.05 * (f % 2)) + " 0.30\n";
    std::ofstream(dir / "input.txt") << script;
    Options options = ParseOptions(std::vector<std::string>{"--headless", "--device", d.name, "--data", dir.string(),
                                                            "--input", (dir / "input.txt").string(), "--seed", "1",
                                                            "--scene", "scenes/main", "--lang", "de"});
    Session session(options, PimzelGameHooks());
    auto owned = std::make_unique<SdlBackend>();
    SdlBackend* backend = owned.get();
    std::string error;
    ASSERT_TRUE(owned->Open(options, &error)) << error;
    session.SetBackend(std::move(owned));
    session.LoadFirstScene();
    for (int i = 0; i < 199; ++i) session.Step();

    auto* cat = World::current().FindObjectOfType<CatScript>(true);
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(cat->showingInventory);
    Transform* tray = cat->inventory6.get();
    ASSERT_TRUE(tray && tray->gameObject()->activeInHierarchy());
    ASSERT_EQ(tray->childCount(), 2 + 6);  // the two slot markers, then the six things

    auto picture = [&](const char* name) {
        std::string path = (dir / name).string();
        EXPECT_TRUE(backend->CaptureScreen(path));
        return *Png::Load(path);
    };
    const Image all = picture("all.png");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    int tallest = 0;
    Box things;
    for (int i = 2; i < tray->childCount(); ++i) {
        GameObject* thing = tray->GetChild(i)->gameObject();
        SCOPED_TRACE(thing->name);
        Show(thing, false);
        Box box = Changed(all, picture("without.png"));
        Show(thing, true);
        EXPECT_GE(std::max(box.width(), box.height()), d.floorPx) << box.width() << " x " << box.height() << " px";
        tallest = std::max(tallest, box.height());
        things.left = std::min(things.left, box.left);
        things.right = std::max(things.right, box.right);
        // The finger finds it by its touch box: at least the floor both ways on the screen.
        auto* touch = thing->GetComponent<BoxCollider2D>();
        ASSERT_NE(touch, nullptr);
        Transform* t = thing->transform;
        Vector2 half = touch->size * 0.5f;
        auto screen = [&](float sx, float sy) {
            return cam->WorldToScreenPoint(
                t->TransformPoint({touch->offset.x + sx * half.x, touch->offset.y + sy * half.y, 0}));
        };
        EXPECT_GE((screen(1, 0) - screen(-1, 0)).magnitude(), d.floorPx) << "touch box width";
        EXPECT_GE((screen(0, 1) - screen(0, -1)).magnitude(), d.floorPx) << "touch box height";
    }
    // They lie on the tongue: it is drawn under all of them and at least as tall as each.
    Show(cat->tongue6->gameObject(), false);
    Box tongue = Changed(all, picture("without_tongue.png"));
    Show(cat->tongue6->gameObject(), true);
    EXPECT_GE(tongue.height(), tallest);
    EXPECT_LE(tongue.left, things.left);
    EXPECT_GE(tongue.right, things.right);
    // The mouth itself opens, and the tongue comes out of it: its root begins inside the opening.
    std::vector<GameObject*> openings;
    for (Transform* mouth : {cat->liveMouth.get(), cat->deadMouth.get()}) {
        ASSERT_TRUE(mouth && mouth->childCount() == 1);
        openings.push_back(mouth->GetChild(0)->gameObject());
    }
    for (GameObject* o : openings) Show(o, false);
    Box mouth = Changed(all, picture("without_mouth.png"));
    for (GameObject* o : openings) Show(o, true);
    EXPECT_GE(mouth.width(), d.floorPx / 3) << "the open mouth is drawn";
    EXPECT_GE(tongue.left, mouth.left);
    EXPECT_LE(tongue.left, mouth.right);
}

INSTANTIATE_TEST_SUITE_P(Devices, CatOpenMouth, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
