/*
 * Compares a drawn picture with a stored PNG, allowing small channel differences and a small share
 * of differing pixels. MatchesGolden turns away an empty picture, then either rewrites the golden,
 * when the environment variable is exactly 1, or loads and compares it. A failed comparison also
 * saves the drawn picture for a look.
 */
#include "tests/render/golden_image.hpp"

#include <cstdlib>
#include <filesystem>

namespace {

// A channel may differ this much before the pixel counts as different: rasterisers
// disagree by a step or two on blended edges.
constexpr int kChannelTolerance = 6;
// This many pixels in ten thousand may differ (antialiased edges of rotated quads).
constexpr long kDifferingPerTenThousand = 10;

std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(PIMZEL_TEST_DIR) / "golden" / (name + ".png");
}

std::filesystem::path ActualPath(const std::string& name) {
    auto dir = std::filesystem::path(PIMZEL_ASSET_DIR).parent_path() / "golden_actual";
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name) {
    if (actual.width == 0) return ::testing::AssertionFailure() << "nothing was drawn for " << name;
    const char* update = std::getenv("PIMZEL_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(GoldenPath(name).parent_path());
        if (!Png::Save(GoldenPath(name).string(), actual))
            return ::testing::AssertionFailure() << "could not write " << GoldenPath(name);
        return ::testing::AssertionSuccess() << "rewrote " << GoldenPath(name);
    }
    // A golden that can't be loaded becomes an empty image, which the width check below reports as
    // missing.
    Image golden = Png::Load(GoldenPath(name).string()).value_or(Image{});
    auto fail = [&](const std::string& why) {
        Png::Save(ActualPath(name).string(), actual);
        return ::testing::AssertionFailure()
               << name << ": " << why << "; drawn picture in " << ActualPath(name)
               << " (PIMZEL_UPDATE_GOLDEN=1 rewrites the golden)";
    };
    if (golden.width == 0) return fail("no golden at " + GoldenPath(name).string());
    // Sizes must agree before the loop, which uses one index for both pixel arrays.
    if (golden.width != actual.width || golden.height != actual.height)
        return fail("size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " instead of " +
                    std::to_string(golden.width) + "x" + std::to_string(golden.height));
    long differing = 0;
    int worst = 0;
    for (size_t i = 0; i < actual.rgba.size(); i += 4) {
        int d = 0;
        // The pixel's difference is that of its worst channel, alpha included: off by 6 it still
        // passes, off by 7 it counts once, however many channels differ.
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(actual.rgba[i + c]) - int(golden.rgba[i + c])));
        worst = std::max(worst, d);
        if (d > kChannelTolerance) ++differing;
    }
    long pixels = long(actual.width) * actual.height;
    // Multiplying out avoids a rounded division. At 320x180 there are 57600 pixels, so 57
    // differing pass (570000 against 576000) and 58 fail.
    if (differing * 10000 > pixels * kDifferingPerTenThousand)
        return fail(std::to_string(differing) + " of " + std::to_string(pixels) +
                    " pixels differ (worst channel difference " + std::to_string(worst) + ")");
    return ::testing::AssertionSuccess();
}
