#include "story/phone/keep_clear_of_messages.hpp"

#include <algorithm>

#include "engine/core/fields/field_visitor.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/partners/story_partner.hpp"

REGISTER_COMPONENT(KeepClearOfMessages, ExecutionOrder::Default);

namespace {
// The screen rectangle around four corners given in an object's own units.
ScreenRect AroundCorners(Transform* t, Vector2 lowerLeft, Vector2 upperRight) {
    Camera* cam = Camera::main();
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    if (!cam) return {};
    for (float x : {lowerLeft.x, upperRight.x})
        for (float y : {lowerLeft.y, upperRight.y}) {
            Vector3 s = cam->WorldToScreenPoint(t->TransformPoint({x, y, 0}));
            r.left = std::min(r.left, s.x);
            r.right = std::max(r.right, s.x);
            r.bottom = std::min(r.bottom, s.y);
            r.top = std::max(r.top, s.y);
        }
    return r;
}

// A little air between the bubble and what it leaves free.
constexpr float kMarginPx = 8;
}  // namespace

void KeepClearOfMessages::fields(FieldVisitor& f) {
    f("size", size);
    f("offset", offset);
    f("onlyInPhase", onlyInPhase);
}

bool KeepClearOfMessages::Wanted() const {
    return gameObject()->activeInHierarchy() && (onlyInPhase.empty() || onlyInPhase == StoryPartner::phase);
}

ScreenRect KeepClearOfMessages::OnScreen() const {
    return AroundCorners(transform(), offset - size * 0.5f, offset + size * 0.5f);
}

ScreenRect ScreenRectOf(const SpriteRenderer& sprite) {
    const Vector2 size = sprite.drawnSize();
    const Vector2 pivot = sprite.sprite ? sprite.sprite->pivot : Vector2{0.5f, 0.5f};
    const Vector2 lowerLeft{-pivot.x * size.x, -pivot.y * size.y};
    return AroundCorners(sprite.transform(), lowerLeft, lowerLeft + size);
}

float LiftToKeepClear(const ScreenRect& bubble) {
    // Lifted above one control the bubble may come to lie over another above it: go on
    // until it covers none (a few controls at most, so a few rounds).
    float lift = 0;
    const std::vector<KeepClearOfMessages*> areas = World::current().FindObjectsOfType<KeepClearOfMessages>();
    for (size_t round = 0; round <= areas.size(); ++round) {
        ScreenRect at = bubble;
        at.bottom += lift;
        at.top += lift;
        float more = 0;
        for (const KeepClearOfMessages* area : areas) {
            if (!area->Wanted()) continue;
            const ScreenRect r = area->OnScreen();
            if (at.Overlaps(r)) more = std::max(more, r.top + kMarginPx - at.bottom);
        }
        if (more <= 0) break;
        lift += more;
    }
    return lift;
}
