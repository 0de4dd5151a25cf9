#include "engine/platform/session.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/storage.hpp"
#include "frame/debugger.hpp"
#include "persistence/translation.hpp"

namespace fs = std::filesystem;

namespace {
// The game's first scene until the title scene exists.
constexpr const char* kFirstScene = "scenes/main";
}

Session::Session(Options o) : options_(std::move(o)), defaultRoots_(Resources::Roots()) {
    Device::screenWidth = options_.width;
    Device::screenHeight = options_.height;
    if (options_.dpi) Device::dpi = *options_.dpi;
    if (!options_.model.empty()) Device::model = options_.model;
    if (!options_.platform.empty()) Device::platform = options_.platform;
    Device::systemLanguage = options_.systemLang.empty() ? Device::DetectSystemLanguage() : options_.systemLang;
    Input::touchSupported = Device::platform == "Android" || Device::platform == "IPhonePlayer";
    if (!options_.dataDir.empty()) Storage::SetDataPath(options_.dataDir);
    Translation::languageOverride = options_.lang;  // --lang
    Random::InitState(options_.seed.value_or(12345));
    if (!options_.inputScript.empty()) {
        script_ = InputScript::Load(options_.inputScript);  // throws with file and line
        hasScript_ = true;
    }
    // Sound: the SDL device in a window; headless (or into --audio-out) every frame
    // mixes its own 1/60 s, so a run sounds the same each time.
    Audio::StartOptions audio;
    audio.headless = options_.headless;
    audio.audioOut = options_.audioOut;
    audioOk_ = Audio::Start(audio);  // logs why not
}

// The scene goes before the engine's systems do (their statics die after main);
// then the device closes and the WAV file gets its final length.
Session::~Session() {
    World::current().Clear();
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

std::string Session::ResolveScenePath(const std::string& name) {
    std::error_code ec;
    if (fs::is_regular_file(name, ec)) return name;
    std::string found = Resources::FindFile(name, {"", ".json"});
    return found;
}

void Session::LoadScene(const std::string& nameOrPath) {
    std::string path = ResolveScenePath(nameOrPath);
    if (path.empty()) throw SceneError(nameOrPath + ": no such scene file");
    World::current().Clear();
    // A scene brings its own templates: "Details/x" may also sit beside the scene file.
    std::vector<std::string> roots = defaultRoots_;
    roots.push_back(fs::path(path).parent_path().string());
    Resources::SetRoots(roots);
    Statics::ResetAll();
    Input::Reset();
    FrameLoop::Reset();
    SceneLoader::LoadSceneFile(path);
    if (options_.debugOverlay) Debugger::CreateOverlay();
}

void Session::LoadFirstScene() { LoadScene(options_.scene.empty() ? kFirstScene : options_.scene); }

bool Session::Step() {
    auto started = std::chrono::steady_clock::now();
    ++frame_;
    Input::BeginFrame();
    if (backend_) {
        int w = Device::screenWidth, h = Device::screenHeight;
        backend_->DrawableSize(w, h);
        Device::screenWidth = w;
        Device::screenHeight = h;
        if (!backend_->PumpEvents(frame_)) quit_ = true;
    }
    if (hasScript_) script_.Apply(frame_, Device::screenSize(), options_.recordScript.empty() ? nullptr : &recorder_);
    FrameLoop::RunFrame(1.0f / 60.0f);
    if (backend_) backend_->Present();
    Time::lastFrameDuration = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    return !quit_;
}

int Session::Run() {
    // The translators' tools run on the loaded scene instead of the game.
    if (!options_.exportTexts.empty() || options_.checkTranslations)
        return Translation::RunDeveloperTools(options_.exportTexts, options_.checkTranslations) > 0 ? 1 : 0;
    // In the browser each frame is an animation-frame callback and the loop never
    // returns, so the end of the run happens inside the last frame.
    // The result lives in the session, not on this stack frame: in the browser the
    // frames run after this call's frame is gone.
    RunMainLoop([this] {
        if (Step()) return true;
        exitCode_ = Finish();
        return false;
    });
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
