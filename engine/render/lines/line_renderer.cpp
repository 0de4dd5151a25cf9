/*
 * Holds a line's points and look, and enters each instance in a shared list for as long as it
 * lives. Drawing code walks that list and asks for the points in world space, which are
 * transformed afresh on each call.
 */
#include "engine/render/lines/line_renderer.hpp"
#include "engine/core/objects/game_object.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/render/gl/instance_list.hpp"

REGISTER_COMPONENT(LineRenderer, ExecutionOrder::Default);

LineRenderer::LineRenderer() { InstanceList<LineRenderer>::Add(this); }
LineRenderer::~LineRenderer() { InstanceList<LineRenderer>::Remove(this); }

const std::vector<LineRenderer*>& LineRenderer::All() { return InstanceList<LineRenderer>::Items(); }

void LineRenderer::fields(FieldVisitor& f) {
    f("positions", positions);
    f("widthCurve", widthCurve);
    f("widthMultiplier", widthMultiplier);
    f("startColor", startColor);
    f("endColor", endColor);
    f("useWorldSpace", useWorldSpace);
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
}

// An index out of range is ignored and never grows the list; SetPositionCount does that.
void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && size_t(i) < positions.size()) positions[size_t(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && size_t(i) < positions.size() ? positions[size_t(i)] : Vector3{};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points are returned as stored, so moving the object does not move the line.
    if (useWorldSpace) return positions;
    Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<Vector3> w;
    w.reserve(positions.size());
    for (Vector3 p : positions) w.push_back(m.MultiplyPoint3x4(p));
    return w;
}
