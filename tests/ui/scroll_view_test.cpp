#include "engine/core/time.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace {

// A chat-like view: 10 units visible, content 30 units tall.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // No frame loop runs here, so each Update counts as this fixed sixtieth of a second.
        Time::unscaledDeltaTime = 1.0f / 60.0f;
        GameObject* view = Object("scroll");
        view->AddComponent<RectTransform>()->size = {5, 10};
        GameObject* content = Object("content", view);
        content->AddComponent<RectTransform>()->size = {5, 30};
        scroll = view->AddComponent<ScrollView>();
        scroll->content = content->transform;
        // With touch reading off, the tests move the view through direct calls; the touch test
        // turns it on again.
        scroll->readTouches = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scroll->Update();
    }
    Ref<ScrollView> scroll;
};

}  // namespace

TEST_F(ScrollTest, DragMovesTheContentWithTheFingerWithinItsRange) {
    // The range is the content's height less the view's: 30 - 10 = 20.
    EXPECT_EQ(scroll->scrollRange(), 20);
    EXPECT_EQ(scroll->normalizedPosition(), 1);  // at the top
    scroll->BeginDrag(0);
    // Drag takes the finger's present position, not a step, so the values below are all measured
    // from the 0 given to BeginDrag.
    scroll->Drag(4);  // finger up by 4: content up by 4
    EXPECT_FLOAT_EQ(scroll->contentY(), 4);
    scroll->Drag(-3);  // past the top: held there
    EXPECT_FLOAT_EQ(scroll->contentY(), 0);
    scroll->Drag(50);  // past the bottom
    EXPECT_FLOAT_EQ(scroll->contentY(), 20);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0);
    scroll->EndDrag();
}

TEST_F(ScrollTest, NormalisedPositionAndContentHeight) {
    // A quarter up from the bottom: (1 - 0.25) * 20 = 15 units down from the top.
    scroll->SetNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(scroll->contentY(), 15);
    // The chat grows its content; the position in units stays.
    scroll->SetContentHeight(50);
    EXPECT_FLOAT_EQ(scroll->contentY(), 15);
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 40);
    EXPECT_EQ(scroll->content->gameObject()->GetComponent<RectTransform>()->size.y, 50);
    // Shorter than the view: nothing to scroll, the top shows.
    scroll->SetContentHeight(6);
    EXPECT_EQ(scroll->contentY(), 0);
    // There is no range to divide by here, and the position must still come out as 1.
    EXPECT_EQ(scroll->normalizedPosition(), 1);
}

TEST_F(ScrollTest, AFlickGlidesOnSlowsDownAndStopsAtTheEnd) {
    scroll->BeginDrag(0);
    for (int i = 1; i <= 6; ++i) {
        // Half a unit per sixtieth of a second. The sixth step puts the finger, and so the
        // content, at 3.
        scroll->Drag(0.5f * float(i));  // 30 units a second
        Frames(1);
    }
    scroll->EndDrag();
    float released = scroll->contentY();
    EXPECT_FLOAT_EQ(released, 3);
    EXPECT_GT(scroll->velocity(), 5);
    Frames(1);
    float step1 = scroll->contentY() - released;
    EXPECT_GT(step1, 0);
    Frames(1);
    float step2 = scroll->contentY() - released - step1;
    EXPECT_LT(step2, step1);  // slowing down
    Frames(600);
    // The speed must reach exactly zero within these ten seconds, not just fade towards it.
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_GT(scroll->contentY(), released);
    EXPECT_LE(scroll->contentY(), 20);

    // A hard flick runs into the bottom and stops there.
    scroll->SetNormalizedPosition(1);
    scroll->BeginDrag(0);
    for (int i = 1; i <= 6; ++i) {
        // This drag ends at 18 of 20 at 180 units a second, so two units remain for the glide and
        // the end of the range has to stop it.
        scroll->Drag(3 * float(i));
        Frames(1);
    }
    scroll->EndDrag();
    Frames(120);
    EXPECT_FLOAT_EQ(scroll->contentY(), 20);
    EXPECT_EQ(scroll->velocity(), 0);
}

TEST_F(ScrollTest, WithoutInertiaTheContentStopsOnRelease) {
    scroll->inertia = false;
    scroll->BeginDrag(0);
    scroll->Drag(1);
    Frames(1);
    scroll->Drag(2);
    Frames(1);
    scroll->EndDrag();
    Frames(10);
    EXPECT_FLOAT_EQ(scroll->contentY(), 2);
}

TEST_F(ScrollTest, TouchesInsideTheViewDragIt) {
    AddMainCamera();
    scroll->readTouches = true;
    bool touch = Input::touchSupported;
    Input::touchSupported = true;
    Input::Reset();
    Input::TouchDown(1, OnScreen(0, 0));
    Frames(1);
    EXPECT_TRUE(scroll->dragging());
    Input::BeginFrame();
    Input::TouchMove(1, OnScreen(0, 2));
    Frames(1);
    EXPECT_NEAR(scroll->contentY(), 2, 1e-3f);
    Input::BeginFrame();
    Input::TouchUp(1, OnScreen(0, 2));
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
    // A touch that begins outside the view leaves it alone.
    Input::BeginFrame();
    Input::BeginFrame();
    scroll->StopMovement();
    float y = scroll->contentY();
    Input::TouchDown(2, OnScreen(4, 0));
    Frames(1);
    Input::BeginFrame();
    Input::TouchMove(2, OnScreen(4, 3));
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(scroll->contentY(), y);
    Input::Reset();
    Input::touchSupported = touch;
}

// On a desktop the mouse drags the view as a finger does, and the wheel over the view
// scrolls it a notch at a time; away from the view the wheel leaves it alone.
TEST_F(ScrollTest, TheMouseDragsTheViewAndItsWheelScrollsIt) {
    AddMainCamera();
    scroll->readTouches = true;
    bool touch = Input::touchSupported;
    Input::touchSupported = false;
    Input::Reset();
    Input::BeginFrame();
    Input::PointerDown(OnScreen(0, 0));
    Frames(1);
    EXPECT_TRUE(scroll->dragging());
    Input::BeginFrame();
    Input::PointerMove(OnScreen(0, 3));
    Frames(1);
    EXPECT_NEAR(scroll->contentY(), 3, 1e-3f);
    Input::BeginFrame();
    Input::PointerUp(OnScreen(0, 3));
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
    scroll->StopMovement();

    struct Case {
        Vector2 at;
        float notches;
        float moved;  // content units
    } cases[] = {
        {{0, 0}, -2, 3},   // towards the bottom: 0.15 of the 10 visible a notch
        {{0, 0}, 1, -1.5f},  // back towards the top
        {{4, 0}, -2, 0},   // beside the view
    };
    for (const Case& c : cases) {
        float before = scroll->contentY();
        Input::BeginFrame();
        Input::MouseMove(OnScreen(c.at.x, c.at.y));
        Input::MouseWheel({0, c.notches});
        Frames(1);
        EXPECT_NEAR(scroll->contentY() - before, c.moved, 1e-3f) << c.notches << " notches at x " << c.at.x;
    }
    Input::BeginFrame();
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0) << "a turn of the wheel counts in its own frame only";
    Input::Reset();
    Input::touchSupported = touch;
}
