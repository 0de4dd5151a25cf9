#pragma once
// The cat fixture: a room with takeable things and places, and a cat with a tongue,
// a belly and the three tongue layouts, loaded into a fresh world with its own save
// folder; helpers to feed the cat, finish a swallow and restart the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/story_stand_in.hpp"
#include "cat/cat_script.hpp"
#include "cat/inventory_script.hpp"
#include "cat/item_script.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "../support/temp_folder.hpp"

// Stands in for the phone overlay: remembers every chat line it was given.
class EatingFixturePhone : public PhonePartner {
public:
    std::vector<std::string> messages;
    void Awake() override { Partners::Register<PhonePartner>(this); }
    void TouchMe() override {}
    void Toggle() override {}
    void GetMessage(const std::string&, const std::string& text) override { messages.push_back(text); }
    void ResetBtn() override {}
    void HideBtn() override {}
};

class EatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveFileStore::Flush();
        Device::screenWidth = 1280;
        Device::screenHeight = 720;
        Device::platform = "Linux";
        Device::model = "PC";
        Statics::ResetAll();
        Storage::SetDataPath(saves.string());
        Input::touchSupported = false;
        Log::StartCapture();
    }
    void TearDown() override {
        SaveFileStore::Flush();
        Log::StopCapture();
        world.Clear();
    }
    // The fixture scene with the cat holding `held` (saved before the scene starts).
    void Load(const std::vector<std::string>& held = {}) {
        SceneLoader::LoadSceneFile(std::string(PIMZEL_TEST_DIR) + "/fixtures/cat/room.json");
        nurse = world.FindObjectOfType<Nurse>(true);
        cat = world.FindObjectOfType<CatScript>(true);
        phone = world.CreateObject("phone")->AddComponent<EatingFixturePhone>();
        world.CreateObject("story")->AddComponent<StoryStandIn>();
        ASSERT_TRUE(cat);
        // The body's own fields are listed with the cat's pose; the eating reads these three.
        cat->liveBody = Obj("cat group/cat/liveBody")->transform;
        cat->liveMouth = Obj("cat group/cat/liveBody/liveMouth")->transform;
        cat->mask = Obj("cat group/cat/mask")->GetComponent<SpriteMask>();
        Frame();
        // The frame controller sends the cat down at start; these tests feed a cat that is up.
        cat->Show();
        cat->hidingF = 0;
        Frame();
        for (const std::string& name : held) Progress::AddToInventory(name);
        Frame();
        ASSERT_TRUE(cat);
    }
    // A new start of the game from what was saved.
    void Restart() {
        SaveFileStore::Flush();
        world.Clear();
        Statics::ResetAll();
        Storage::SetDataPath(saves.string());
        Load();
    }
    void Frame(const std::vector<std::pair<char, Vector2>>& events = {}) {
        Input::BeginFrame();
        for (auto [kind, f] : events) {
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
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    GameObject* Obj(const std::string& path) { return world.Find(path, true); }
    // Where an object sits on the screen, as fractions of it.
    static Vector2 At(GameObject* o) {
        Vector3 s = Camera::main()->WorldToScreenPoint(o->transform->position());
        return {s.x / 1280, s.y / 720};
    }
    static Vector2 Pixels(GameObject* o) {
        Vector3 s = Camera::main()->WorldToScreenPoint(o->transform->position());
        return {s.x, s.y};
    }
    void Tap(GameObject* o) {
        Vector2 at = At(o);
        Frame({{'d', at}});
        Frame();
        Frame({{'u', at}});
    }
    // Lets the lick run to its end and shrinks the tongue as the swallow clip does.
    void FinishSwallow() {
        Seconds(1.1f);
        cat->tongueImgTr->localScale = {0.05f, 0.05f, 1};
        Frame();
        cat->tongueImgTr->localScale = {1, 1, 1};
        Frame();
    }
    GameObject* Belly(const std::string& name) { return Obj("cat group/cat/itemKeeper/" + name); }
    // The copies on the open tongue (after the two slot markers).
    std::vector<GameObject*> Copies(Transform* container) {
        std::vector<GameObject*> r;
        for (int i = 2; i < container->childCount(); ++i)
            if (!container->GetChild(i)->gameObject()->isDestroyed()) r.push_back(container->GetChild(i)->gameObject());
        return r;
    }

    TempFolder saves{"storage"};
    World world;
    Ref<Nurse> nurse;
    Ref<CatScript> cat;
    Ref<EatingFixturePhone> phone;
};
