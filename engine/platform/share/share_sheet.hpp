#pragma once
// Handing a photo to the player. In the browser: the Web Share API with the PNG
// file where the browser offers to share files, else a download of the file.
// On the desktop: the PNG is written into the player's pictures folder
// ($XDG_PICTURES_DIR, as set in the environment or in ~/.config/user-dirs.dirs,
// else the home folder) under the first name that is free (never over an earlier
// photo, never through a link).
// A photo that cannot be written is logged and the game goes on.
#include <string>
#include <vector>

namespace ShareSheet {
struct Result {
    bool ok = false;
    std::string path;     // where the desktop wrote it (empty in the browser)
    std::string message;  // a short line for the player ("Foto gespeichert: ..."), German
};

// `fileName` is a plain name ("pimzel.png"); a path in it is refused.
Result SharePng(const std::string& pngBytes, const std::string& fileName);

// The folder photos go to on this desktop.
std::string PicturesFolder();

// Headless runs and tests write into this folder instead of the player's own
// (empty: back to the real one); everything shared is recorded.
void SetFolderForTests(const std::string& folder);
const std::vector<std::string>& Shared();
void ClearShared();
}  // namespace ShareSheet
