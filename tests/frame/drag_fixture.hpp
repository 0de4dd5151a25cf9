#pragma once
// The drag fixture: the frame fixture's pointer on a scene whose box opens a close-up
// with draggable and hinged parts, and helpers that put the pointer on a part.
#include "engine/render/camera.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/drag_script.hpp"
#include "frame_fixture.hpp"

class DragTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto roots = Resources::Roots();
        roots.push_back(std::string(PIMZEL_TEST_DIR) + "/fixtures/drag");
        Resources::SetRoots(roots);
    }
    // Loads the scene and opens the close-up at once.
    void Open() {
        Load("drag/room.json");
        Frames(2);
        nurse->ShowDetail(Thing("room/wall a/box"), 1, true);
        Frame();
        view = nurse->activeDetail;
        ASSERT_NE(view, nullptr);
    }
    GameObject* Part(const std::string& name) {
        Transform* t = view->transform->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    template <class T> T* Of(const std::string& name) {
        GameObject* o = Part(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Where an object sits on the screen, as fractions of it.
    static Vector2 At(GameObject* o) {
        Vector3 s = Camera::main()->WorldToScreenPoint(o->transform->position());
        return {s.x / 1280, s.y / 720};
    }
    // Presses at `from`, moves by `step` (fractions of the screen) `moves` times, keeps holding.
    void Drag(Vector2 from, Vector2 step, int moves) {
        Frame({{'d', from}});
        for (int i = 1; i <= moves; ++i) Frame({{'m', from + step * float(i)}});
    }
    void Release(Vector2 at) { Frame({{'u', at}}); }
    // Scene units a pixel of finger moves an object ten units from the camera.
    static float PerPixel() { return Nurse::perspectiveF * Nurse::screenF; }

    Ref<GameObject> view;
};
