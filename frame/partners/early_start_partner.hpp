#pragma once
// Components that the frame controller starts early, after it has laid out the
// room: the vases and the upper cupboard arrange their room copies, the mirror
// places the elf photo. The frame controller's scene fields name each of them
// (Nurse.startFIngVasenController, ...), in the order they start; they are not
// looked up.
#include "engine/core/objects/component.hpp"

class EarlyStartPartner : public Component {
public:
    virtual void ForcedAwake() = 0;
};
