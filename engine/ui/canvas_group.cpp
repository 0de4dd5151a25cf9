/*
 * Counts living groups in the constructor and destructor, so that AlphaOf can skip its walk up the
 * parent chain while there are none.
 */
#include "engine/ui/canvas_group.hpp"
#include "engine/core/objects/game_object.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/math/mathf.hpp"

REGISTER_COMPONENT(CanvasGroup, ExecutionOrder::Default);

namespace {
int liveGroups = 0;
}

CanvasGroup::CanvasGroup() { ++liveGroups; }
CanvasGroup::~CanvasGroup() { --liveGroups; }

void CanvasGroup::fields(FieldVisitor& f) {
    f("alpha", alpha);
    f("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::AlphaOf(const GameObject* object) {
    if (liveGroups == 0 || !object) return 1;
    float a = 1;
    for (const Transform* t = object->transform; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // Each factor is held to 0..1: groups at 0.5 and 2 give 0.5, not 1.
            a *= Mathf::Clamp01(g->alpha);
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the whole component loop, so further groups on the same object still
        // count.
        if (stop) break;
    }
    return a;
}
