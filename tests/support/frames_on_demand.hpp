#pragma once
// The game headless in an offscreen window, stepped frame by frame by the test and drawn
// only in the frames it asks to see (and where a routine waits for the drawn frame, as
// the photos do): a long run stays quick, and between frames the test may reach into the
// world. The run finishes (and saves) when this goes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"

class Session;

class FramesOnDemand {
public:
    // The options as on the command line; --headless is the test's to give.
    explicit FramesOnDemand(const std::vector<std::string>& args);
    ~FramesOnDemand();
    FramesOnDemand(const FramesOnDemand&) = delete;
    FramesOnDemand& operator=(const FramesOnDemand&) = delete;

    // Whether the window opened and the first scene loaded; `error` says why not.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // Frames stepped so far.
    int frames() const { return frames_; }
    // One frame, not drawn.
    void Step();
    // One frame, drawn and written to `pngPath`; the picture as drawn (rows top to bottom).
    std::optional<Image> Shot(const std::string& pngPath);

private:
    std::unique_ptr<Session> session_;
    std::function<void()> draw_;
    bool drawNext_ = false;
    bool ok_ = false;
    std::string error_;
    int frames_ = 0;
};
