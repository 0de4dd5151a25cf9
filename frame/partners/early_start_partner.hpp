#pragma once
// Components that the frame controller starts early, after it has laid out the
// room: the vases and the upper cupboard arrange their room copies, the mirror
// places the elf photo.
#include "engine/core/objects/component.hpp"

class EarlyStartPartner : public Component {
public:
    virtual void ForcedAwake() = 0;
};
