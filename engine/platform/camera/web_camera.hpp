#pragma once
// The browser's cameras through getUserMedia: the front camera (facing the
// player) and the back camera, asked for by facing mode. Outside the browser
// there are none.
namespace WebCamera {
inline const char* kFrontName = "Frontkamera";
inline const char* kBackName = "Rückkamera";
// The page can ask for a camera at all (navigator.mediaDevices exists).
bool Available();
}  // namespace WebCamera
