/*
 * Computes world positions, rotations and scales by walking up the parent chain on each call, with
 * no cache, so a write to a local field shows at once in everything below it. The world setters do
 * the reverse and turn a world value into the parent's space before storing it. SetParent changes
 * the tree links and then tells the object, which updates its active state.
 */
#include "engine/core/objects/transform.hpp"

#include <algorithm>

#include "engine/core/objects/game_object.hpp"
#include "engine/core/user_error.hpp"

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Each part takes the first child of that name and does not go back: if two children are called
// "a" and just the second holds "b", "a/b" gives null. ".." goes up one level, and an empty part
// or "." stays in place.
Transform* Transform::Find(const std::string& path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        if (part == "..") next = t->parent_;
        else if (part.empty() || part == ".") next = t;
        else
            for (Transform* c : t->children_)
                if (c->gameObject_->name == part) { next = c; break; }
        t = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this transform is taken out: in [a, b, c], moving a to 1 gives [b,
// a, c]. Top-level transforms are left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (!PIMZEL_USER_ERROR(!newParent || !newParent->IsChildOf(this), "SCENE",
                           "cannot parent '" + path() + "' under '" + newParent->path() + "': it would become its own ancestor"))
        return;
    // The world pose is read before the link changes, since afterwards these calls would go
    // through the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 2 under a parent scaled by 4 becomes 0.5. Where the parent's scale is 0
        // no local value could restore it, so the world value is stored as it is.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Comes last because this may run component hooks, which should see the finished links and
    // pose.
    gameObject_->OnParentChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion q) {
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localRotation = Quaternion::Euler(e);
    keptEuler_ = e;
    keptFor_ = localRotation;
}

// keptFor_ must come along, because the kept angles are returned just while localRotation equals
// it.
void Transform::CopyLocalRotationFrom(const Transform& other) {
    localRotation = other.localRotation;
    keptEuler_ = other.keptEuler_;
    keptFor_ = other.keptFor_;
}

void Transform::SetEulerAngles(Vector3 e) {
    // Under a parent the stored local rotation differs from the one these angles describe, so they
    // cannot be kept as local angles.
    if (parent_) SetRotation(Quaternion::Euler(e));
    else SetLocalEulerAngles(e);
}

// Multiplies axis by axis and leaves rotations out of account.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Scale, then rotation, then offset, then the parent's own transform. With scale 2, no rotation
// and position x 1, the point x 3 becomes 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 r = localPosition + localRotation * Vector3::Scale(localScale, p);
    return parent_ ? parent_->TransformPoint(r) : r;
}

// Undoes the outermost parent first, then each level's offset, rotation and scale. An axis scaled
// to 0 gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 d = Quaternion::Inverse(localRotation) * (local - localPosition);
    return {localScale.x != 0 ? d.x / localScale.x : 0, localScale.y != 0 ? d.y / localScale.y : 0,
            localScale.z != 0 ? d.z / localScale.z : 0};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 r = localRotation * Vector3::Scale(localScale, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
    Vector3 d = Quaternion::Inverse(localRotation) * local;
    return {localScale.x != 0 ? d.x / localScale.x : 0, localScale.y != 0 ? d.y / localScale.y : 0,
            localScale.z != 0 ? d.z / localScale.z : 0};
}

void Transform::Translate(Vector3 d, Space space) {
    // In Self space the step is turned but not scaled, so its length is in world units.
    if (space == Space::World) SetPosition(position() + d);
    else SetPosition(position() + TransformDirection(d));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's.
    if (space == Space::Self) localRotation = localRotation * q;
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) localRotation = localRotation * Quaternion::AngleAxis(degrees, axis);
    else SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 f = (target - position()).normalized();
    if (f.sqrMagnitude() < 1e-12f) return;
    Vector3 r = Vector3::Cross(worldUp, f).normalized();
    // With the default up, looking straight up or down makes the cross product vanish, so world x
    // serves as the right axis.
    if (r.sqrMagnitude() < 1e-12f) r = {1, 0, 0};
    Vector3 u = Vector3::Cross(f, r);
    // Quaternion from the orthonormal basis (r, u, f).
    float tr = r.x + u.y + f.z;
    Quaternion q;
    // The branches pick a divisor well away from zero. A half turn about y has r.x -1, u.y 1, f.z
    // -1 and a trace of -1, which would make the first s zero; the u.y branch gets s = 4 and the
    // quaternion (0, 1, 0, 0).
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    SetRotation(q.normalized());
}

std::string Transform::path() const {
    return parent_ ? parent_->path() + "/" + gameObject_->name : gameObject_->name;
}
