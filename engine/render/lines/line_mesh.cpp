/*
 * Builds a ribbon in three passes: clean the points, measure the length along them, then emit two
 * vertices a point and two triangles a segment. The fraction of the length covered drives both the
 * width curve and the colour.
 */
#include "engine/render/lines/line_mesh.hpp"

#include <algorithm>
#include <cmath>

float WidthCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // Finds the first key at or after t. Keys (0, 1), (0.5, 3) and t = 0.25 give 1 + 2 * 0.25 /
    // 0.5 = 2.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1], b = keys[i];
            float span = b.x - a.x;
            return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
        }
    }
    return keys.back().y;
}

LineShape BuildLineShape(const std::vector<Vector3>& input, const LineStyle& style, Vector3 cameraPosition) {
    LineShape shape;
    std::vector<Vector3> p;
    // Compares with the last kept point only, so a closed loop may return to its start.
    for (const Vector3& q : input)
        if (p.empty() || (q - p.back()).sqrMagnitude() > 1e-12f) p.push_back(q);
    // Two vertices a point, and indices are 16-bit.
    if (p.size() > 32000) p.resize(32000);
    if (p.size() < 2) return shape;

    std::vector<float> along(p.size(), 0.0f);
    for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).magnitude();
    float total = along.back();

    // The cross product lies across the line and square to the view; it vanishes when the segment
    // points at the camera, hence the fixed fallback.
    auto sideOf = [&](size_t seg, Vector3 at) {
        Vector3 dir = (p[seg + 1] - p[seg]).normalized();
        Vector3 side = Vector3::Cross(dir, (cameraPosition - at).normalized());
        return side.sqrMagnitude() > 1e-12f ? side.normalized() : Vector3{0, 1, 0};
    };

    for (size_t i = 0; i < p.size(); ++i) {
        Vector3 side;
        float stretch = 1.0f;
        if (i == 0) {
            side = sideOf(0, p[i]);
        } else if (i + 1 == p.size()) {
            side = sideOf(i - 1, p[i]);
        } else {
            // Mitred join: the average of both sides, lengthened so the edges stay parallel,
            // but bounded so a hairpin turn does not shoot out a spike.
            Vector3 a = sideOf(i - 1, p[i]), b = sideOf(i, p[i]);
            Vector3 m = a + b;
            side = m.sqrMagnitude() > 1e-8f ? m.normalized() : a;
            // The dot is the cosine of half the turn: 90 degrees stretches by about 1.41, and the
            // bound caps it at 2.
            stretch = 1.0f / std::max(Vector3::Dot(side, a), 0.5f);
        }
        float t = total > 0 ? along[i] / total : 0.0f;
        float half = 0.5f * style.widthCurve.Evaluate(t) * style.widthMultiplier * stretch;
        Color c = Color::Lerp(style.startColor, style.endColor, t);
        shape.vertices.push_back({p[i] - side * half, {t, 0}, c});
        shape.vertices.push_back({p[i] + side * half, {t, 1}, c});
    }
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Point i owns vertices 2i and 2i + 1, so the first segment gives 0, 1, 3 and 0, 3, 2.
        uint16_t a = uint16_t(2 * i);
        for (uint16_t k : {a, uint16_t(a + 1), uint16_t(a + 3), a, uint16_t(a + 3), uint16_t(a + 2)})
            shape.indices.push_back(k);
    }
    return shape;
}
