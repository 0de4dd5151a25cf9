#include "engine/platform/camera/camera_device.hpp"

#include <chrono>
#include <map>
#include <set>

#include "engine/core/log.hpp"
#include "engine/platform/camera/v4l2_devices.hpp"
#include "engine/platform/camera/web_camera.hpp"

namespace {
struct State {
    std::shared_ptr<Texture> standInPicture;
    bool standInOnly = false;
    std::set<std::string> failed;
    // Opening every /dev/video node each frame would be slow: the list is kept
    // for a few seconds, which still finds a camera plugged in while the view is open.
    std::vector<V4l2Device> v4l2;
    std::chrono::steady_clock::time_point v4l2ListedAt{};
    bool v4l2Listed = false;
};
State& S() {
    static State s;
    return s;
}

const std::vector<V4l2Device>& CurrentV4l2Devices() {
    State& s = S();
    auto now = std::chrono::steady_clock::now();
    // The flag forces the first listing whatever the clock says. A refresh replaces the vector's
    // contents, so references to its elements must not be kept across calls.
    if (!s.v4l2Listed || now - s.v4l2ListedAt > std::chrono::seconds(5)) {
        s.v4l2 = ListV4l2Devices();
        s.v4l2ListedAt = now;
        s.v4l2Listed = true;
    }
    return s.v4l2;
}
}  // namespace

namespace DeviceCameras {
void SetStandInPicture(std::shared_ptr<Texture> picture) { S().standInPicture = std::move(picture); }
std::shared_ptr<Texture> StandInPicture() { return S().standInPicture; }

void UseStandInOnly(bool only) { S().standInOnly = only; }
bool standInOnly() { return S().standInOnly; }

void ReportFailure(const std::string& deviceName, const std::string& why) {
    // insert reports true only for a new name, so a camera failing every frame warns once until
    // ResetFailures.
    if (S().failed.insert(deviceName).second)
        Log::Warn("CAMERA", "'" + deviceName + "' gives no picture (" + why + "); the mirror shows its stand-in");
}
bool HasFailed(const std::string& deviceName) { return S().failed.count(deviceName) > 0; }
void ResetFailures() { S().failed.clear(); }

std::vector<CameraDevice> Devices() {
    std::vector<CameraDevice> list;
    // Skipping the whole block also keeps the V4L2 listing from running.
    if (!S().standInOnly) {
        if (WebCamera::Available()) {
            for (const CameraDevice& d : {CameraDevice{WebCamera::kFrontName, true}, CameraDevice{WebCamera::kBackName, false}})
                if (!HasFailed(d.name)) list.push_back(d);
        }
        // A desktop camera looks at the person in front of the screen.
        for (const V4l2Device& d : CurrentV4l2Devices())
            if (!HasFailed(d.name)) list.push_back({d.name, true});
    }
    if (list.empty()) list.push_back({kStandInName, true});
    return list;
}

std::string V4l2PathOf(const std::string& name) {
    for (const V4l2Device& d : CurrentV4l2Devices())
        if (d.name == name) return d.path;
    return {};
}
}  // namespace DeviceCameras
