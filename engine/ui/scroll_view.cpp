/*
 * Scrolls by writing the content's local y; drags, wheel notches, gliding and new heights or
 * positions all go through SetContentY, which clamps to the range. Update reads the pointers first
 * if readTouches is set, then either turns the drag's movement into a velocity or, with no drag,
 * glides on that velocity. Drag and EndDrag do nothing without a BeginDrag before them.
 */
#include "engine/ui/scroll_view.hpp"
#include "engine/core/objects/game_object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"

REGISTER_COMPONENT(ScrollView, ExecutionOrder::Default);

void ScrollView::fields(FieldVisitor& f) {
    f("content", content);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
    f("scrollSensitivity", scrollSensitivity);
    f("wheelStep", wheelStep);
    f("readTouches", readTouches);
}

float ScrollView::contentHeight() const {
    if (content)
        if (auto* r = content->gameObject()->GetComponent<RectTransform>()) return r->size.y;
    return storedContentHeight_;
}

void ScrollView::SetContentHeight(float h) {
    h = std::max(0.0f, h);
    // Stored even when a RectTransform takes the height too, so contentHeight has a value to fall
    // back on.
    storedContentHeight_ = h;
    if (content)
        if (auto* r = content->gameObject()->GetComponent<RectTransform>()) r->size.y = h;
    SetContentY(contentY());  // a shorter content may now be scrolled too far
}

float ScrollView::viewportHeight() const {
    auto* r = GetComponent<RectTransform>();
    return r ? r->size.y : 0;
}

float ScrollView::scrollRange() const { return std::max(0.0f, contentHeight() - viewportHeight()); }

float ScrollView::contentY() const { return content ? content->localPosition.y : 0; }

void ScrollView::SetContentY(float y) {
    if (!content) return;
    Vector3 p = content->localPosition;
    // The range is never negative, which std::clamp needs; content shorter than the view stays at
    // 0.
    p.y = std::clamp(y, 0.0f, scrollRange());
    content->localPosition = p;
}

float ScrollView::normalizedPosition() const {
    float range = scrollRange();
    // Content 10 high in a view of 4 has range 6, so y 1.5 gives 0.75. Without a range it counts
    // as the top, which also avoids dividing by zero.
    return range > 0 ? 1 - contentY() / range : 1;
}

void ScrollView::SetNormalizedPosition(float n) {
    velocity_ = 0;
    SetContentY((1 - std::clamp(n, 0.0f, 1.0f)) * scrollRange());
}

void ScrollView::BeginDrag(float localY) {
    dragging_ = true;
    velocity_ = 0;
    dragStartPointer_ = lastPointer_ = localY;
    dragStartContent_ = contentY();
    movedThisFrame_ = 0;
}

void ScrollView::Drag(float localY) {
    if (!dragging_) return;
    float before = contentY();
    // The content follows the finger: moving up moves it up, towards its bottom.
    SetContentY(dragStartContent_ + (localY - dragStartPointer_) * scrollSensitivity);
    // Measured after the clamp, so pulling against an end adds no speed; summed because several
    // drags can come before one Update.
    movedThisFrame_ += contentY() - before;
    lastPointer_ = localY;
}

void ScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    if (!inertia) velocity_ = 0;
}

void ScrollView::Update() {
    if (readTouches) ReadTouches();
    float dt = Time::unscaledDeltaTime;
    // With dt 0.02 the weight is 0.2: a movement of 0.1 is a rate of 5 and takes the velocity from
    // 0 to 1.
    if (dragging_) {
        // The release velocity is a smoothed rate of the last frames' movement.
        if (dt > 0) velocity_ = velocity_ + (movedThisFrame_ / dt - velocity_) * std::min(1.0f, dt * 10);
        movedThisFrame_ = 0;
        return;
    }
    if (velocity_ == 0 || dt <= 0) return;
    float wanted = contentY() + velocity_ * dt;
    SetContentY(wanted);
    // Raised to dt, the decay doesn't depend on the frame rate: two half-second steps leave the
    // same share as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    // Stopped by an end of the range, or too slow to see (a hundredth of the view a second).
    if (contentY() != wanted || std::fabs(velocity_) < 0.01f * std::max(viewportHeight(), 1e-3f)) velocity_ = 0;
}

void ScrollView::ScrollByNotches(float notches) {
    // Turned away from the player, the wheel shows what lies above.
    velocity_ = 0;
    SetContentY(contentY() - notches * wheelStep * viewportHeight() * scrollSensitivity);
}

// The wheel scrolls the view the mouse stands over, unless a finger holds it.
void ScrollView::ReadWheel(const RectTransform& rect, const CameraView& view) {
    float notches = Input::mouseScrollDelta().y;
    // A wheel step during a drag would be overwritten, as Drag places the content from the drag's
    // start.
    if (notches == 0 || dragging_) return;
    Vector3 m = Input::mousePosition();
    Vector2 local;
    if (rect.ScreenPointToLocal({m.x, m.y}, view, local) && rect.rect().Contains(local)) ScrollByNotches(notches);
}

void ScrollView::ReadTouches() {
    Camera* cam = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!cam || !rect) return;
    CameraView view = cam->view();
    ReadWheel(*rect, view);
    for (const Touch& t : Input::Pointers()) {
        if (touchFinger_ && t.fingerId != *touchFinger_) continue;
        Vector2 local;
        bool onPlane = rect->ScreenPointToLocal(t.position, view, local);
        if (!touchFinger_) {
            if (t.phase == TouchPhase::Began && onPlane && rect->rect().Contains(local)) {
                touchFinger_ = t.fingerId;
                BeginDrag(local.y);
                return;
            }
            continue;
        }
        if (onPlane && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)) Drag(local.y);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The last position still counts before the release; Update then glides in this same
            // frame with the velocity of earlier frames.
            if (onPlane) Drag(local.y);
            EndDrag();
            touchFinger_.reset();
        }
        // Only the holding finger gets here, so after the loop touchFinger_ is set only if that
        // finger wasn't among the pointers.
        return;
    }
    // The finger vanished without an end (a reset of the input).
    if (touchFinger_) {
        EndDrag();
        touchFinger_.reset();
    }
}
