// The cat's name field as a player sees it on each device class, when Mirel asks
// for a name: empty, it shows its faint placeholder; a click (the mouse, as on a
// desktop) puts the caret in it, the typed name shows in full ink and the send
// arrow comes up beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/camera.hpp"
#include "story/phone/phone_script.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
const char* const kDevices[] = {"phone", "tall", "tablet"};
const char* const kSave = R"({ "hasSeenIntro": true })";

// Where things stand on the screen, as fractions (origin lower left, as input scripts).
struct Places {
    Vector2 phoneBtn, field, arrow;
    Vector2 textLow, textHigh;  // corners of where the text stands inside the field, clear of its border
};

Vector2 OnScreen(Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x / float(Device::screenWidth), s.y / float(Device::screenHeight)};
}

// A first run shows the phone and reads where its button, the field's text and the
// send arrow stand once it is up, so the clicks follow the layout of each device.
Places FindPlaces(const char* device) {
    TempFolder temp(std::string("name-field-places-") + device);
    DrawnRun run(temp.path(), device, kSave, {"--lang", "de"});
    EXPECT_TRUE(run.ok());
    run.Steps(2);
    if (auto* phone = dynamic_cast<PhoneScript*>(Partners::Get<PhonePartner>())) phone->Show();
    run.Steps(40);
    Places p;
    World& w = World::current();
    GameObject* btn = w.Find("UI/phone btn group/phone btn", true);
    GameObject* field = w.Find("UI/phone/catsApp/chat/inputFieldGroup/inputField", true);
    GameObject* arrow = w.Find("UI/phone/catsApp/chat/inputFieldGroup/inputButton", true);
    EXPECT_TRUE(btn && field && arrow);
    if (!btn || !field || !arrow) return p;
    p.phoneBtn = OnScreen(btn->transform->position());
    p.field = OnScreen(field->transform->TransformPoint({90, 0, 0}));  // where the text starts
    p.textLow = OnScreen(field->transform->TransformPoint({20, -20, 0}));
    p.textHigh = OnScreen(field->transform->TransformPoint({160, 20, 0}));
    p.arrow = OnScreen(arrow->transform->position());
    return p;
}

struct Count {
    int faint = 0, dark = 0, teal = 0;
};

// The pixels between two corners (screen fractions): how many are faint ink (the
// placeholder), full ink (typed text) and the arrow's teal.
Count Within(const Image& img, Vector2 low, Vector2 high) {
    Count c;
    int x0 = int(low.x * float(img.width)), x1 = int(high.x * float(img.width));
    int y0 = int((1 - high.y) * float(img.height)), y1 = int((1 - low.y) * float(img.height));
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            float lum = 0.3f * r + 0.59f * g + 0.11f * b;
            if (lum < 0.45f) ++c.dark;
            else if (lum < 0.85f && std::fabs(r - g) < 0.12f) ++c.faint;
            if (g > 0.45f && b > 0.45f && r < 0.45f) ++c.teal;
        }
    return c;
}

Count Around(const Image& img, Vector2 at, float halfW, float halfH) {
    return Within(img, {at.x - halfW, at.y - halfH}, {at.x + halfW, at.y + halfH});
}

class NameFieldScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(NameFieldScreen, ShowsItsPlaceholderThenTheTypedNameAndTheSendArrow) {
    const char* device = GetParam();
    Places at = FindPlaces(device);
    // The phone once Mirel has asked (it opens on the chat), a screenshot ("s") of the
    // empty field, then a click into it and the name typed.
    char script[256];
    std::snprintf(script, sizeof script,
                  "130 down %.4f %.4f\n132 up %.4f %.4f\n205 key s\n210 down %.4f %.4f\n212 up %.4f %.4f\n215 text Karlo\n",
                  at.phoneBtn.x, at.phoneBtn.y, at.phoneBtn.x, at.phoneBtn.y, at.field.x, at.field.y, at.field.x,
                  at.field.y);
    TempFolder temp(std::string("name-field-") + device);
    std::ofstream(temp / "input.txt") << script;
    DrawnRun run(temp.path(), device, kSave,
                 {"--lang", "de", "--phase", "welcomeNameNo", "--input", (temp / "input.txt").string()});
    ASSERT_TRUE(run.ok());
    run.Steps(250);
    Image typed = run.Shot();
    auto empty = Png::Load((temp / "pimzo_screenshot_1.png").string());
    ASSERT_TRUE(empty && typed.width > 0);
    Count before = Within(*empty, at.textLow, at.textHigh);
    Count after = Within(typed, at.textLow, at.textHigh);
    EXPECT_GT(before.faint, 8) << "the empty field shows its placeholder";
    EXPECT_EQ(before.dark, 0) << "nothing in full ink in the empty field";
    EXPECT_GT(after.dark, 8) << "the typed name shows";
    EXPECT_EQ(Around(*empty, at.arrow, 0.008f, 0.012f).teal, 0) << "no send arrow for an empty field";
    EXPECT_GT(Around(typed, at.arrow, 0.008f, 0.012f).teal, 5) << "the send arrow beside the name";
}

INSTANTIATE_TEST_SUITE_P(Devices, NameFieldScreen, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param); });
}  // namespace
