/*
 * Keeps each mask in a shared instance list from construction to destruction, so All() gives the
 * living ones, and turns a mask's fields into the sort range it acts on.
 */
#include "engine/render/sprites/sprite_mask.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/render/gl/instance_list.hpp"

REGISTER_COMPONENT(SpriteMask, ExecutionOrder::Default);

SpriteMask::SpriteMask() { InstanceList<SpriteMask>::Add(this); }
SpriteMask::~SpriteMask() { InstanceList<SpriteMask>::Remove(this); }

const std::vector<SpriteMask*>& SpriteMask::All() { return InstanceList<SpriteMask>::Items(); }

void SpriteMask::fields(FieldVisitor& f) {
    f("sprite", sprite);
    f("alphaCutoff", alphaCutoff);
    f("isCustomRange", isCustomRange);
    f("frontSortingLayer", frontSortingLayer);
    f("frontSortingOrder", frontSortingOrder);
    f("backSortingLayer", backSortingLayer);
    f("backSortingOrder", backSortingOrder);
}

MaskRange SpriteMask::range() const {
    if (!isCustomRange) return MaskRange::All();
    // The back end comes first. Each end pairs a layer value with an order inside that layer.
    return {{backSortingLayer.value, backSortingOrder}, {frontSortingLayer.value, frontSortingOrder}};
}
