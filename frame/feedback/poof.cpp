/*
 * Scatters the child sprites as puffs with random start, target, spin and speed in Awake, then
 * animates them frame by frame in Update. clouds, rotate, speed and positionTarget share one
 * index, so they must keep the same length and order. speed drives drift, final size, shrinking
 * and fading together, so a fast puff swells towards a larger size and fades sooner.
 */
#include "frame/feedback/poof.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"

REGISTER_COMPONENT(Poof, ExecutionOrder::Default);

void Poof::fields(FieldVisitor& f) {
    f("poofSounds", poofSounds);
    f("lightSound", lightSound);
    f.State("clouds", clouds);
    f.State("lifeTime", lifeTime);
}

void Poof::Awake() {
    clouds = Refs(gameObject()->GetComponentsInChildren<SpriteRenderer>(true));
    rotate.assign(clouds.size(), 0);
    speed.assign(clouds.size(), 0);
    positionTarget.assign(clouds.size(), {});
    for (size_t i = 0; i < clouds.size(); ++i) {
        Transform* t = clouds[i]->transform();
        t->localPosition = {Random::Range(-0.7f, 0.7f), Random::Range(-0.7f, 0.7f), 0};
        t->localRotation = Quaternion::AngleAxis(float(Random::Range(-50, 50)), Nurse::f);
        t->localScale = {0, 0, 0};
        clouds[i]->color = Color(1, 1, 1, Random::Range(0.7f, 1.0f));
        rotate[i] = Random::Range(-0.3f, 0.3f);
        speed[i] = Random::Range(0.1f, 1.5f);
        // Integer ranges leave out their upper bound, as the index picks below rely on, so x is -2
        // to 1 and y 1 to 3.
        positionTarget[i] = {float(Random::Range(-2, 2)), float(Random::Range(1, 4))};
    }
    // A few puffs stay out, so no two poofs look the same.
    for (int k = 0; k < 4 && !clouds.empty(); ++k) clouds[size_t(Random::Range(0, int(clouds.size())))]->SetEnabled(false);

    // Leaves before the vibration as well as the sound, so the puffs' setup has to stay above.
    if (Nurse::time < 2) return;  // the first frame stays quiet
    auto* player = gameObject()->GetComponent<AudioSource>();
    if (player && !poofSounds.empty()) {
        player->clip = poofSounds[size_t(Random::Range(0, int(poofSounds.size())))];
        if (lightSound) {
            player->volume = Random::Range(0.3f, 0.5f);
            player->pitch = Random::Range(2.0f, 2.5f);
        } else {
            player->volume = Random::Range(0.4f, 0.7f);
            player->pitch = Random::Range(0.8f, 1.2f);
        }
        player->Play();
    }
    Nurse::Vibrate("soft");
}

void Poof::Update() {
    lifeTime += 1;
    for (size_t i = 0; i < clouds.size(); ++i) {
        SpriteRenderer* sr = clouds[i];
        if (!sr) continue;
        Transform* t = sr->transform();
        float toTarget = Mathf::Clamp01(0.03f * speed[i]);
        t->localPosition = {Mathf::Lerp(t->localPosition.x, positionTarget[i].x, toTarget),
                            Mathf::Lerp(t->localPosition.y, positionTarget[i].y, toTarget), 0};
        // lifeTime is already at least 1 here, so swell falls from 0.5 to 0.05 by frame 10. At
        // speed 1 the first frame scales 0 to 1, halfway to 2, then shrinks it to 0.99.
        float swell = Mathf::Clamp01(0.5f / float(lifeTime)), shrink = Mathf::Clamp01(0.01f * speed[i]);
        float full = speed[i] + 1;
        float sx = Mathf::Lerp(t->localScale.x, full, swell), sy = Mathf::Lerp(t->localScale.y, full, swell);
        t->localScale = {Mathf::Lerp(sx, 0, shrink), Mathf::Lerp(sy, 0, shrink), 0};
        t->localRotation = t->localRotation * Quaternion::AngleAxis(rotate[i], Nurse::f);
        sr->color = Color(1, 1, 1, sr->color.a - 0.01f * speed[i]);
    }
    // The slowest puff, speed 0.1, loses 0.001 alpha a frame and needs up to 1000 frames to fade.
    if (lifeTime >= 1000) Destroy(gameObject());
}
