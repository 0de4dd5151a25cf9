#pragma once
// A fresh world per test and a camera looking along +z at the origin from 10 units.
#include <gtest/gtest.h>

#include "engine/core/frame_loop.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_math.hpp"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Statics::ResetAll(); }
    static CameraView View() {
        CameraView v;
        v.position = {0, 0, -10};
        v.pixelWidth = 1280;
        v.pixelHeight = 720;
        return v;
    }
    GameObject* Object(const char* name, GameObject* parent = nullptr) {
        return world.CreateObject(name, parent ? parent->transform : nullptr);
    }
    // The main camera, for the controls that read the pointers: 10 units in front
    // of the origin as View() is.
    void AddMainCamera() {
        GameObject* o = Object("camera");
        o->tag = "MainCamera";
        o->transform->localPosition = {0, 0, -10};
        o->AddComponent<Camera>();
    }
    // Where a point of the plane z = 0 shows, in screen pixels.
    static Vector2 OnScreen(float x, float y) {
        Vector3 s = Camera::main()->view().WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    World world;
};
