#pragma once
// What the frame, the things, the detail views and the story ask of the cat.
// The cat's own component implements it and registers itself as this partner;
// without a cat every call is skipped.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"

class CatPartner : public Component {
public:
    bool available = true;  // false while the cat is busy (swallowing, in the ending)
    // The cat's temperature, shared: the fridge sets it, the cat's looks follow it.
    static inline float temp = 0.5f;      // 0 coldest, 0.5 neutral, 1 hottest
    static inline float tempActiveF = 0;  // how strongly the temperature reaches the cat

    virtual void TouchMe() = 0;
    virtual void Toggle() = 0;
    virtual void Hide(bool fast = false) = 0;
    virtual void Show() = 0;
    virtual void ResetBtn() = 0;
    virtual void HideBtn() = 0;
    virtual void ColorForeignParts() = 0;
    virtual void Meow(bool isHowTo) = 0;
    // The tongue's object: its x scale tells whether the cat is swallowing.
    virtual Transform* tongueImg() const = 0;
    // Names of the items the cat holds in its belly.
    virtual std::vector<std::string> heldItemNames() const = 0;
    // The colour chooser: the cat takes the colour of that name. The cat's looks
    // implement it; a cat without colours ignores it.
    virtual void ChangeColor(const std::string& colorName) {}

    // ---- what the mirror and the ending ask of the cat
    virtual void Center(bool fast) {}
    virtual void ResetPosition(bool fast) {}
    virtual void PutInMirror() {}
    virtual void Grow() {}  // the decision's cat grows to fill the mirror
    // Where the line between its living and its dead half lies; null without one.
    virtual Transform* maskTransform() const { return nullptr; }
    // How far along the cat the last stroke went (its stroke marker's x).
    virtual float strokeX() const { return 0; }
    // In the end porch the cat leaves its usual moods alone.
    virtual void SetEndMode(bool on) {}
    // The living head, whose turning the computer's peeking cat copies; null without one.
    virtual GameObject* liveHeadObject() const { return nullptr; }
};
