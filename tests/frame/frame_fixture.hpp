/*
 * Loads a JSON room into a fresh world and drives it one frame at a time with made-up pointer
 * events. SetUp prepares the resource roots, the screen and the statics but loads no scene: a test
 * calls Load itself, which leaves it room to change the screen or touch support first, and nurse
 * and phone are unset until then. Frame, Frames and Tap share one step: begin the input frame,
 * feed the events, run the loop for a sixtieth of a second. TearDown clears the world and puts the
 * roots back, because they outlive the test.
 */
#pragma once
// The frame fixture room, loaded into a fresh world, with a pointer that taps and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"

// Stands in for the phone overlay: remembers every message it was given.
class FakePhone : public PhonePartner {
public:
    std::vector<std::string> messages;
    void Awake() override { Partners::Register<PhonePartner>(this); }
    void TouchMe() override {}
    void Toggle() override {}
    void GetMessage(const std::string&, const std::string& text) override { messages.push_back(text); }
    void ResetBtn() override {}
    void HideBtn() override {}
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = Resources::Roots();
        auto roots = savedRoots_;
        roots.push_back(std::string(PIMZEL_TEST_DIR) + "/fixtures/frame");
        Resources::SetRoots(roots);
        Device::screenWidth = 1280;
        Device::screenHeight = 720;
        Device::platform = "Linux";
        Device::model = "PC";
        Statics::ResetAll();
        Input::touchSupported = false;
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
        Resources::SetRoots(savedRoots_);
    }
    void Load(const std::string& fixture = "frame/room.json") {
        SceneLoader::LoadSceneFile(std::string(PIMZEL_TEST_DIR) + "/fixtures/" + fixture);
        nurse = world.FindObjectOfType<Nurse>(true);
        phone = world.CreateObject("phone")->AddComponent<FakePhone>();
    }
    // One frame with the pointer events of that frame (fractions of the screen).
    void Frame(const std::vector<std::pair<char, Vector2>>& events = {}) {
        Input::BeginFrame();
        for (auto [kind, f] : events) {
            // The scale is fixed at 1280 by 720 whatever Device says, so {0.5, 0.5} lands on (640,
            // 360). A test with another screen size has to work out its own fractions.
            Vector2 p{f.x * 1280, f.y * 720};
            if (kind == 'd') Input::PointerDown(p);
            else if (kind == 'm') Input::PointerMove(p);
            else Input::PointerUp(p);
        }
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Takes three frames: press, a held frame, release. What the release sets off has already run
    // its first frame when this returns.
    void Tap(Vector2 at) {
        Frame({{'d', at}});
        Frame();
        Frame({{'u', at}});
    }
    // Null when the path finds no object; inactive objects are searched too.
    ThingScript* Thing(const std::string& path) {
        GameObject* o = world.Find(path, true);
        return o ? o->GetComponent<ThingScript>() : nullptr;
    }

    World world;
    Ref<Nurse> nurse;
    Ref<FakePhone> phone;

private:
    std::vector<std::string> savedRoots_;
};
