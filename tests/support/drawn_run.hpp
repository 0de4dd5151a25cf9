#pragma once
// The game drawn offscreen on the main scene, stepped by the test: between steps the
// test may reach into the world; Shot() ends the run and returns the last drawn frame
// (rows top to bottom), as --screenshot writes it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"

class Session;

class DrawnRun {
public:
    // `save` is written as the data folder's saveFile.json first ("" for a new game).
    DrawnRun(const std::filesystem::path& data, const std::string& device, const std::string& save,
             const std::vector<std::string>& moreArgs = {});
    ~DrawnRun();
    bool ok() const { return ok_; }
    void Steps(int n);
    Image Shot();

    // The colour at a point given as fractions of the picture (origin lower left, as input scripts).
    static const uint8_t* At(const Image& img, float fx, float fy);
    // How far a colour lies from an sRGB hex colour, the largest of its three channels (0..255).
    static int Distance(const uint8_t* px, unsigned rgb);

private:
    std::filesystem::path shot_;
    std::unique_ptr<Session> session_;
    bool ok_ = false, finished_ = false;
};
