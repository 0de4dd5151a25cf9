#pragma once
// The oven's four knobs and the photo of two cats: one component runs either close-up.
// Each knob turns one eye of the cats on the photo; the angles are saved progress that
// both views share. When the two cats look at each other, the bonus sticker shows on
// the photo.
#include <array>
#include <vector>

#include "persistence/progress/solved_rules.hpp"
#include "engine/core/objects/component.hpp"

class ThingScript;

class BonusController : public Component {
public:
    // The knob angles at which the two cats on the photo look at each other.
    static constexpr std::array<int, 4> kSolvedAngles = SolvedRules::kKnobAngles;
    // The sticker's place on the photo while the cats look at each other, and out of sight.
    static constexpr float kStickerX = -0.19f, kStickerY = 1.86f, kStickerAwayY = 20;

    bool isBackofen = false;                // true: the oven with its knobs; false: the photo with its eyes
    std::vector<Ref<ThingScript>> knobs;    // the oven's four knobs
    std::vector<Ref<GameObject>> roomKnobs; // the room's knobs, which the room restore turns
    std::vector<Ref<GameObject>> eyes;      // the photo's four eyes
    Ref<ThingScript> photo;                 // the photo: found as the first eye's parent
    Ref<GameObject> bonusSticker;
    bool victory = false;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // True when Progress::eyeRotations are -90, -90, -270, -270, in this order.
    static bool Check();
    // Shows the solution on the view: the photo's state and its sticker.
    void DoCheck();
    // Every knob or eye at its saved angle at once, then DoCheck().
    void SetRotationsNow();

    // The quarter a knob pointed at `a` degrees (-90..270) saves: 0, -90, -180 or -270.
    static int SnappedQuarter(float a);
    // One tap's quarter turn clockwise: 0, -90, -180, -270, then 0 again.
    static int TurnedByTap(int angle);

private:
    void TurnKnob(int i, bool& tapped);
    int clickedAt_[4] = {0, 0, 0, 0};  // the quarter a drag last clicked at
};
