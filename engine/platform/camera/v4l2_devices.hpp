#pragma once
// The Linux video capture devices (/dev/video*), by the name their driver
// reports. Empty on every other platform, and where no camera is plugged in.
#include <string>
#include <vector>

struct V4l2Device {
    std::string name;  // the card's name, with the node when two cards share one
    std::string path;  // /dev/videoN
};
std::vector<V4l2Device> ListV4l2Devices();

namespace DeviceCameras {
std::string V4l2PathOf(const std::string& name);
}
