#pragma once
// The TV's ball: a particle while its collider is solid, a wave while it is a
// trigger (it then wiggles across its flight line and leaves a trail of dots).
// Passing a slit ("spalt") turns it into the other a few steps later. On the
// ball game it keeps to the authored track while it leaves the right triangles
// at the right angles; there each exit puts it exactly on the next leg, so the
// solved puzzle always ends in the goal whatever the frame timing was.
#include <string>

#include "engine/core/objects/component.hpp"

class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class AudioSource;
class AudioClip;

class TvBall : public Component {
public:
    Ref<CircleCollider2D> collider;
    int countdownToChange = 0;   // physics steps until the ball changes (-1: on the next step)
    int waveTime = 0;            // physics steps since the last change
    Ref<SpriteRenderer> dot;     // the particle look
    Ref<SpriteRenderer> waveDot; // the wave look, a child of the ball
    Vector2 oldPos;              // local position at the previous physics step
    Vector3 oldWaveDotPos;       // the wave dot's world position at the previous step; zero after a change
    Ref<Rigidbody2D> rb;
    std::string lastContact = "";
    bool onTrack = true;
    Ref<AudioSource> audioSource;
    AudioClip* buppSound = nullptr;
    AudioClip* swooshSound = nullptr;

    // One leg of the track: leaving `contact` (after `after`) standing at `angle`
    // sends the ball from `position` with `velocity`.
    struct TrackStep {
        const char* after;
        const char* contact;
        float angle;
        Vector2 velocity;
        Vector2 position;
    };
    static const TrackStep kTrack[6];
    static constexpr float kAngleTolerance = 1.0f;  // degrees

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
    void OnCollisionExit2D(const Collision2D& c) override;

    bool isWave() const;
    // The check run when the ball leaves a collider with this name and local z angle.
    void CheckTrack(const std::string& contactName, float contactAngle);

private:
    void Leave(Collider2D* other);
    void Change();
    void WaveStep();
    void Play(AudioClip* clip);
};
