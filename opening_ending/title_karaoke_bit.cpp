/*
 * Animates one lyric word against its own song clock. Start hides the word and stores its resting
 * place and angle, Update advances the clock and eases the word towards them once its time has
 * come, and SingAgain resets it for another round. The easing steps are per frame, so their speed
 * follows the frame rate.
 */
#include "opening_ending/title_karaoke_bit.hpp"

#include "engine/core/math/mathf.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/time.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"

REGISTER_COMPONENT(KaraokeBit, ExecutionOrder::Default);

void KaraokeBit::fields(FieldVisitor& f) {
    f("startAt", startAt);
    f.State("time", time);
    f.State("rotation", rotation);
    f.State("origPos", origPos);
    f.State("sr", sr);
    f.State("text", text);
}

void KaraokeBit::Start() {
    // A little early, so the word is readable when it is sung.
    startAt -= 0.08f;
    sr = GetComponent<SpriteRenderer>();
    if (!sr) text = GetComponent<TextView>();
    Transform* t = transform();
    t->localScale = Vector3::zero();
    Vector3 e = t->localEulerAngles();
    rotation = e.z;
    t->SetLocalEulerAngles({e.x, e.y, rotation + float(Random::Range(-5, 5))});
    // Stored before the word is moved down along its tilted up axis; the other way round it would
    // settle 0.1 too low.
    origPos = t->localPosition;
    t->SetPosition(t->position() - t->up() * 0.1f);
}

// The tilt is not renewed, so from the second round on the word rises at the angle it had settled
// to.
void KaraokeBit::SingAgain(float songTime) {
    time = songTime;
    Transform* t = transform();
    t->localScale = Vector3::zero();
    t->localPosition = origPos;
    t->SetPosition(t->position() - t->up() * 0.1f);
    if (sr) sr->color.a = 1;
    if (text) text->color.a = 1;
}

void KaraokeBit::Update() {
    time += Time::deltaTime;
    if (time <= startAt) return;
    Transform* t = transform();
    // Falls from 1 to 0 in the two seconds after startAt. The first frame takes the scale from 0
    // to about 0.4; one second in, the pull towards 2 has halved, and later only the slow pull
    // back to 1 remains.
    float s = (startAt + 2 - time) * 0.5f;
    if (s > 0) t->localScale = Vector3::Lerp(t->localScale, Vector3::one() * 2, Mathf::Clamp01(0.2f * s));
    t->localScale = Vector3::Lerp(t->localScale, Vector3::one(), 0.01f);
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, Mathf::LerpAngle(e.z, rotation, 0.05f)});
    t->localPosition = Vector3::Lerp(t->localPosition, origPos, 0.1f);
    if (time > startAt + 1) {
        // Each frame keeps 97 percent of the alpha. A sprite is also set to white.
        if (sr) sr->color = {1, 1, 1, Mathf::Lerp(sr->color.a, 0, 0.03f)};
        if (text) text->color.a = Mathf::Lerp(text->color.a, 0, 0.03f);  // a text keeps its ink colour
    }
}
