#include "engine/render/screenshot_request.hpp"

#include "engine/core/log.hpp"

namespace {
std::vector<std::string> pending;
}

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
