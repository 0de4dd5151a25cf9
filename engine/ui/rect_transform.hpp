#pragma once
// A rectangle in its object's local XY plane, for interface layout: a size and the
// pivot (fractions of the size, origin lower left) that sits on the object's
// position. Text views align in it, scroll views clip their drag to it and take
// their visible height from it, and a scroll view's content keeps its height here.
#include "engine/core/objects/component.hpp"
#include "engine/render/camera_math.hpp"

struct LocalRect {
    Vector2 min, size;
    Vector2 max() const { return {min.x + size.x, min.y + size.y}; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
public:
    Vector2 size{1, 1};         // local units
    Vector2 pivot{0.5f, 0.5f};  // (0, 0) lower left, (1, 1) upper right

    void fields(FieldVisitor& f) override;

    LocalRect rect() const { return {{-pivot.x * size.x, -pivot.y * size.y}, size}; }
    void SetHeight(float h) { size.y = h; }

    // Where the screen point's camera ray meets the object's local XY plane, in
    // local units; false when the ray runs parallel to it or meets it behind the camera.
    bool ScreenPointToLocal(Vector2 screen, const CameraView& camera, Vector2& local) const;
    // ScreenPointToLocal, then inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen, const CameraView& camera) const;
};
