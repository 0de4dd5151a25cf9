#pragma once
// The porch of the intro as the story drives it: the front door's speech bubble
// when the bell rings, and the small phone by the box that shakes with each of
// the caller's messages.
// The components that implement them register themselves as these partners.
class DoorbellPartner {
public:
    virtual ~DoorbellPartner() = default;
    virtual void DingDong() = 0;
};

class PorchPartner {
public:
    virtual ~PorchPartner() = default;
    virtual void VibratePhone() = 0;
};
