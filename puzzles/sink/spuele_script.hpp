#pragma once
// The broken sink seen from above: the crank lets water in, the sponge takes it
// out, 48 levels, each with its own picture, which is also the edge map the two
// cockroaches run along. With the water at level 40 or more and both cockroaches
// by the drain at once, the drain unscrews itself, the cockroaches hide, the key
// shows up and the water runs out through the pictures 47 to 79.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;
struct Sprite;
class AudioClip;
class AudioSource;
class KakerlakeScript;

class SpueleScript : public Component {
public:
    static constexpr int kLevels = 48;        // 0..47 while playing
    static constexpr int kHighestPicture = 79;  // the last picture of the water running out
    static constexpr int kSolvingLevel = 40;
    static constexpr float kNearDrain = 0.75f;

    Ref<ThingScript> sponge, crank, abfluss, key;
    Ref<GameObject> spritzWasser;
    Ref<SpriteRenderer> wasserSprite;
    int atWater = 0;
    int oldAtWater = 123;
    Sprite* theWaterTexture = nullptr;
    std::vector<Ref<KakerlakeScript>> kakerlaken;
    int victoryTimer = 0;
    bool victory = false;
    // The edge map of each level 0..47. Left empty in the scene: the level pictures
    // themselves are the edge maps (the water is dark and opaque, the rest clear).
    std::vector<Sprite*> pegelTexes;
    Ref<AudioSource> waterSource, spongeSource, crankSource;
    AudioClip* waterSound = nullptr;
    AudioClip* spongeSound = nullptr;
    AudioClip* crankSound = nullptr;

    void fields(FieldVisitor& f) override;
    void OnEnable() override;
    void Update() override;

    void Reset();
    void LoadPegel(bool loadTexture);
    // "Rand-Becken/05" for level 5, "Rand-Becken/47" for 47.
    static std::string PictureName(int level);
    // The 2D distance of a cockroach to the drain, in the sink's own units.
    float DistanceToDrain(const KakerlakeScript& k) const;

private:
    void CheckSolution();
    void Sounds(bool crankMoves, bool spongeMoves);
};
