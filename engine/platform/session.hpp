#pragma once
// One run of the game: device facts, data folder, random seed, the scene, the
// frame loop with input replay or recording, and the state report at the end.
// The executable and the tests both drive the game through this.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/platform/input_script.hpp"
#include "engine/platform/options.hpp"

// What a window (or the browser page) adds to a headless run.
class Backend {
public:
    virtual ~Backend() = default;
    // Polls events into Input; false when the player closed the game.
    virtual bool PumpEvents(int frame) = 0;
    virtual void Present() {}
    virtual bool CaptureScreen(const std::string& pngPath) { return false; }
    // The drawable size may change (resized window, rotated phone).
    virtual void DrawableSize(int& w, int& h) {}
    // Where the backend writes what the player does (null: not recording).
    InputRecorder* recorder = nullptr;
};

class Session {
public:
    explicit Session(Options options);
    ~Session();

    void SetBackend(std::unique_ptr<Backend> b);
    // Loads the scene named on the command line (or the game's first scene).
    // Throws SceneError with a readable message.
    void LoadFirstScene();
    void LoadScene(const std::string& pathOrName);
    // One frame; false when the game should stop.
    bool Step();
    // Runs until --frames or quit, then writes the screenshot and the state.
    int Run();
    // The end of a run: quit hooks, screenshot, recording, the state line.
    int Finish();

    int frame() const { return frame_; }
    const Options& options() const { return options_; }
    // The shared statics and the frame count, as --print-state prints them.
    std::string StateJson() const;

    // Resolves "scenes/main", "content/scenes/demo.json" or a plain path.
    static std::string ResolveScenePath(const std::string& nameOrPath);

    // Closes the audio device and finishes --audio-out (once; the destructor does it
    // too). False when the file could not be opened or written.
    bool FinishAudio();

private:
    Options options_;
    std::unique_ptr<Backend> backend_;
    InputScript script_;
    bool hasScript_ = false;
    InputRecorder recorder_;
    int frame_ = 0;
    bool quit_ = false;
    std::vector<std::string> defaultRoots_;
    int exitCode_ = 0;
    bool audioOk_ = true, audioFinished_ = false;
};
