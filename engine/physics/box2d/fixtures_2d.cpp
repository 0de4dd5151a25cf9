/*
 * Turns a collider's outline into Box2D fixtures on a given body and takes them away again. The
 * slot records each fixture it creates, and each fixture points back to its slot, which is how
 * contact callbacks find the collider. The slot must therefore keep its address while its fixtures
 * exist.
 */
#include "engine/physics/box2d/fixtures_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.hpp"

namespace {
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return 0.5f * a;
}

// Box2D welds corners closer than half its linear slop and rejects degenerate
// hulls with an assertion; such pieces are dropped before they get there.
bool FitForBox2D(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > size_t(b2_maxPolygonVertices)) return false;
    // The squared limit amounts to two linear slops, so corners are kept further apart than
    // welding alone would require.
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (b2DistanceSquared(p[i], p[j]) < 4 * b2_linearSlop * b2_linearSlop) return false;
    return std::fabs(SignedArea(p)) > 4 * b2_linearSlop * b2_linearSlop;
}
}  // namespace

void BuildFixtures(ColliderSlot2D& slot, b2Body* body, const Affine2& a) {
    const Collider2D& c = *slot.collider;
    ShapeOutline2D outline = c.Outline();
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    // Mass comes out proportional to area here; ApplyMass later scales the body to the mass it
    // should have.
    def.density = 1;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&slot);
    if (outline.isCircle) {
        // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 scaled
        // by 2 and 3 becomes 1.5.
        float scale = std::max(a.c0.magnitude(), a.c1.magnitude());
        float r = outline.radius * scale;
        // Comparing the determinant with the squared scale detects a flattened placement whatever
        // the object's size.
        if (std::fabs(a.det()) < 1e-6f * scale * scale || r < b2_linearSlop) return;
        b2CircleShape circle;
        Vector2 p = a.Apply(outline.center);
        circle.m_p.Set(p.x, p.y);
        circle.m_radius = r;
        // CreateFixture copies the shape, so pointing at a local is enough.
        def.shape = &circle;
        slot.fixtures.push_back(body->CreateFixture(&def));
        return;
    }
    for (const auto& piece : outline.pieces) {
        std::vector<b2Vec2> pts;
        for (Vector2 v : piece) {
            Vector2 p = a.Apply(v);
            pts.emplace_back(p.x, p.y);
        }
        if (!FitForBox2D(pts)) continue;
        b2PolygonShape poly;
        poly.Set(pts.data(), int32(pts.size()));
        def.shape = &poly;
        slot.fixtures.push_back(body->CreateFixture(&def));
    }
}

void DestroyFixtures(ColliderSlot2D& slot) {
    // Fixtures go before the own body, because destroying a body frees its fixtures and would
    // leave these pointers dangling. On a slot that holds nothing, the whole call has no effect.
    for (b2Fixture* f : slot.fixtures) f->GetBody()->DestroyFixture(f);
    slot.fixtures.clear();
    if (slot.ownBody) {
        slot.ownBody->GetWorld()->DestroyBody(slot.ownBody);
        slot.ownBody = nullptr;
    }
    slot.built = false;
}
