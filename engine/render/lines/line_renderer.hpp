#pragma once
// A polyline with a width that follows `widthCurve` along its length (keys
// [t, width], t from 0 at the start to 1 at the end, times `widthMultiplier`) and a
// colour running from `startColor` to `endColor`. The ribbon faces the camera.
#include <vector>

#include "engine/core/objects/component.hpp"
#include "engine/render/sorting_layer.hpp"

class LineRenderer : public Component {
public:
    LineRenderer();
    ~LineRenderer() override;

    std::vector<Vector3> positions;
    std::vector<Vector2> widthCurve;  // empty: a width of 1
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // false: positions are in the object's own space
    SortingLayer sortingLayerName;
    int sortingOrder = 0;

    void fields(FieldVisitor& f) override;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    void SetWidth(float start, float end) { widthCurve = {{0, start}, {1, end}}; widthMultiplier = 1; }

    // The points where they are drawn, in world space.
    std::vector<Vector3> WorldPositions() const;

    static const std::vector<LineRenderer*>& All();
};
