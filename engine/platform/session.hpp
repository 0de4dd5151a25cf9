#pragma once
// One run of the game: device facts, data folder, random seed, the scene, the
// frame loop with input replay or recording, and the state report at the end.
// The executable and the tests both drive the game through this.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input/input_script.hpp"
#include "engine/platform/options.hpp"

class GameObject;

// What the game hands the session: the engine names no scene of the game and
// includes none of its headers.
struct GameHooks {
    std::string firstScene;  // loaded when the command line names none
    // When set, chooses that scene from the command line instead (a tool or a
    // start option may need another scene than a player's start); empty: firstScene.
    std::function<std::string(const Options&)> firstSceneFor;
    // Game settings taken from the command line (the language, say), at the start of the run.
    std::function<void(const Options&)> configure;
    // --debug-overlay: builds the overlay after a fresh game's scene loaded; the
    // session keeps it through scene changes.
    std::function<GameObject*()> createDebugOverlay;
    // The game's command-line tools (the translators' ones), run on the loaded
    // scene instead of the game: the exit code, or none when no tool was asked for.
    std::function<std::optional<int>(const Options&)> runTools;
};

// What a window (or the browser page) adds to a headless run.
class Backend {
public:
    virtual ~Backend() = default;
    // Polls events into Input; false when the player closed the game.
    virtual bool PumpEvents(int frame) = 0;
    // The frame loop's last steps: draw the scene, then show it.
    virtual void Draw() {}
    virtual void Present() {}
    virtual bool CaptureScreen(const std::string& pngPath) { return false; }
    // The drawable size may change (resized window, rotated phone).
    virtual void DrawableSize(int& w, int& h) {}
    // A window the player watches: the game keeps real time (60 steps a second).
    // False for offscreen runs and benchmarks, which go one step per frame as fast as they can.
    virtual bool paced() const { return false; }
    // Where the backend writes what the player does (null: not recording).
    InputRecorder* recorder = nullptr;
};

class Session {
public:
    explicit Session(Options options, GameHooks game = {});
    ~Session();

    void SetBackend(std::unique_ptr<Backend> b);
    // Loads the scene named on the command line (or the game's first scene).
    // Throws SceneError with a readable message.
    void LoadFirstScene();
    // A fresh game in this scene: the world empties, every static starts over
    // (Statics::ResetAll), then the scene loads. Throws SceneError. Scene changes
    // inside a running game go through SceneManager::LoadScene instead.
    void LoadScene(const std::string& pathOrName);
    // One drawn frame of one logic step (FrameLoop::RunFrame, which reads the input
    // through this session and draws through its backend); false when the game should stop.
    bool Step();
    // One drawn frame of `steps` logic steps (never past --frames). frame() counts
    // logic steps: input scripts and recordings are numbered by them.
    bool StepFrame(int steps);
    // Runs until --frames or quit, then writes the screenshot and the state.
    int Run();
    // The end of a run: quit hooks, screenshot, recording, the state line.
    int Finish();

    int frame() const { return frame_; }
    const Options& options() const { return options_; }
    // The shared statics and the frame count, as --print-state prints them.
    std::string StateJson() const;

    // Closes the audio device and finishes --audio-out (once; the destructor does it
    // too). False when the file could not be opened or written.
    bool FinishAudio();

private:
    // The frame loop's input step: the frame's input begins, the backend's events
    // come in, then the replayed script's.
    void ReadInput(bool newEvents);

    Options options_;
    GameHooks game_;
    std::unique_ptr<Backend> backend_;
    InputScript script_;
    bool hasScript_ = false;
    InputRecorder recorder_;
    int frame_ = 0;
    bool quit_ = false;
    std::vector<std::string> rootsAtStart_;  // resource folders before any scene added its own
    int exitCode_ = 0;
    bool audioOk_ = true, audioFinished_ = false;
};
