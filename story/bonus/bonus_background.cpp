/*
 * Moves one fade value up or down each frame and writes it to the background's alpha and to the
 * accompanying sprites. Since a switched-off object gets no Update, whoever sets fadingIn must
 * also activate the object, as App_Bonus does.
 */
#include "story/bonus/bonus_background.hpp"

#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "persistence/execution_order.hpp"

REGISTER_COMPONENT(BonusBackground, ExecutionOrder::Default);

void BonusBackground::fields(FieldVisitor& f) {
    f("spriteRendererStuff", spriteRendererStuff);
    f.State("fadingIn", fadingIn);
    f.State("backgroundF", backgroundF);
    f.State("background", background);
}

void BonusBackground::Awake() { background = gameObject()->GetComponent<SpriteRenderer>(); }

void BonusBackground::Update() {
    backgroundF = Mathf::Clamp01(backgroundF + (fadingIn ? kStep : -kStep));
    float alpha = background ? background->color.a : 0;
    if (alpha > 0 || fadingIn) {
        if (background) background->color.a = kDarkest * backgroundF;
        for (const Ref<SpriteRenderer>& sr : spriteRendererStuff)
            if (sr) sr->color = {1, 1, 1, backgroundF};
        // Read again after the write, so the frame that brings the alpha to 0 also switches the
        // object off.
        alpha = background ? background->color.a : 0;
    }
    if (alpha <= 0 && !fadingIn) gameObject()->SetActive(false);
}
