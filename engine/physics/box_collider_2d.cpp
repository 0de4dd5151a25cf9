/*
 * Gives a collider a rectangle centred on its offset in the object's local plane. Waking settles
 * the size; the point test and the outline then both take its absolute half extents, so a negative
 * size describes the same box.
 */
#include "engine/physics/box_collider_2d.hpp"

#include <cmath>

#include "engine/render/sprites/sprite_renderer.hpp"

REGISTER_COMPONENT(BoxCollider2D, ExecutionOrder::Default);

void BoxCollider2D::fields(FieldVisitor& f) {
    Collider2D::fields(f);
    f("size", size);
}

void BoxCollider2D::Awake() {
    Collider2D::Awake();
    // One non-zero component is enough to count as sized, so {2, 0} stays as it is.
    if (size.x != 0 || size.y != 0) return;
    size = {1, 1};
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return;
    Vector2 drawn = sr->drawnSize();
    if (drawn.x <= 0 || drawn.y <= 0) return;
    size = drawn;
    // A non-zero offset is kept. Otherwise the box centre moves from the pivot to the middle of
    // the drawn sprite: pivot (0.5, 0) with a drawn size of 2 × 4 gives (0, 2), and flipY turns
    // that into (0, -2).
    if (offset.x == 0 && offset.y == 0) {
        Vector2 pivot = sr->sprite->pivot;
        offset = {(0.5f - pivot.x) * drawn.x * (sr->flipX ? -1.0f : 1.0f),
                  (0.5f - pivot.y) * drawn.y * (sr->flipY ? -1.0f : 1.0f)};
    }
}

bool BoxCollider2D::ContainsLocalPoint(Vector2 p, Vector2) const {
    Vector2 d = p - offset;
    return std::fabs(d.x) <= 0.5f * std::fabs(size.x) && std::fabs(d.y) <= 0.5f * std::fabs(size.y);
}

ShapeOutline2D BoxCollider2D::Outline() const {
    Vector2 h{0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y)};
    ShapeOutline2D o;
    o.pieces.push_back({offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                        offset + Vector2{-h.x, h.y}});
    return o;
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    Collider2D::AppendShapeKey(key);
    key.insert(key.end(), {size.x, size.y});
}
