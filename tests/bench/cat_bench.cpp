// The cat's cost: one frame of a cat being stroked back and forth (the pose of
// both bodies, the mask, the purr, hearts that fly off now and then), and the same
// frame with its mouth open and several things on its tongue (the belly rising, the
// swaying inventory tongue, the veil, and each copy's touchable thing and drag).
// Target: at most 0.3 ms of CPU time a frame, with the mouth open; the last one
// measures it on the real cat, in a whole frame of the main scene.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "cat/cat_script.hpp"
#include "cat/inventory_script.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/storage.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/feedback/heart_flight.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"

namespace {
Transform* Part(World& w, Transform* parent, const char* name) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<SpriteRenderer>();
    return o->transform;
}

CatScript* BuildCat(World& w) {
    w.BeginLoad();
    GameObject* root = w.CreateObject("cat");
    auto* c = root->AddComponent<CatScript>();
    Transform* live = w.CreateObject("live", root->transform)->transform;
    Transform* dead = w.CreateObject("dead", root->transform)->transform;
    c->liveBody = live;
    c->deadBody = dead;
    c->liveHead = Part(w, live, "head");
    c->deadHead = Part(w, dead, "head");
    for (Ref<Transform>* r : {&c->liveTail, &c->liveEyeR, &c->liveEyeL, &c->liveBrowR, &c->liveBrowL, &c->liveMouth,
                              &c->liveNose, &c->liveHairR, &c->liveHairL, &c->liveEarR, &c->liveEarL, &c->liveLegL,
                              &c->liveLegR, &c->liveFootL, &c->liveFootR, &c->leftEyeImg, &c->rightEyeImg,
                              &c->leftBrowImg, &c->rightBrowImg, &c->leftEarImg, &c->rightEarImg})
        *r = Part(w, c->liveHead, "live part");
    for (Ref<Transform>* r : {&c->deadEyeR, &c->deadEyeL, &c->deadBrowR, &c->deadBrowL, &c->deadMouth, &c->deadNose,
                              &c->deadEarR, &c->deadEarL, &c->deadLegR, &c->deadLegL, &c->deadFootR, &c->deadFootL})
        *r = Part(w, c->deadHead, "dead part");
    for (int i = 0; i < 6; ++i) c->deadTail.push_back(Part(w, dead, "tail"));
    c->strokePos = w.CreateObject("stroke", root->transform)->transform;
    c->strokePosClamped = w.CreateObject("clamped", root->transform)->transform;
    c->mask = w.CreateObject("mask", root->transform)->AddComponent<SpriteMask>();
    GameObject* heart = w.CreateObject("heart", root->transform);
    heart->AddComponent<SpriteRenderer>();
    heart->AddComponent<HeartFlight>();
    heart->SetActive(false);
    c->hearts.push_back(heart);
    c->liveMouth = Part(w, c->liveHead, "mouth");
    w.EndLoad();
    return c;
}

// The eating parts: a belly holding `items` things, the three tongue images with
// their layout containers (a first and a last slot each), the inventory tongue, the
// arrow and the veil, all as the scene has them.
void AddInventory(World& w, CatScript* c, int items) {
    static const char* kNames[] = {"key", "mug", "apple", "toast", "donut", "bowl", "teapot", "poster"};
    w.BeginLoad();
    Transform* root = c->transform();
    GameObject* cam = w.CreateObject("camera");
    cam->tag = "MainCamera";
    cam->transform->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    c->itemKeeper = w.CreateObject("itemKeeper", root)->transform;
    for (int i = 0; i < 8; ++i) {
        GameObject* item = w.CreateObject(kNames[i], c->itemKeeper);
        item->AddComponent<SpriteRenderer>();
        item->AddComponent<InventoryScript>();
        item->SetActive(i < items);
    }
    c->inventoryTongue = w.CreateObject("inventoryTongue", root)->transform;
    Part(w, c->inventoryTongue, "visible tongue");
    c->tongue123 = Part(w, c->inventoryTongue, "tongue123");
    c->tongue45 = Part(w, c->inventoryTongue, "tongue45");
    c->tongue6 = Part(w, c->inventoryTongue, "tongue6");
    for (Ref<Transform>* r : {&c->inventory123, &c->inventory45, &c->inventory6}) {
        *r = w.CreateObject("inventory", c->inventoryTongue)->transform;
        Transform* first = w.CreateObject("first", *r)->transform;
        Transform* last = w.CreateObject("last", *r)->transform;
        first->localPosition = {-2, 0, 0};
        first->SetLocalEulerAngles({0, 0, 10});
        last->localPosition = {2, 0, 0};
        last->SetLocalEulerAngles({0, 0, -10});
    }
    c->tongue = w.CreateObject("tongue", root)->transform;
    c->tongueImgTr = Part(w, c->tongue, "tongueImg");
    c->inventoryArrow = Part(w, root, "arrow");
    GameObject* veil = w.CreateObject("veil", root);
    c->itemDarken = veil->AddComponent<SpriteRenderer>();
    w.EndLoad();
}

