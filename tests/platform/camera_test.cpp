#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/camera/camera_pixels.hpp"
#include "engine/platform/camera/web_cam_texture.hpp"
#include "engine/render/gl/texture.hpp"

namespace {
struct YuyvCase {
    const char* what;
    uint8_t y, u, v;
    uint8_t r, g, b;
};
}  // namespace

// Luma runs from 16 for black to 235 for white, and chroma 128 means no colour. A luma of 0 would
// come out near -19, so it must be clamped to 0 instead of wrapping round to a bright byte.
TEST(CameraPixels, YuyvBecomesRgbaBottomRowFirst) {
    const YuyvCase cases[] = {
        {"white", 235, 128, 128, 255, 255, 255},
        {"black", 16, 128, 128, 0, 0, 0},
        {"below black clamps", 0, 128, 128, 0, 0, 0},
        {"red", 81, 90, 240, 255, 0, 0},
    };
    for (const YuyvCase& c : cases) {
        // Two rows of two pixels: the top row is the colour, the bottom row black.
        const uint8_t frame[] = {c.y, c.u, c.y, c.v, 16, 128, 16, 128};
        std::vector<uint8_t> rgba;
        // Four bytes, Y U Y V, hold two pixels that share one U and V, so a row two pixels wide
        // has a stride of 4.
        ASSERT_TRUE(CameraPixels::YuyvToRgba(frame, sizeof frame, 2, 2, 4, rgba)) << c.what;
        ASSERT_EQ(rgba.size(), 16u);
        // The texture's first row is the frame's bottom row.
        EXPECT_EQ(rgba[0], 0) << c.what;
        // An output row takes 2 * 4 = 8 bytes, so byte 8 starts the second row, which holds the
        // frame's top one. The tolerance of 2 leaves room for rounding.
        EXPECT_NEAR(rgba[8], c.r, 2) << c.what;
        EXPECT_NEAR(rgba[9], c.g, 2) << c.what;
        EXPECT_NEAR(rgba[10], c.b, 2) << c.what;
        EXPECT_EQ(rgba[11], 255) << c.what;
    }
}

TEST(CameraPixels, BrokenFramesAreRefused) {
    std::vector<uint8_t> rgba;
    const uint8_t frame[8] = {};
    // Two rows with a stride of 4 need 8 bytes; 7 is one short.
    EXPECT_FALSE(CameraPixels::YuyvToRgba(frame, 7, 2, 2, 4, rgba));           // too short
    EXPECT_FALSE(CameraPixels::YuyvToRgba(frame, 8, 3, 1, 6, rgba));           // odd width
    EXPECT_FALSE(CameraPixels::YuyvToRgba(frame, 8, 2, 2, 2, rgba));           // stride below a row
    EXPECT_FALSE(CameraPixels::YuyvToRgba(nullptr, 8, 2, 2, 4, rgba));
    // The stride just fits a row here, but two such rows need 4 MiB and only 8 bytes are given.
    EXPECT_FALSE(CameraPixels::YuyvToRgba(frame, 8, 1 << 20, 2, 1 << 21, rgba));  // absurd size
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a camera attached to the test machine from changing the results.
        DeviceCameras::UseStandInOnly(true);
        DeviceCameras::ResetFailures();
        DeviceCameras::SetStandInPicture(nullptr);
    }
    void TearDown() override { DeviceCameras::SetStandInPicture(nullptr); }
};

TEST_F(CameraTest, WithoutCamerasTheStandInIsTheOneFrontCamera) {
    auto devices = DeviceCameras::Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, DeviceCameras::kStandInName);
    EXPECT_TRUE(devices[0].isFrontFacing);
}

TEST_F(CameraTest, TheStandInDeliversTheDrawnPictureAsAWidePicture) {
    auto picture = std::make_shared<Texture>(320, 200);
    // Only this corner is painted red, so a mirrored copy would show the red at x = 319 instead.
    picture->SetPixel(0, 0, Color{1, 0, 0, 1});
    DeviceCameras::SetStandInPicture(picture);
    WebCamTexture cam;
    EXPECT_LE(cam.width(), 100);  // nothing has come yet
    cam.deviceName = DeviceCameras::kStandInName;
    cam.Play();
    EXPECT_TRUE(cam.isPlaying());
    EXPECT_TRUE(cam.Update());
    EXPECT_EQ(cam.width(), 320);
    EXPECT_EQ(cam.height(), 200);
    // As a camera sees it, not flipped: the mirror flips front cameras itself.
    EXPECT_GT(cam.texture()->GetPixel(0, 0).r, 0.9f);
    EXPECT_LT(cam.texture()->GetPixel(319, 0).r, 0.1f);
    cam.Stop();
    EXPECT_FALSE(cam.isPlaying());
    EXPECT_FALSE(cam.Update());
}

TEST_F(CameraTest, ACameraThatIsNotThereIsReplacedByTheStandInAndNotListedAgain) {
    // The device lookup has to be on, or the missing name would never be tried and marked as
    // failed.
    DeviceCameras::UseStandInOnly(false);
    // Must come before Play, which is where the warning is expected.
    Log::StartCapture();
    WebCamTexture cam;
    cam.deviceName = "Kamera, die es nicht gibt";
    cam.Play();
    EXPECT_TRUE(cam.isPlaying());
    EXPECT_EQ(cam.playingDevice(), DeviceCameras::kStandInName);
    EXPECT_TRUE(DeviceCameras::HasFailed("Kamera, die es nicht gibt"));
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "CAMERA", "stand-in"));
    // Without a picture the stand-in shows grey, still a real picture.
    EXPECT_TRUE(cam.Update());
    // Before the first picture the width is at most 100, so a larger one shows that a picture has
    // arrived.
    EXPECT_GT(cam.width(), 100);
    DeviceCameras::UseStandInOnly(true);
}
