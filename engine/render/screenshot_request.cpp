#include "engine/render/screenshot_request.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"

namespace {
std::vector<std::string> pending;
std::vector<FrameCaptureFn> pendingCaptures;
}

// A fresh game waits for no photo of the last one.
STATIC_RESET(FrameCaptures) { pendingCaptures.clear(); }

void RequestScreenshot(const std::string& pngPath) {
    if (pngPath.empty()) {
        Log::Warn("RENDER", "no place to write the screenshot");
        return;
    }
    pending.push_back(pngPath);
}

std::vector<std::string> TakeScreenshotRequests() {
    std::vector<std::string> r;
    r.swap(pending);
    return r;
}

void RequestFrameCapture(FrameCaptureFn done) {
    if (done) pendingCaptures.push_back(std::move(done));
}

bool HasFrameCaptureRequests() { return !pendingCaptures.empty(); }

std::vector<FrameCaptureFn> TakeFrameCaptureRequests() {
    std::vector<FrameCaptureFn> r;
    r.swap(pendingCaptures);
    return r;
}

void DeliverFrameCapture(const Image& frame) {
    // A routine may ask again while it is served; that one waits for the next frame.
    for (FrameCaptureFn& fn : TakeFrameCaptureRequests()) fn(frame);
}
