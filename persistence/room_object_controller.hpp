#pragma once
// Makes the room show the saved progress: food on its tags, the stairs, the
// cupboard doors, the TV, the portrait's power, the flowers, the slot machine's
// eyes, the bonus sticker, the oven knobs, the kitchen pictures, the end object
// and the sticker pick-ups. On the frame controller's object, which calls
// UpdateObjects at start-up and after each closed first-layer view. It only
// shows, hides and turns authored objects and writes no progress; an object the
// house does not have is an empty reference and skipped.
#include <vector>

#include "engine/core/component.hpp"

class RoomObjectController : public Component {
public:
    GameObject *tagApple = nullptr, *tagDonauwelle = nullptr, *tagDonut = nullptr, *tagToast = nullptr;
    GameObject *realApple = nullptr, *realDonauwelle = nullptr, *realDonut = nullptr, *realToast = nullptr;
    GameObject *neonOn = nullptr, *treppeOn = nullptr, *einsetzDingOn = nullptr;
    GameObject *treppeOff = nullptr, *einsetzDingOff = nullptr;
    GameObject *leftSchrankOpen = nullptr, *leftSchrankClosed = nullptr;
    GameObject *rightSchrankOpen = nullptr, *rightSchrankClosed = nullptr;
    GameObject *tvKabelIn = nullptr, *tvKabelOut = nullptr;
    GameObject *tvOff = nullptr, *tvOn = nullptr, *tvBroken = nullptr;
    GameObject *tongueIn = nullptr, *tongueOut = nullptr, *darknessRoom = nullptr, *brightEyes = nullptr, *beam = nullptr;
    GameObject* twoStatue = nullptr;
    GameObject* flowers = nullptr;
    GameObject* luckyDeadEyes = nullptr;
    GameObject* bonusSticker = nullptr;
    std::vector<GameObject*> backofenKnobs;
    GameObject *posterInKitchen = nullptr, *elfPhotoInKitchen = nullptr;
    GameObject* endObject = nullptr;
    GameObject* catScript = nullptr;  // the cat; not used by the restore itself
    // Every active "ministicker" object of the scene, gathered at creation.
    std::vector<GameObject*> miniStickers;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void UpdateObjects();
};
