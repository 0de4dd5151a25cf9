#pragma once
// The accessories app icon, greyed out for good once the end porch is reached.
// Its component registers itself as this partner.
class AccessoiresIconPartner {
public:
    virtual ~AccessoiresIconPartner() = default;
    virtual void Deactivate() = 0;
};
