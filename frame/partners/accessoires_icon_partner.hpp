#pragma once
// The accessories app icon, greyed out for good once the end porch is reached.
class AccessoiresIconPartner {
public:
    virtual ~AccessoiresIconPartner() = default;
    virtual void Deactivate() = 0;
};
