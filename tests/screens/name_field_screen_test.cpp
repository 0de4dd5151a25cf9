// The cat's name field as a player sees it on each device class, when Mirel asks
// for a name: empty, it shows its faint placeholder; a click (the mouse, as on a
// desktop) puts the caret in it, the typed name shows in full ink and the send
// arrow comes up beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "tests/support/drawn_main_scene.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct Device {
    const char* name;
    float phoneBtnX, phoneBtnY;  // screen fractions, origin lower left
    float fieldX, fieldY;        // the left part of the field, where text starts
    float arrowX, arrowY;        // the send arrow's middle
};
const Device kDevices[] = {
    {"phone", 0.95f, 0.08f, 0.664f, 0.178f, 0.798f, 0.178f},
    {"tall", 0.926f, 0.09f, 0.731f, 0.164f, 0.806f, 0.164f},
    {"tablet", 0.918f, 0.069f, 0.786f, 0.082f, 0.848f, 0.082f},
};

struct Count {
    int faint = 0, dark = 0, teal = 0;
};

// The pixels around a point (screen fractions, half sizes in fractions too): how many
// are faint ink (the placeholder), full ink (typed text) and the arrow's teal.
Count Around(const Image& img, float fx, float fy, float halfW, float halfH) {
    Count c;
    int x0 = int((fx - halfW) * float(img.width)), x1 = int((fx + halfW) * float(img.width));
    int y0 = int((1 - fy - halfH) * float(img.height)), y1 = int((1 - fy + halfH) * float(img.height));
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            float lum = 0.3f * r + 0.59f * g + 0.11f * b;
            if (lum < 0.45f) ++c.dark;
            else if (lum < 0.85f && std::fabs(r - g) < 0.12f) ++c.faint;
            if (g > 0.45f && b > 0.45f && r < 0.45f) ++c.teal;
        }
    return c;
}

class NameFieldScreen : public ::testing::TestWithParam<Device> {};

TEST_P(NameFieldScreen, ShowsItsPlaceholderThenTheTypedNameAndTheSendArrow) {
    const Device& d = GetParam();
    // The phone once Mirel has asked (it opens on the chat), a screenshot ("s") of the
    // empty field, then a click into it and the name typed.
    char script[256];
    std::snprintf(script, sizeof script,
                  "130 down %.3f %.3f\n132 up %.3f %.3f\n205 key s\n210 down %.3f %.3f\n212 up %.3f %.3f\n215 text Karlo\n",
                  d.phoneBtnX, d.phoneBtnY, d.phoneBtnX, d.phoneBtnY, d.fieldX, d.fieldY, d.fieldX, d.fieldY);
    TempFolder temp(std::string("name-field-") + d.name);
    std::ofstream(temp / "saveFile.json") << R"({ "hasSeenIntro": true })";
    auto typed = DrawMainScene(temp.path(), script, 250, {"--device", d.name, "--lang", "de", "--phase", "welcomeNameNo"});
    auto empty = Png::Load((temp / "pimzo_screenshot_1.png").string());
    ASSERT_TRUE(empty && typed);
    Count before = Around(*empty, d.fieldX, d.fieldY, 0.03f, 0.01f);
    Count after = Around(*typed, d.fieldX, d.fieldY, 0.03f, 0.01f);
    EXPECT_GT(before.faint, 8) << "the empty field shows its placeholder";
    EXPECT_EQ(before.dark, 0) << "nothing in full ink in the empty field";
    EXPECT_GT(after.dark, 8) << "the typed name shows";
    EXPECT_EQ(Around(*empty, d.arrowX, d.arrowY, 0.008f, 0.012f).teal, 0) << "no send arrow for an empty field";
    EXPECT_GT(Around(*typed, d.arrowX, d.arrowY, 0.008f, 0.012f).teal, 5) << "the send arrow beside the name";
}

INSTANTIATE_TEST_SUITE_P(Devices, NameFieldScreen, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
