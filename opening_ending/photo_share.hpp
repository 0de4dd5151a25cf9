#pragma once
// A photo the player takes (at the mirror, on the end porch) goes to the platform's
// share sheet; on a desktop it lands in the pictures folder instead, and then Mirel's
// bubble says where it went, wherever the photo was taken.
#include <string>

namespace PhotoShare {
inline constexpr const char* kInPicturesFolder = "Das Foto liegt jetzt in deinem Bilder-Ordner.";

// Hands the PNG over as "pimzel.png"; a failure is logged under `logSubsystem`.
void Share(const std::string& png, const char* logSubsystem);
}  // namespace PhotoShare
