/*
 * Gives each heart a random climb, sway and spin at Awake, then moves it up every frame until it
 * passes height 10 and is destroyed.
 */
#include "frame/feedback/heart_flight.hpp"

#include <cmath>

#include "engine/core/math/random.hpp"
#include "engine/core/objects/world.hpp"
#include "frame/nurse/nurse.hpp"

REGISTER_COMPONENT(HeartFlight, ExecutionOrder::Default);

void HeartFlight::Awake() {
    vel = Random::Range(0.5f, 1.0f);
    sinAmp = Random::Range(0.0f, 1.0f);
    anglePlus = Random::Range(-1.0f, 1.0f);
    transform()->localScale = {0.01f, 0.01f, 0};
}

void HeartFlight::Update() {
    // One shared rhythm: every heart sways with the frame counter.
    transform()->Translate({std::sin(0.05f * float(Nurse::time)) * sinAmp * 0.05f, 0.1f * vel, 0}, Space::World);
    transform()->Rotate(Nurse::f, anglePlus);
    float target = 1 - 0.4f * float(Nurse::iPadOne);
    Vector3 s = transform()->localScale;
    // Each frame closes a tenth of the gap, so the first step towards 1 goes from 0.01 to 0.109.
    transform()->localScale = {Mathf::Lerp(s.x, target, 0.1f), Mathf::Lerp(s.y, target, 0.1f), 0};
    if (transform()->position().y > 10) Destroy(gameObject());
}
