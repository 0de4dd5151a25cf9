/*
 * Each Update advances one stored angle, rebuilds the object's rotation from it and then recolours
 * the tiles of its direct children. Without a main camera the turn still happens and the tiles
 * keep their last colours.
 */
#include "engine/bench/turning_walls.hpp"

#include <cmath>

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/bench/tile_wall.hpp"

REGISTER_COMPONENT(TurningWalls, ExecutionOrder::Default);

void TurningWalls::fields(FieldVisitor& f) {
    f("radiansPerFrame", radiansPerFrame);
    f("darkest", darkest);
    f.State("angle", angle_);
}

// With darkest 0.3, a cosine of 0.5 gives 0.3 + 0.7 * 0.5 = 0.65; a negative cosine clamps to 0
// and gives 0.3.
float TurningWalls::Brightness(float cosine) const {
    return darkest + (1 - darkest) * Mathf::Clamp01(cosine);
}

// Takes only the y angle: Update sets the whole rotation, with x and z at 0.
void TurningWalls::Awake() { angle_ = transform()->localEulerAngles().y * (3.14159265f / 180.0f); }

void TurningWalls::Update() {
    angle_ = std::fmod(angle_ + radiansPerFrame, 6.2831853f);
    transform()->localRotation = Quaternion::Euler(0, angle_ * (180.0f / 3.14159265f), 0);
    Camera* cam = Camera::main();
    if (!cam) return;
    Vector3 eye = cam->transform()->position();
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform* wall = transform()->GetChild(i);
        auto* tiles = wall->gameObject()->GetComponent<TileWall>();
        if (!tiles) continue;
        // A sprite shows its face to a camera behind it on -z: that is the wall's outward side.
        Vector3 outward = -wall->forward();
        float cosine = Vector3::Dot(outward, (eye - wall->position()).normalized());
        float b = Brightness(cosine);
        Color c{b, b, b, 1};
        for (SpriteRenderer* sr : tiles->tiles()) sr->color = c;
    }
}
