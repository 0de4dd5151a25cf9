#pragma once
// The close-up of the hanging mobile with the four foods. A swipe turns it, the
// lower tiers follow with a lag, sprites swap their sort order as they pass in
// front of or behind the centre, and sprites that turn their back are hidden.
// With all four foods hanging it keeps turning by itself.
#include <vector>

#include "engine/core/component.hpp"

class ThingScript;
class SpriteRenderer;

class MobileDetailController : public Component {
public:
    GameObject* appleTag = nullptr;
    GameObject* apple = nullptr;
    GameObject* donauwelleTag = nullptr;
    GameObject* donauwelle = nullptr;
    GameObject* donutTag = nullptr;
    GameObject* donut = nullptr;
    GameObject* toastTag = nullptr;
    GameObject* toast = nullptr;
    GameObject* main = nullptr;  // the turning centre; tiers 1 to 4 hang below it
    float turnF = 0;             // target turn of `main`, degrees
    std::vector<SpriteRenderer*> sortTheseInZ;
    std::vector<SpriteRenderer*> theseMFsAreTheSameZ, theseAlso;
    std::vector<SpriteRenderer*> theseMFsAreOneOverZ;
    std::vector<SpriteRenderer*> theseMFsAreTwoOverZ;
    std::vector<SpriteRenderer*> culls;
    std::vector<ThingScript*> ownThingScripts;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void LateUpdate() override;

    static bool AllFoodsHang();

private:
    void HangFoods();
    bool BeingSwiped() const;
    void TurnTiers();
    void SortInDepth();
    void CullBackFaces();
};
