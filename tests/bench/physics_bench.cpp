// Physics speed: the camera-ray query the frame controller runs on every touch,
// over a room of 500 colliders, and one fixed step of that room (sync, step, write-back, contacts)
// with ten bodies falling beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace {
// Four walls turned about y under a room, 125 things on each: boxes, circles and
// polygons, some of them on a child one level further down.
void BuildRoom(World& world) {
    GameObject* room = world.CreateObject("room");
    room->transform->SetLocalEulerAngles({0, 12, 0});
    for (int w = 0; w < 4; ++w) {
        GameObject* wall = world.CreateObject("wall" + std::to_string(w), room->transform);
        wall->transform->SetLocalEulerAngles({0, 90.0f * float(w), 0});
        wall->transform->localPosition = wall->transform->localRotation * Vector3{0, 0, 5};
        for (int i = 0; i < 125; ++i) {
            GameObject* thing = world.CreateObject("thing" + std::to_string(i), wall->transform);
            thing->transform->localPosition = {float(i % 25) * 0.4f - 5, float(i / 25) * 0.8f - 2, -0.01f * float(i % 7)};
            Transform* holder = thing->transform;
            if (i % 4 == 0) holder = world.CreateObject("part", thing->transform)->transform;
            switch (i % 3) {
                case 0: holder->gameObject()->AddComponent<BoxCollider2D>()->size = {0.35f, 0.7f}; break;
                case 1: holder->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.2f; break;
                default:
                    holder->gameObject()->AddComponent<PolygonCollider2D>()->points = {
                        {-0.2f, -0.3f}, {0.2f, -0.3f}, {0.1f, 0}, {0.2f, 0.3f}, {-0.2f, 0.3f}};
            }
        }
    }
}

void CameraRayOver500Colliders(benchmark::State& state) {
    World world;
    BuildRoom(world);
    size_t hits = 0;
    for (auto _ : state) {
        auto r = Physics2D::RaycastAll({0.1f, 0.2f, -9}, {0.05f, 0.02f, 1});
        hits = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(CameraRayOver500Colliders)->Unit(benchmark::kMicrosecond);

void FixedStepOf500StaticCollidersAndTenBodies(benchmark::State& state) {
    World world;
    BuildRoom(world);
    for (int i = 0; i < 10; ++i) {
        GameObject* ball = world.CreateObject("ball");
        ball->transform->localPosition = {float(i) * 0.3f - 1.5f, 40, -2};  // clear of the room's shapes
        ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
        ball->AddComponent<Rigidbody2D>()->gravityScale = 0;
    }
    FrameLoop::Reset();
    FrameLoop::RunFrame(0.02f);
    for (auto _ : state) FrameLoop::RunFrame(0.02f);
}
BENCHMARK(FixedStepOf500StaticCollidersAndTenBodies)->Unit(benchmark::kMicrosecond);
}  // namespace