void CatFrameWhileStroked(benchmark::State& state) {
    World world;
    Statics::ResetAll();
    Nurse::screenF = 0.01f;
    CatScript* cat = BuildCat(world);
    FrameLoop::RunFrame(1.0f / 60.0f);
    cat->TouchMe();
    Nurse::touchPhase = "moved";
    int frame = 0;
    for (auto _ : state) {
        // Back and forth across the cat, 10 pixels a frame.
        float step = (frame / 120) % 2 == 0 ? 10.0f : -10.0f;
        Nurse::touchPosOld = Nurse::touchPos;
        Nurse::touchPos = Nurse::touchPos + Vector2{step, 0};
        Nurse::time = ++frame;
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(CatFrameWhileStroked)->Unit(benchmark::kMicrosecond);

// Stroked on with the mouth open: 3, 5 and 8 things use the three tongue layouts.
void CatFrameStrokedWithInventoryOpen(benchmark::State& state) {
    World world;
    Statics::ResetAll();
    // Seen before, so the first opening asks the story for nothing.
    Progress::hasEatenSomething = Progress::hasShownInventory = true;
    Nurse::screenF = 0.01f;
    CatScript* cat = BuildCat(world);
    AddInventory(world, cat, int(state.range(0)));
    // Let the belly count its things, then open the mouth as a long stroke does.
    for (int i = 0; i < 2; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    cat->ShowInventory();
    cat->TouchMe();
    Nurse::touchPhase = "moved";
    int frame = 0;
    for (auto _ : state) {
        float step = (frame / 120) % 2 == 0 ? 10.0f : -10.0f;
        Nurse::touchPosOld = Nurse::touchPos;
        Nurse::touchPos = Nurse::touchPos + Vector2{step, 0};
        Nurse::time = ++frame;
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    int onTongue = 0;
    for (Transform* layout : {cat->inventory123.get(), cat->inventory45.get(), cat->inventory6.get()})
        if (layout && layout->gameObject()->activeSelf()) onTongue = layout->childCount() - 2;
    state.counters["onTongue"] = double(onTongue);
    state.counters["mouthOpen"] = cat->showingInventory ? 1 : 0;
    state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(CatFrameStrokedWithInventoryOpen)->Arg(3)->Arg(5)->Arg(8)->Unit(benchmark::kMicrosecond);

// The real cat of the main scene, called up in the kitchen with five things in its belly,
// stroked by the finger until the mouth opens and then on and on, back and forth.
void MainSceneFrameCatStrokedWithInventoryOpen(benchmark::State& state) {
    World world;
    Device::screenWidth = 1280;
    Device::screenHeight = 720;
    Statics::ResetAll();
    // A save of its own, in a folder of its own, which goes again at the end.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("pimzel-cat-bench-" + std::to_string(getpid()))).string();
    const std::string dataPathBefore = Storage::DataPath();
    Storage::SetDataPath(dir);
    SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
    CatScript* cat = world.FindObjectOfType<CatScript>(true);
    if (!cat) {
        state.SkipWithError("the main scene has no cat");
        world.Clear();
        Storage::SetDataPath(dataPathBefore);
        return;
    }
    const bool touch = Input::touchSupported;
    Input::touchSupported = true;
    Input::Reset();
    auto frame = [&] {
        ++Nurse::time;
        FrameLoop::RunFrame(1.0f / 60.0f);
        Input::BeginFrame();
    };
    for (int i = 0; i < 5; ++i) frame();
    // The save has been read by now: what it holds from here on is the bench's.
    Progress::hasSeenIntro = Progress::hasEatenSomething = Progress::hasShownInventory = true;
    for (const char* item : {"key", "mug", "apple", "toast", "donut"}) Progress::AddToInventory(item);
    cat->Show();
    for (int i = 0; i < 90; ++i) frame();
    // On the cat's head, where the playthroughs stroke it: 6.4 pixels a frame.
    Vector2 at{320, 252};
    int moved = 0;
    auto strokeOn = [&] {
        at.x += (moved++ / 12) % 2 == 0 ? 6.4f : -6.4f;
        Input::PointerMove(at);
        frame();
    };
    Input::PointerDown(at);
    frame();
    for (int i = 0; i < 80; ++i) strokeOn();
    for (auto _ : state) strokeOn();
    state.counters["mouthOpen"] = cat->showingInventory ? 1 : 0;
    int onTongue = 0;
    for (Transform* layout : {cat->inventory123.get(), cat->inventory45.get(), cat->inventory6.get()})
        if (layout && layout->gameObject()->activeSelf()) onTongue = layout->childCount() - 2;
    state.counters["onTongue"] = double(onTongue);
    state.counters["objects"] = double(world.objectCount());
    Input::PointerUp(at);
    frame();
    Input::Reset();
    Input::touchSupported = touch;
    SaveFileStore::Flush();
    world.Clear();
    std::filesystem::remove_all(dir);
    Storage::SetDataPath(dataPathBefore);
}
BENCHMARK(MainSceneFrameCatStrokedWithInventoryOpen)->Unit(benchmark::kMicrosecond);
}  // namespace
