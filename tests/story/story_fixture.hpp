#pragma once
// A world with the story component, a small script and stand-ins for the phone,
// the chat and the porch that register themselves as partners and record what
// the story asked of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/storage.hpp"
#include "frame/partners/accessoires_icon_partner.hpp"
#include "frame/partners/cat_placement_partner.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/partners/end_porch_partner.hpp"
#include "frame/partners/fog_partner.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/porch_partner.hpp"
#include "story/story_controller.hpp"

// The phone and its chat in one stand-in; calls are kept in order as "kind:detail".
class StoryPhone : public PhonePartner, public PhoneOverlayPartner, public ChatPartner {
public:
    std::vector<std::string> calls;
    // Grows together with messageClock, one entry each per GetMessage, so the same index fits both
    // as long as neither is cleared alone.
    std::vector<std::string> messages;
    std::vector<float> messageClock;  // the story clock when each message arrived
    std::string openApp;
    Ref<Transform> group;

    void Awake() override { Partners::Register<PhonePartner, PhoneOverlayPartner, ChatPartner>(this); }
    // The empty overrides in this class leave no entry in calls, so a test cannot tell from the
    // list whether they were used.
    void TouchMe() override {}
    void Toggle() override {}
    void GetMessage(const std::string& sender, const std::string& text) override {
        calls.push_back("msg:" + sender + ":" + text);
        messages.push_back(text);
        messageClock.push_back(StoryController::phaseTime);
    }
    void ResetBtn() override {}
    void HideBtn() override { calls.push_back("hideBtn"); }
    void Hide(bool fast) override { calls.push_back(fast ? "hide:fast" : "hide"); }
    Transform* buttonGroup() const override { return group; }
    std::string openAppName() const override { return openApp; }
    void HideTyping() override { calls.push_back("hideTyping"); }
    void MakeTyping() override { calls.push_back("typing"); }
    void PutAnswerBtn(const std::string& a) override { calls.push_back("answer:" + a); }
    // Two answers are joined with "|" here, while the script line parts them with a comma:
    // "yes>welcomeCatYes, no>welcomeCatNo" is recorded as
    // "answer:yes>welcomeCatYes|no>welcomeCatNo".
    void PutAnswerBtn(const std::string& a, const std::string& b) override { calls.push_back("answer:" + a + "|" + b); }
    void ShowInputField() override { calls.push_back("input"); }
    void ReceiveMessage(const std::string& text) override { calls.push_back("chat:" + text); }
    void DisableAllAnimationsBecauseBlorpSucks() override {}
    void CloseApp() override { calls.push_back("closeApp"); }
    void HideMessage(bool quick) override { calls.push_back(quick ? "hideMessage:quick" : "hideMessage"); }
    Transform* headerBackground() const override { return nullptr; }
};

// The porch, the fog, the end porch and the cat's placement in one stand-in.
class StoryStage : public Component,
                   public FogPartner,
                   public DoorbellPartner,
                   public PorchPartner,
                   public EndPorchPartner,
                   public CatPlacementPartner {
public:
    std::vector<std::string> calls;
    // GoAway only records its call and leaves this at 1; a test that needs the fog gone sets the
    // value itself.
    float fogAlpha = 1;
    void Awake() override {
        Partners::Register<FogPartner, DoorbellPartner, PorchPartner, EndPorchPartner, CatPlacementPartner>(this);
    }
    void GoAway() override { calls.push_back("fogGoAway"); }
    float alpha() const override { return fogAlpha; }
    void DingDong() override { calls.push_back("dingDong"); }
    void VibratePhone() override { calls.push_back("vibratePhone"); }
    void TakePhoto() override { calls.push_back("takePhoto"); }
    void FinalClose() override { calls.push_back("finalClose"); }
    void Center(bool fast) override { calls.push_back(fast ? "center:fast" : "center"); }
    void ResetPosition() override { calls.push_back("resetPosition"); }
};

class StoryIcon : public Component, public AccessoiresIconPartner {
public:
    bool deactivated = false;
    void Awake() override { Partners::Register<AccessoiresIconPartner>(this); }
    void Deactivate() override { deactivated = true; }
};

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs that run at the same time apart, the counter keeps
        // the tests within one process apart.
        dataDir = (std::filesystem::temp_directory_path() /
                   ("pimzel-story-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                      .string();
        // Process ids come round again, so a folder of this name may be left from a run that never
        // reached TearDown.
        std::filesystem::remove_all(dataDir);
        Storage::SetDataPath(dataDir);
        Statics::ResetAll();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
        std::filesystem::remove_all(dataDir);
    }
    // The story with the given script, started by one frame.
    void Make(std::vector<std::string> script, bool withPlayer = false) {
        GameObject* phoneObject = world.CreateObject("phone");
        phone = phoneObject->AddComponent<StoryPhone>();
        phone->group = world.CreateObject("button group")->transform;
        stage = world.CreateObject("porch")->AddComponent<StoryStage>();
        icon = world.CreateObject("accessoires")->AddComponent<StoryIcon>();
        GameObject* o = world.CreateObject("story");
        if (withPlayer) {
            player = o->AddComponent<AudioSource>();
            player->playOnAwake = false;
        }
        story = o->AddComponent<StoryController>();
        // Raw lines such as "boxBig, 3: [Hallo?]" go in here and must be set before the frame
        // below. After it events holds only the bodies, with phase, time and type beside them in
        // phases, times and types.
        story->events = std::move(script);
        story->accessoiresApp = icon->gameObject();
        Frame();
    }
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    // Frames until the predicate holds (at most `limit`); the number of frames run.
    template <class F> int FramesUntil(F done, int limit = 6000) {
        // The predicate is asked before each frame, so 0 means it held already. A condition that
        // never comes true ends at the limit: 6000 frames are 120 story seconds at speed 1.2.
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    void RunStorySeconds(float storySeconds, float speed = 1.2f) {
        // At speed 1.2 a frame is 0.02 story seconds, so 3 seconds take about 150 frames. The
        // extra frame makes up for what int() cuts off. The speed has to be that of the running
        // phase; the welcome phases need 1.8.
        int frames = int(storySeconds / (speed / 60.0f)) + 1;
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Index of the first table entry of the phase with that body; -1 when none.
    int Entry(const std::string& phaseName, const std::string& body) const {
        // Works only after the first frame, when phases and events run side by side and events
        // holds bodies instead of raw lines.
        for (size_t i = 0; i < story->phases.size(); ++i)
            if (story->phases[i] == phaseName && story->events[i] == body) return int(i);
        return -1;
    }
    bool Called(const std::vector<std::string>& calls, const std::string& c) const {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }

    World world;
    std::string dataDir;
    Ref<StoryController> story;
    Ref<StoryPhone> phone;
    Ref<StoryStage> stage;
    Ref<StoryIcon> icon;
    // Stays empty unless Make is called with withPlayer.
    Ref<AudioSource> player;
};
