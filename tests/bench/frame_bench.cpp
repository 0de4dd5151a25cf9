// The frame controller's cost: one frame of the main scene with no view open,
// and the frame in which a close-up opens.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/app_partner.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "story/phone/phone_script.hpp"

namespace {
// Times frames of the real main scene in three states: as loaded, while a close-up opens, and with
// the phone's chat filled. Each benchmark loads the scene through this helper, which sets the
// screen size and resets the statics before loading, then runs five frames so that start-up work
// is over before timing. The benchmarks then find the live objects they need and drive them
// through their own methods, and the last two skip with an error if the scene lacks those objects.
void LoadMainScene(World& world) {
    Device::screenWidth = 1280;
    Device::screenHeight = 720;
    Statics::ResetAll();
    SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
    for (int i = 0; i < 5; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
}

void MainSceneFrameNoViewOpen(benchmark::State& state) {
    World world;
    LoadMainScene(world);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60.0f);
    state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(MainSceneFrameNoViewOpen)->Unit(benchmark::kMillisecond);

void MainSceneFrameOpeningAView(benchmark::State& state) {
    World world;
    LoadMainScene(world);
    Nurse* nurse = world.FindObjectOfType<Nurse>(true);
    // The first thing in the room that opens a close-up.
    Ref<ThingScript> opener;
    for (ThingScript* t : nurse->thingScripts)
        if (t && (t->linksTo || !t->linksToAsName.empty())) opener = t;
    if (!opener) {
        state.SkipWithError("the main scene has no thing that opens a close-up");
        return;
    }
    for (auto _ : state) {
        nurse->ShowDetail(opener, 1);
        FrameLoop::RunFrame(1.0f / 60.0f);
        // Only the opening call and its frame are timed. Closing and the next 31 frames, about
        // 0.52 seconds of game time, run off the clock so each round starts after the view has had
        // time to close.
        state.PauseTiming();
        nurse->HideDetail();
        for (int i = 0; i < 31; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(MainSceneFrameOpeningAView)->Unit(benchmark::kMillisecond);

// The phone up with the chat open and a long conversation in it: what a frame
// costs the game while the player reads (drawing aside).
void MainSceneFramePhoneOpenWith60ChatBubbles(benchmark::State& state) {
    World world;
    LoadMainScene(world);
    auto* phone = world.FindObjectOfType<PhoneScript>(true);
    auto* chat = Partners::Get<ChatPartner>();
    GameObject* catsApp = world.Find("UI/phone/catsApp", true);
    AppIconPartner* chatIcon = nullptr;
    // This path differs from the one above only in the case of one letter: catsApp is the object
    // whose active state is reported at the end, catsapp the icon that gets touched.
    if (GameObject* icon = world.Find("UI/phone/catsapp", true)) chatIcon = icon->GetComponent<AppIconPartner>();
    if (!phone || !chat || !catsApp || !chatIcon) {
        state.SkipWithError("the main scene has no phone with a chat");
        return;
    }
    phone->Show();
    // One second of game time passes between showing the phone and touching the icon, so the touch
    // does not land in the same frame as Show.
    for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    chatIcon->TouchMe();
    for (int i = 0; i < 60; ++i) {
        // Every third message is the short one, so 60 messages give 20 short and 40 long.
        chat->ReceiveMessage(i % 3 ? "Noch eine Nachricht, damit der Chat lang wird." : "Hallo?");
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    for (auto _ : state) FrameLoop::RunFrame(1.0f / 60.0f);
    state.counters["objects"] = double(world.objectCount());
    // Reports 1 only if the chat is still active after the timed frames; a 0 means the figure was
    // not taken with the chat open.
    state.counters["chatOpen"] = catsApp->activeInHierarchy() ? 1 : 0;
}
BENCHMARK(MainSceneFramePhoneOpenWith60ChatBubbles)->Unit(benchmark::kMillisecond);
}  // namespace
