#pragma once
// The close-up of the elf's frame: a child's drawing of an elf hangs there until the
// cat brings the elf photo from the mirror; once it hangs, the photo and its frame
// show and the drawing takes its second state.
#include "engine/core/objects/component.hpp"

class ThingScript;

class ElfPhotoDetailScript : public Component {
public:
    // ---- set in the scene
    Ref<Transform> photo, frame;
    Ref<ThingScript> drawingThing;

    // ---- state
    bool victory = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;

private:
    void ShowOnceItHangs();
};
