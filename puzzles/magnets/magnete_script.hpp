#pragma once
// The board of bar magnets behind the lucky cat's belly lid. It stands solved
// while every magnet is happy and at rest: then its light switches on, a sound
// plays, and the first time the article "magnete" is unlocked. Whether the board
// still stands solved when its close-up closes decides whether the lucky cat's
// slot machine has power; the arrangement is written to progress then and laid
// out again when the close-up opens next.
#include <vector>

#include "engine/core/objects/component.hpp"

class Magnet;
class Animation;
class AudioSource;

class MagneteScript : public Component {
public:
    static constexpr int kMaxMagnets = 22;  // the size of the stored arrangement

    std::vector<Ref<Magnet>> magnets;
    Ref<GameObject> offSprite, onSprite;
    Ref<AudioSource> lightSound;
    Ref<Animation> deckelAnimation;  // the belly lid: "magnetDeckel_open", "magnetDeckel_close"
    bool victory = false;
    bool isActive = false;        // the lid is open
    bool savedPositions = false;  // the arrangement was written when this opening closed
    int detailTime = 0;           // frames since the close-up was created
    int ownLayer = 1;             // the detail layer the close-up opened on

    void fields(FieldVisitor& f) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void Victory();
    void UndoVictory();
    bool LightOn() const;

private:
    bool Solved() const;
    void StoreArrangement();
    void RestoreArrangement();
};
