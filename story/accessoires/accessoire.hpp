#pragma once
// One accessory as it sits on the cat: an object named "#" + the accessory's name
// (one under each body, so the living and the dead cat both wear it). The saved
// progress switches it on while the cat wears it; accessories of one category
// exclude each other.
#include <string>

#include "engine/core/objects/component.hpp"

class AudioClip;

class Accessoire : public Component {
public:
    std::string category;
    AudioClip* germanAudioClip = nullptr;  // said when it is put on in a German game

    void fields(FieldVisitor& f) override;
    void Start() override;

    // The accessory's name: the object's name without its "#".
    std::string AccessoireName() const;
};
