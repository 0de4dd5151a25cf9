// The cat's cost: one frame of a cat being stroked back and forth (the pose of
// both bodies, the mask, the purr, hearts that fly off now and then).
#include <benchmark/benchmark.h>

#include <string>

#include "cat/cat_script.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/feedback/heart_flight.hpp"
#include "frame/nurse/nurse.hpp"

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
    w.EndLoad();
    return c;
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
}  // namespace
