#pragma once
// A cockroach in the sink: it runs along the edge of the water, keeping the dry
// side on its right, and slows down near its slow-down point (the drain). Each
// frame it looks for the edge in short steps first, turning its head a little
// more to either side at each try; it stays where it is when it finds none.
#include <vector>

#include "engine/core/objects/component.hpp"

class SpueleScript;
struct Sprite;

class KakerlakeScript : public Component {
public:
    std::vector<Ref<GameObject>> legs;
    Ref<GameObject> fuehler;
    Ref<SpueleScript> spueleScript;
    Ref<GameObject> goTo, goToAlpha;  // the probes "sniffer" and "sniffer_alpha", made at start
    Ref<GameObject> slowDownCenter;
    Vector2 startPos;
    Vector3 startRot;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    void Reset();
    // Plays the clip "kakerlake_hide": the cockroach scuttles into the drain.
    void Hide();
    // Whether the edge map counts the point (x, y) of the sink's own space as the
    // water's edge: dark and opaque there, clear 0.1 to the right of `heading`.
    static bool OnEdge(const Sprite& edges, float x, float y, float headingDegrees);
    // One step of the wall follower; false when no edge lies within reach.
    bool Step(const Sprite& edges, int frame);
};
