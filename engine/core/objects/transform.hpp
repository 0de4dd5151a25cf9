#pragma once
// Position, rotation and scale of an object in its parent's space, and the tree of objects.
#include <string>
#include <vector>

#include "engine/core/math/math.hpp"

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Local values are plain fields: components write them every frame.
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_[size_t(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // "a/b/c": a child named a, its child b, ... (inactive ones included).
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    // The Euler angles the rotation was last given (a scene's "rot", SetLocalEulerAngles, a
    // clip), exactly as given: many triples make one rotation, and reading them back from the
    // quaternion turns x 100, z 30 into 80, 180, 210, so whatever then drives one axis (a clip
    // turning z, a swing) would turn through the wrong angles. Writing localRotation as a
    // quaternion drops them (it no longer equals the one they were kept for); from then on
    // the angles are read from the quaternion, each in [0, 360), until angles are set again.
    Vector3 localEulerAngles() const { return localRotation == keptFor_ ? keptEuler_ : localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e);
    // Takes another transform's rotation with the angles it keeps (copies of an object).
    void CopyLocalRotationFrom(const Transform& other);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e);  // at the top of the tree these are the local angles, kept
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = {0, 1, 0});

    // Path from the top of the tree, "room/wall/fridge", for messages.
    std::string path() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The angles last given and the rotation they made; they stand only while
    // localRotation is still that rotation. Identity and zero agree from the start.
    Vector3 keptEuler_;
    Quaternion keptFor_;
};
