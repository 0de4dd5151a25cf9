#pragma once
// A 3D box: `size` and `center` in the object's local space (scaled by its world
// scale). On a Rigidbody's object or below it, it is part of that body; without
// a body it stands still and follows its transform.
#include "engine/core/objects/world.hpp"

class Rigidbody;

class BoxCollider : public Component {
public:
    Vector3 size{1, 1, 1};
    Vector3 center;
    float bounciness = 0;
    float friction = 0.6f;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody* attachedRigidbody() const;
};
