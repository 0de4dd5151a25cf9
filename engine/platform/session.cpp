#include "engine/platform/session.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/links.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/scene/scene_manager.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/input/random_touch.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/camera/camera_device.hpp"
#include "engine/platform/share/share_sheet.hpp"
#include "engine/platform/storage.hpp"
#include "engine/platform/web/touch_screen.hpp"
#include "engine/render/screenshot_request.hpp"

Session::Session(Options o, GameHooks game)
    : options_(std::move(o)), game_(std::move(game)), rootsAtStart_(Resources::Roots()) {
    SceneManager::SetBaseRoots(rootsAtStart_);
    Device::screenWidth = options_.width;
    Device::screenHeight = options_.height;
    if (options_.dpi) Device::dpi = *options_.dpi;
    if (!options_.model.empty()) Device::model = options_.model;
    if (!options_.platform.empty()) Device::platform = options_.platform;
    Device::systemLanguage = options_.systemLang.empty() ? Device::DetectSystemLanguage() : options_.systemLang;
    // Phones say so by their platform; in a browser the page asks the screen, so a
    // phone's browser reads touches (and shows touch hints) before its first touch,
    // while a desktop browser keeps the mouse. Whichever the player then uses leads
    // (the event pump switches on the first touch or click).
    Input::touchSupported = Device::platform == "Android" || Device::platform == "IPhonePlayer" || BrowserHasTouchScreen();
    if (!options_.dataDir.empty()) Storage::SetDataPath(options_.dataDir);
    if (game_.configure) game_.configure(options_);
    Random::InitState(options_.seed.value_or(12345));
    if (!options_.inputScript.empty()) {
        script_ = InputScript::Load(options_.inputScript);  // throws with file and line
        hasScript_ = true;
    } else if (options_.randomTouch > 0) {
        // The same seed as the game's own draws: one number repeats the whole run.
        script_ = InputScript::Parse(RandomTouch::Script(options_.randomTouch, options_.seed.value_or(12345)),
                                     "random touch");
        hasScript_ = true;
    }
    // Sound: the SDL device in a window; headless (or into --audio-out) every frame
    // mixes its own 1/60 s, so a run sounds the same each time.
    Audio::StartOptions audio;
    audio.headless = options_.headless;
    audio.audioOut = options_.audioOut;
    audioOk_ = Audio::Start(audio);  // logs why not
    // Links leave the game only from a window the player sees; headless runs log them.
    Links::SetOpensForReal(!options_.headless);
    // Headless runs (tests, tools, CI) never open a real camera nor write into the
    // player's pictures folder: the mirror shows its stand-in and shared photos go
    // into the data folder's "shared".
    DeviceCameras::UseStandInOnly(options_.headless);
    ShareSheet::SetFolderForTests(options_.headless ? Storage::DataPath() + "/shared" : std::string());
    // The frame loop reads input through the session first and draws through its
    // backend last (frame_loop.cpp).
    FrameHooks& hooks = FrameLoop::Hooks();
    hooks.input = [this] { ReadInput(true); };
    hooks.stepInput = [this] { ReadInput(false); };
    hooks.draw = [this] {
        if (backend_) backend_->Draw();
        // Nothing is drawn without a backend: a component waiting for the drawn frame
        // gets a black one of the screen's size and still finishes.
        if (HasFrameCaptureRequests()) {
            Image black;
            black.width = std::max(1, Device::screenWidth);
            black.height = std::max(1, Device::screenHeight);
            black.rgba.assign(size_t(black.width) * size_t(black.height) * 4, 0);
            for (size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
            DeliverFrameCapture(black);
        }
    };
    hooks.present = [this] {
        if (backend_) backend_->Present();
    };
}

// The scene goes before the engine's systems do (their statics die after main);
// then the device closes and the WAV file gets its final length.
Session::~Session() {
    FrameLoop::Hooks() = {};
    World::current().Clear();
    Resources::SetRoots(rootsAtStart_);  // without the scene's folder, for the next session
    FinishAudio();
}

bool Session::FinishAudio() {
    if (audioFinished_) return audioOk_;
    audioFinished_ = true;
    if (!Audio::Stop()) {
        Log::Warn("AUDIO", "could not finish the sound file " + options_.audioOut);
        audioOk_ = false;
    }
    return audioOk_;
}

void Session::SetBackend(std::unique_ptr<Backend> b) {
    backend_ = std::move(b);
    if (backend_ && !options_.recordScript.empty()) backend_->recorder = &recorder_;
}

void Session::LoadScene(const std::string& nameOrPath) {
    if (SceneManager::ResolvePath(nameOrPath).empty()) throw SceneError(nameOrPath + ": no such scene file");
    World::current().Clear();
    Statics::ResetAll();  // input, time and every class's statics, as at the start of the game
    SceneManager::SwitchTo(nameOrPath);
    if (options_.debugOverlay && game_.createDebugOverlay) SceneManager::DontDestroyOnLoad(game_.createDebugOverlay());
}

void Session::LoadFirstScene() {
    std::string name = options_.scene;
    if (name.empty() && game_.firstSceneFor) name = game_.firstSceneFor(options_);
    if (name.empty()) name = game_.firstScene;
    if (name.empty()) throw SceneError("no scene to start with: name one with --scene");
    LoadScene(name);
}

void Session::ReadInput(bool newEvents) {
    // Each logic step is a frame to the game and to input scripts.
    ++frame_;
    Input::BeginFrame();
    if (backend_ && newEvents) {
        if (!backend_->PumpEvents(frame_)) quit_ = true;
        // After the events: a resize among them already counts for this frame's logic
        // and drawing, not the next one's.
        int w = Device::screenWidth, h = Device::screenHeight;
        backend_->DrawableSize(w, h);
        if (w > 0 && h > 0) {
            Device::screenWidth = w;
            Device::screenHeight = h;
        }
    }
    if (hasScript_) script_.Apply(frame_, Device::screenSize(), options_.recordScript.empty() ? nullptr : &recorder_);
}

bool Session::Step() { return StepFrame(1); }

bool Session::StepFrame(int steps) {
    auto started = std::chrono::steady_clock::now();
    if (options_.frames >= 0) steps = std::min(steps, std::max(1, options_.frames - frame_));
    FrameLoop::RunFrame(1.0f / 60.0f, std::max(1, steps));
    Time::lastFrameDuration = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    return !quit_;
}

int Session::Run() {
    // The game's tools run on the loaded scene instead of the game.
    if (game_.runTools)
        if (std::optional<int> code = game_.runTools(options_)) return *code;
    // In the browser each frame is an animation-frame callback and the loop never
    // returns, so the end of the run happens inside the last frame.
    // The result lives in the session, not on this stack frame: in the browser the
    // frames run after this call's frame is gone.
    // A window keeps real time; a replayed script stays one step per drawn frame,
    // so it stays frame-exact; offscreen runs and benchmarks go as fast as they can.
    FramePacing pacing = FramePacing::Free;
    if (backend_ && backend_->paced()) pacing = hasScript_ ? FramePacing::OneStep : FramePacing::RealTime;
    RunMainLoop(
        [this](int steps) {
            if (StepFrame(steps)) return true;
            exitCode_ = Finish();
            return false;
        },
        pacing);
    return exitCode_;
}

int Session::Finish() {
    World::current().Broadcast([](Component* c) { c->OnApplicationQuit(); });
    int exitCode = 0;
    if (!options_.screenshot.empty() && (!backend_ || !backend_->CaptureScreen(options_.screenshot))) {
        Log::Warn("RENDER", "could not write the screenshot " + options_.screenshot);
        exitCode = 1;
    }
    // At exit, so the file holds every frame the run mixed.
    if (!FinishAudio()) exitCode = 1;
    if (!options_.recordScript.empty() && !recorder_.Save(options_.recordScript))
        Log::Warn("INPUT", "could not write the input recording " + options_.recordScript);
    if (options_.printState) {
        std::printf("%s\n", StateJson().c_str());
        std::fflush(stdout);
    }
    return exitCode;
}

std::string Session::StateJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["frames"] = frame_;
    Statics::Report(j);
    return j.dump();
}
