/*
 * Swaps the frame loop's draw hook for one that passes the call on when Shot asks or a frame
 * capture is pending, so a plain Step runs the frame without drawing.
 */
#include "tests/support/frames_on_demand.hpp"

#include "engine/core/frame_loop.hpp"
#include "engine/platform/sdl/sdl_backend.hpp"
#include "engine/platform/session.hpp"
#include "engine/render/screenshot_request.hpp"
#include "frame/game_hooks.hpp"

FramesOnDemand::FramesOnDemand(const std::vector<std::string>& args) {
    Options options = ParseOptions(args);
    session_ = std::make_unique<Session>(options, PimzelGameHooks());
    auto backend = std::make_unique<SdlBackend>();
    if (!backend->Open(options, &error_)) return;
    session_->SetBackend(std::move(backend));
    session_->LoadFirstScene();
    FrameHooks& hooks = FrameLoop::Hooks();
    draw_ = hooks.draw;
    hooks.draw = [this] {
        if (drawNext_ || HasFrameCaptureRequests()) draw_();
    };
    ok_ = true;
}

FramesOnDemand::~FramesOnDemand() {
    // The hook captures this, so the saved one goes back before the object is gone; draw_ is empty
    // when the window did not open.
    if (draw_) FrameLoop::Hooks().draw = draw_;
    if (ok_) session_->Finish();
}

void FramesOnDemand::Step() {
    session_->Step();
    ++frames_;
}

std::optional<Image> FramesOnDemand::Shot(const std::string& pngPath) {
    RequestScreenshot(pngPath);
    drawNext_ = true;
    Step();
    drawNext_ = false;
    return Png::Load(pngPath);
}
