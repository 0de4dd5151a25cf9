#pragma once
// Vertically scrolled content, as the phone's chat uses: the content object moves
// along its local y inside the scroll view's rectangle (the view's RectTransform;
// its height is the visible height). Content y = 0 shows the content's top; y =
// content height - visible height shows its bottom. A drag moves the content with
// the finger, a release lets it glide on and slow down, and it never leaves that
// range.
//
// Drags come in as pointer positions in the view's local units (BeginDrag, Drag,
// EndDrag); with readTouches the view feeds itself from the pointers (a finger or
// the mouse) and the main camera, and the mouse wheel over it scrolls it too.
#include <optional>

#include "engine/core/objects/component.hpp"

class RectTransform;

class ScrollView : public Component {
public:
    Ref<Transform> content;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the velocity left after one second of gliding
    float scrollSensitivity = 1;
    float wheelStep = 0.15f;  // one notch of the wheel moves the content this share of the visible height
    bool readTouches = true;

    void fields(FieldVisitor& f) override;
    void Update() override;

    // The content's height: its RectTransform's when it has one.
    float contentHeight() const;
    void SetContentHeight(float h);
    float viewportHeight() const;
    // The distance the content can move: content height - visible height, at least 0.
    float scrollRange() const;

    // 1 shows the top, 0 the bottom (as the chat opens).
    float normalizedPosition() const;
    void SetNormalizedPosition(float n);
    float contentY() const;
    void SetContentY(float y);  // clamped to [0, scrollRange]

    void BeginDrag(float localY);
    void Drag(float localY);
    void EndDrag();
    bool dragging() const { return dragging_; }
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    void ScrollByNotches(float notches);  // > 0 towards the top

private:
    void ReadTouches();
    void ReadWheel(const RectTransform& rect, const struct CameraView& view);

    float storedContentHeight_ = 0;  // when the content has no RectTransform
    bool dragging_ = false;
    float dragStartPointer_ = 0, dragStartContent_ = 0, lastPointer_ = 0;
    float velocity_ = 0;  // content units per second
    float movedThisFrame_ = 0;
    std::optional<int> touchFinger_;  // the finger (or the mouse) that holds the view
};
