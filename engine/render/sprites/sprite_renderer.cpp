/*
 * Keeps a sprite component in a shared instance list from construction to destruction, shows its
 * fields to a visitor and works out its size before scaling.
 */
#include "engine/render/sprites/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/objects/component_registry.hpp"
#include "engine/render/gl/instance_list.hpp"

REGISTER_COMPONENT(SpriteRenderer, ExecutionOrder::Default);

SpriteRenderer::SpriteRenderer() { InstanceList<SpriteRenderer>::Add(this); }
SpriteRenderer::~SpriteRenderer() { InstanceList<SpriteRenderer>::Remove(this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return InstanceList<SpriteRenderer>::Items(); }

void SpriteRenderer::fields(FieldVisitor& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("sortingLayerName", sortingLayerName);
    f("sortingOrder", sortingOrder);
    f("drawMode", drawMode);
    f("size", size);
    f("maskInteraction", maskInteraction);
}

Vector2 SpriteRenderer::drawnSize() const {
    // Sliced mode gives `size` even with no sprite set; simple mode ignores `size` and falls back
    // to a default Vector2 when the sprite is null.
    if (drawMode == SpriteDrawMode::Sliced) return size;
    return sprite ? sprite->size() : Vector2{};
}
