#pragma once
// Makes the room show the saved progress: food on its tags, the stairs, the
// cupboard doors, the TV, the portrait's power, the flowers, the slot machine's
// eyes, the bonus sticker, the oven knobs, the kitchen pictures, the end object
// and the sticker pick-ups. On the frame controller's object, which calls
// UpdateObjects at start-up and after each closed first-layer view. It only
// shows, hides and turns authored objects and writes no progress; an object the
// house does not have is an empty reference and skipped.
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;

class RoomObjectController : public Component {
public:
    Ref<GameObject> tagApple, tagDonauwelle, tagDonut, tagToast;
    Ref<GameObject> realApple, realDonauwelle, realDonut, realToast;
    Ref<GameObject> neonOn, treppeOn, einsetzDingOn;
    Ref<GameObject> treppeOff, einsetzDingOff;
    Ref<GameObject> leftSchrankOpen, leftSchrankClosed;
    Ref<GameObject> rightSchrankOpen, rightSchrankClosed;
    Ref<GameObject> tvKabelIn, tvKabelOut;
    Ref<GameObject> tvOff, tvOn, tvBroken;
    Ref<GameObject> tongueIn, tongueOut, darknessRoom, brightEyes, beam;
    Ref<GameObject> darknessMain;  // the darkness over first-layer close-ups, while the portrait is powered
    Ref<GameObject> twoStatue;
    Ref<GameObject> flowers;
    Ref<GameObject> luckyDeadEyes;
    Ref<GameObject> bonusSticker;
    std::vector<Ref<GameObject>> backofenKnobs;
    Ref<ThingScript> paarfoto;                  // the room's photo of the two cats (its state)
    std::vector<Ref<GameObject>> paarfotoEyes;  // the room photo's four eyes, turned as the knobs
    Ref<GameObject> posterInKitchen, elfPhotoInKitchen;
    Ref<GameObject> endObject;
    Ref<GameObject> catScript;  // the cat; not used by the restore itself
    // Every active "ministicker" object of the scene, gathered at creation.
    std::vector<Ref<GameObject>> miniStickers;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void UpdateObjects();
};
