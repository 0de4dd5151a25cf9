#pragma once
// The close-up of the hanging mobile with the four foods. A swipe turns it, the
// lower tiers follow with a lag, sprites swap their sort order as they pass in
// front of or behind the centre, and sprites that turn their back are hidden.
// With all four foods hanging it keeps turning by itself.
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;

class MobileDetailController : public Component {
public:
    Ref<GameObject> appleTag;
    Ref<GameObject> apple;
    Ref<GameObject> donauwelleTag;
    Ref<GameObject> donauwelle;
    Ref<GameObject> donutTag;
    Ref<GameObject> donut;
    Ref<GameObject> toastTag;
    Ref<GameObject> toast;
    Ref<GameObject> main;  // the turning centre; tiers 1 to 4 hang below it
    float turnF = 0;             // target turn of `main`, degrees
    std::vector<Ref<SpriteRenderer>> sortTheseInZ;
    std::vector<Ref<SpriteRenderer>> theseMFsAreTheSameZ, theseAlso;
    std::vector<Ref<SpriteRenderer>> theseMFsAreOneOverZ;
    std::vector<Ref<SpriteRenderer>> theseMFsAreTwoOverZ;
    std::vector<Ref<SpriteRenderer>> culls;
    std::vector<Ref<ThingScript>> ownThingScripts;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static bool AllFoodsHang();

    // The mobile's turn as the player last saw it, shared with the room's mobile
    // (RoomMobileTurn): written by the open close-up, turned on by the room's while
    // it is closed; the close-up starts from it.
    static inline float sharedTurn = 0;
    static inline bool open = false;  // a close-up of the mobile is open
    // One frame of the turn without the close-up: on by itself once all four foods
    // hang, otherwise settling back to rest.
    static void StepSharedTurn();

private:
    void HangFoods();
    bool BeingSwiped() const;
    void TurnTiers();
    void SortInDepth();
    void CullBackFaces();
};
