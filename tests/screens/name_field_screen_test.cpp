// The cat's name field as a player sees it on each device class, when Mirel asks
// for a name: empty, it shows its faint placeholder; a click (the mouse, as on a
// desktop) puts the caret in it, the typed name shows in full ink, as large as the
// chat's text, and stays inside the field however long it is (its end shows), and the
// send arrow comes up beside it; field and arrow are a finger high.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "story/phone/phone_script.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct DeviceClass {
    const char* name;
    int textPx;    // the em of 13 pt type on the device
    int targetPx;  // 44 pt
};
const DeviceClass kDevices[] = {{"phone", 19, 66}, {"tall", 19, 66}, {"tablet", 10, 36}};
// The longest name the field takes, with letters above and below the line.
const char* const kLongName = "Jolly Jumper Pepperl";
const char* const kSave = R"({ "hasSeenIntro": true })";

// Where things stand on the screen, as fractions (origin lower left, as input scripts).
struct Places {
    Vector2 phoneBtn, field, arrow;
    Vector2 textLow, textHigh;  // corners of where the text stands inside the field, clear of its border
    Vector2 lineLow, lineHigh;  // the field's whole inside, where a line of its text stands
    Vector2 edgeLow, edgeHigh;  // a strip just inside the field's right border, past where text may run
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
    // The field's background ends about 425 right of where its text starts; its text ends before 410.
    p.lineLow = OnScreen(field->transform->TransformPoint({0, -40, 0}));
    p.lineHigh = OnScreen(field->transform->TransformPoint({400, 40, 0}));
    p.edgeLow = OnScreen(field->transform->TransformPoint({385, -12, 0}));
    p.edgeHigh = OnScreen(field->transform->TransformPoint({416, 12, 0}));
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

// The tallest run of rows between two corners that hold full ink: a line of text's height in pixels.
int InkRows(const Image& img, Vector2 low, Vector2 high) {
    int x0 = int(low.x * float(img.width)), x1 = int(high.x * float(img.width));
    int y0 = int((1 - high.y) * float(img.height)), y1 = int((1 - low.y) * float(img.height));
    int best = 0, run = 0;
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y) {
        bool any = false;
        for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1) && !any; ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            any = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2] < 0.45f * 255;
        }
        run = any ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The height and width in pixels of an object's collider, or of its rectangle, on the screen.
Vector2 TouchSize(GameObject* o) {
    Vector2 lo, hi;
    if (auto* box = o->GetComponent<BoxCollider2D>()) {
        lo = box->offset - box->size * 0.5f;
        hi = box->offset + box->size * 0.5f;
    } else if (auto* rect = o->GetComponent<RectTransform>()) {
        lo = rect->rect().min;
        hi = rect->rect().max();
    }
    Vector3 a = Camera::main()->WorldToScreenPoint(o->transform->TransformPoint({lo.x, lo.y, 0}));
    Vector3 b = Camera::main()->WorldToScreenPoint(o->transform->TransformPoint({hi.x, hi.y, 0}));
    return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Count Around(const Image& img, Vector2 at, float halfW, float halfH) {
    return Within(img, {at.x - halfW, at.y - halfH}, {at.x + halfW, at.y + halfH});
}

class NameFieldScreen : public ::testing::TestWithParam<DeviceClass> {};

TEST_P(NameFieldScreen, ShowsItsPlaceholderThenTheTypedNameAndTheSendArrow) {
    const DeviceClass& d = GetParam();
    const char* device = d.name;
    Places at = FindPlaces(device);
    // The phone once Mirel has asked (it opens on the chat), a screenshot ("s") of the
    // empty field, then a click into it and the name typed.
    char script[256];
    std::snprintf(script, sizeof script,
                  "130 down %.4f %.4f\n132 up %.4f %.4f\n205 key s\n210 down %.4f %.4f\n212 up %.4f %.4f\n215 text %s\n",
                  at.phoneBtn.x, at.phoneBtn.y, at.phoneBtn.x, at.phoneBtn.y, at.field.x, at.field.y, at.field.x,
                  at.field.y, kLongName);
    TempFolder temp(std::string("name-field-") + device);
    std::ofstream(temp / "input.txt") << script;
    DrawnRun run(temp.path(), device, kSave,
                 {"--lang", "de", "--phase", "welcomeNameNo", "--input", (temp / "input.txt").string()});
    ASSERT_TRUE(run.ok());
    run.Steps(250);
    GameObject* field = World::current().Find("UI/phone/catsApp/chat/inputFieldGroup/inputField", true);
    GameObject* arrow = World::current().Find("UI/phone/catsApp/chat/inputFieldGroup/inputButton", true);
    ASSERT_TRUE(field && arrow);
    const Vector2 fieldArea = TouchSize(field), arrowArea = TouchSize(arrow);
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

    EXPECT_GE(InkRows(typed, at.lineLow, at.lineHigh), d.textPx) << "the typed name as large as the chat's text";
    EXPECT_EQ(Within(typed, at.edgeLow, at.edgeHigh).dark, 0) << "the long name stays inside the field";
    EXPECT_GE(fieldArea.y, float(d.targetPx)) << "the field a finger high";
    EXPECT_GE(arrowArea.x, float(d.targetPx)) << "the send arrow a finger wide";
    EXPECT_GE(arrowArea.y, float(d.targetPx)) << "the send arrow a finger high";
}

INSTANTIATE_TEST_SUITE_P(Devices, NameFieldScreen, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
