#pragma once
// The device's cameras, as the mirror asks for them: a list of devices, each
// with a name and whether it faces the player. Where the machine has real
// cameras (a V4L2 camera on a Linux desktop, the browser's cameras once the
// player allows them) they are listed; where it has none, one stand-in camera
// is listed instead, which shows a drawn mirror picture. The mirror then works
// the same everywhere and never shows an error.
#include <memory>
#include <string>
#include <vector>

class Texture;

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
};

namespace DeviceCameras {
// The stand-in camera's name and picture. The game hands the picture over (a
// drawn view of the room behind the player); without one it shows a soft grey.
inline const char* kStandInName = "Spiegel";
void SetStandInPicture(std::shared_ptr<Texture> picture);
std::shared_ptr<Texture> StandInPicture();

// Every camera the picture may come from, the stand-in last when it is used.
std::vector<CameraDevice> Devices();

// Tests and headless runs: list only the stand-in (real devices are never
// opened), or go back to looking for real ones.
void UseStandInOnly(bool standInOnly);
bool standInOnly();
// A real camera failed (permission refused, device gone): from now on the
// stand-in takes its place, so the mirror keeps a picture.
void ReportFailure(const std::string& deviceName, const std::string& why);
bool HasFailed(const std::string& deviceName);
void ResetFailures();
}  // namespace DeviceCameras
