/*
 * Plays a run without a backend, attaches one for the last frame only, and offers measures to
 * judge the resulting picture by region. The files in a temporary folder have to be written before
 * the session starts, and the session has to finish before the screenshot is read. The colour
 * measures share one pixel walk.
 */
#include "tests/support/drawn_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

std::optional<Image> DrawMainScene(const PictureRun& run) {
    TempFolder temp("drawn");
    const fs::path dir = temp.path();
    // If both kinds of save are given, the text wins: it is written second and replaces the copied
    // file.
    if (!run.save.empty()) fs::copy_file(fs::path(PIMZEL_TEST_DIR) / run.save, dir / "saveFile.json");
    if (!run.saveJson.empty()) std::ofstream(dir / "saveFile.json") << run.saveJson;
    // Takes the entries in pairs, so a last name without a text is ignored.
    for (size_t i = 0; i + 1 < run.dataFiles.size(); i += 2) std::ofstream(dir / run.dataFiles[i]) << run.dataFiles[i + 1];
    const std::string script = (dir / "input.txt").string(), shot = (dir / "shot.png").string();
    std::ofstream(script) << run.script;
    std::vector<std::string> args = {"--headless", "--device", run.device, "--frames", std::to_string(run.frames),
                                     "--data",     dir.string(), "--input", script, "--screenshot", shot,
                                     "--seed",     "1",          "--scene", "scenes/main"};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const Options options = ParseOptions(args);
    {
        Session session(options, PimzelGameHooks());
        session.LoadFirstScene();
        // The frames before the last one only play; the last is drawn.
        for (int f = 1; f < run.frames; ++f)
            if (!session.Step()) return std::nullopt;
        // With 60 frames, 59 steps have been played by now, and the step below is the sixtieth.
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        if (!backend->Open(options, &error)) return std::nullopt;
        session.SetBackend(std::move(backend));
        session.Step();
        if (session.Finish() != 0) return std::nullopt;
    }
    // To look at what a test saw: PIMZEL_DRAWN_DIR keeps every picture there, numbered.
    if (const char* keep = std::getenv("PIMZEL_DRAWN_DIR")) {
        static int kept = 0;
        // A failed copy is swallowed on purpose: keeping pictures is a help for people and must
        // not change a test's result.
        std::error_code ignored;
        fs::copy_file(shot, fs::path(keep) / ("drawn_" + std::to_string(++kept) + ".png"),
                      fs::copy_options::overwrite_existing, ignored);
    }
    return Png::Load(shot);
}

namespace {
// Pixel rows run top to bottom; the fractions count from the bottom.
template <typename F>
void ForEachPixel(const Image& img, float x0, float y0, float x1, float y1, F&& f) {
    // The left edge rounds down and the right edge up, and at least one column remains, so a very
    // thin region still has pixels.
    const int ax = std::clamp(int(std::floor(x0 * float(img.width))), 0, img.width - 1);
    const int bx = std::clamp(int(std::ceil(x1 * float(img.width))), ax + 1, img.width);
    // Top and bottom swap here: in a picture 100 high, 0.25 to 0.5 from the bottom becomes the
    // rows 50 to 74.
    const int ay = std::clamp(int(std::floor((1 - y1) * float(img.height))), 0, img.height - 1);
    const int by = std::clamp(int(std::ceil((1 - y0) * float(img.height))), ay + 1, img.height);
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            f(Rgb{float(p[0]), float(p[1]), float(p[2])});
        }
}
}  // namespace

Rgb MeanColour(const Image& img, float x0, float y0, float x1, float y1) {
    Rgb sum;
    int n = 0;
    ForEachPixel(img, x0, y0, x1, y1, [&](Rgb c) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++n;
    });
    if (n == 0) return sum;
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
}

float ColourDistance(Rgb a, Rgb b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

float ShareNear(const Image& img, float x0, float y0, float x1, float y1, Rgb colour, float tolerance) {
    int near = 0, n = 0;
    ForEachPixel(img, x0, y0, x1, y1, [&](Rgb c) {
        // The comparison adds 1 or 0. The tolerance is inclusive and applies to the worst channel.
        near += ColourDistance(c, colour) <= tolerance;
        ++n;
    });
    return n ? float(near) / float(n) : 0;
}
