#pragma once
// A hinged part (door, lid, flap) that the finger swings open or shut about one
// of its axes. Released, it snaps to the side of the threshold it was left on;
// it clicks with a haptic every 5 degrees, creaks while it moves and reports
// open (1) or not fully open (0) through its thing's state.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class ThingScript;
class SpriteRenderer;
class AudioSource;

class AufklappScript : public Component {
public:
    // ---- set in the scene
    std::string aufklappAchse;        // "x": turns about its x axis, dragged vertically; "y": about its y axis
    float maxAngle = 90;              // fully open; the sign gives the opening direction
    float actualAngle = 0;
    float deStretch = 0.4f;           // squash across the hinge as it turns
    float slowness = 10;              // frames a swing takes
    float dragSpeed = 1;
    float threshold = 40;             // degrees that decide between snapping open and shut
    std::vector<Ref<SpriteRenderer>> sideA, sideB;
    bool autoClose = false;           // shut whenever no close-up is open
    bool pullAnyWay = false;          // opened by the finger's distance from where it took hold, in any direction
    bool isLocked = false;
    float audioPitch = 1;             // 0 or less: no creak

    // ---- working state
    float releaseF = 0;
    float releaseAngle = 0;
    float startScale = 1;
    float actualThreshold = 40;
    float lastKlack = 0;
    Ref<ThingScript> ts;
    bool closeBcosHome = false;
    bool beganTouch = false;
    bool isOpen = false;
    bool closedByForeignForce = false;
    bool openedByForeignForce = false;
    Ref<AudioSource> audioSource;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Close();
    void Open();  // swing open from the current angle, as a release past the threshold would
    void SetActualAngle(float value);

private:
    float ClampToRange(float angle) const;
    float DragDelta() const;
    float Target() const;
    void Creak(float lastAngle);
    void Pose();
    void ReportState();
    void ShowFacingSide();
};
