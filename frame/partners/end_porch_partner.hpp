#pragma once
// The end porch as the story drives it: the farewell photo and the last fade.
// The component that implements it registers itself as this partner.
class EndPorchPartner {
public:
    virtual ~EndPorchPartner() = default;
    virtual void TakePhoto() = 0;
    virtual void FinalClose() = 0;
};
