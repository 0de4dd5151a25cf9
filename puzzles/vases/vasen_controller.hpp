#pragma once
// The vase shelf in the parlour: five vases marked −1, 0, π, an elf drawing (the
// elf is eleven) and ∞. In its close-up the player drags a vase onto another one's
// place and the two trade places; a copy of the shelf in the room follows every
// swap. A second after the last drop, when they stand from the smallest number to
// the biggest and nobody holds one, flowers bloom from all five and the vases stay
// put. Then the picture above the shelf turns with the device (or a sideways drag),
// and turned far enough it shows the secret recipe.
#include <array>
#include <string>
#include <vector>

#include "persistence/progress/solved_rules.hpp"
#include "engine/core/objects/component.hpp"
#include "frame/partners/early_start_partner.hpp"

class ThingScript;
class Animation;

class VasenController : public EarlyStartPartner {
public:
    static constexpr int kPlaces = SolvedRules::kVasePlaces;
    // The order the vases must stand in, place 0 to 4; also the vases' own indices.
    static constexpr std::array<const char*, kPlaces> kSolvedOrder = SolvedRules::kVaseOrder;
    // A vase dropped nearer than this (in the view's units) to a place goes there.
    static constexpr float kSwapDistance = 2.5f;
    // Degrees the picture turns per pixel of sideways drag.
    static constexpr float kTurnPerPixel = 0.1f;

    // ---- set in the scene
    std::vector<Ref<ThingScript>> objects;  // the vases, in the order of `names`; first child: the flowers
    std::vector<Ref<GameObject>> Robjects;  // the room's copy of the vases, same order
    // ---- recorded at start
    std::vector<Vector2> positions;         // place i: where the scene puts vase i
    static inline std::array<Vector2, kPlaces> Rpositions{};  // the room copy's places, kept for the run
    std::vector<Vector2> targets;           // per vase: the place it glides to
    std::vector<std::string> names{"-1", "0", "pi", "11", "inf"};
    // ---- set in the scene
    std::vector<Ref<GameObject>> deviceImages;  // the little turn-the-device sign, wider on tablets
    Ref<Animation> anim;                    // the bloom; its object carries a thing too
    Ref<GameObject> turnMe;                 // the picture that turns once the flowers bloom
    std::string bloomSound = "bloom";
    // ---- working state
    bool victory = false;
    bool hasSeenToast = false;
    std::vector<float> flowerGrowF;         // per vase: how far its flowers have grown, 0..1
    std::vector<Vector3> flowerScales;      // per vase: its flowers' full size

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // The room copy as saved (called by the frame controller at game start).
    void ForcedAwake() override;
    // True when the saved order reads "-1", "0", "pi", "11", "inf".
    static bool CheckVictory() { return SolvedRules::VasesInOrder(); }
    void ArrangeSelf();
    void ArrangeRoom();
    void MaybeBloom();
    // The picture's turn, −180..180 degrees.
    float PictureAngle() const;

private:
    GameObject* Vase(int i) const;
    GameObject* Flowers(int i) const;
    static int IndexOf(const std::string& name);
    void Dropped(int i);
    void Swap(int i, int j);
    void Bloom();
    void LockVases();
    void GrowFlowers();
    void TurnPicture();
};
