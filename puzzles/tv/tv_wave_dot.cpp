#include "puzzles/tv/tv_wave_dot.hpp"

#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"

REGISTER_COMPONENT(TvWaveDot, ExecutionOrder::Default);

void TvWaveDot::fields(FieldVisitor& f) {
    f("lifeTime", lifeTime);
    f("sprite", sprite);
}

void TvWaveDot::Awake() {
    if (!sprite) sprite = gameObject()->GetComponent<SpriteRenderer>();
}

void TvWaveDot::Update() {
    // The dot on the ball itself is not a trail dot; only its copies age.
    if (gameObject()->name != "clone" || Progress::tvChannel == 3) return;
    ++lifeTime;
    if (lifeTime >= kLifeFrames) {
        Destroy(gameObject());
        return;
    }
    if (sprite) sprite->color = Color(1, 1, 1, 1.0f / float(lifeTime) - 0.01f);
}
