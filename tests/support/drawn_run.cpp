/*
 * Keeps one session open between calls, so a test can step it, change the world and step again,
 * with a backend attached from the start. Two flags steer it: one says the window opened, the
 * other that the session was finished. Taking the picture finishes the session, so it works once
 * and later steps do nothing.
 */
#include "tests/support/drawn_run.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "frame/game_hooks.hpp"

DrawnRun::DrawnRun(const std::filesystem::path& data, const std::string& device, const std::string& save,
                   const std::vector<std::string>& moreArgs)
    : shot_(data / "drawn.png") {
    if (!save.empty()) std::ofstream(data / "saveFile.json") << save;
    std::vector<std::string> args = {"--headless", "--device", device, "--frames", "100000", "--data", data.string(),
                                     "--screenshot", shot_.string(), "--seed", "1", "--scene", "scenes/main"};
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    Options options = ParseOptions(args);
    session_ = std::make_unique<Session>(options, PimzelGameHooks());
    auto backend = std::make_unique<SdlBackend>();
    std::string error;
    // From here on Steps does nothing and Shot gives an empty image.
    if (!backend->Open(options, &error)) return;
    session_->SetBackend(std::move(backend));
    session_->LoadFirstScene();
    ok_ = true;
}

DrawnRun::~DrawnRun() {
    // Only if Shot has not already finished it.
    if (ok_ && !finished_) session_->Finish();
}

void DrawnRun::Steps(int n) {
    for (int i = 0; i < n && ok_ && !finished_; ++i) session_->Step();
}

Image DrawnRun::Shot() {
    if (!ok_ || finished_) return {};
    finished_ = true;
    session_->Finish();
    auto img = Png::Load(shot_.string());
    return img ? *img : Image{};
}

const uint8_t* DrawnRun::At(const Image& img, float fx, float fy) {
    // The clamp matters at the edge: fx = 1 would be one column too far.
    int x = std::clamp(int(fx * float(img.width)), 0, img.width - 1);
    int y = std::clamp(int((1 - fy) * float(img.height)), 0, img.height - 1);
    // Points into img, so the image has to outlive the pointer.
    return &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
}

int DrawnRun::Distance(const uint8_t* px, unsigned rgb) {
    // 0xFF8000 unpacks to 255, 128, 0.
    int r = int((rgb >> 16) & 255), g = int((rgb >> 8) & 255), b = int(rgb & 255);
    return std::max({std::abs(px[0] - r), std::abs(px[1] - g), std::abs(px[2] - b)});
}
