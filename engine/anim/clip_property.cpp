/*
 * Turns a curve's property text into a ClipProperty and writes sampled values into what it names
 * on a target object. Parse looks at the text alone, so a property that parses can still fail in
 * Write or WriteName when the object lacks the component or field. Euler axes collect in the
 * writer, so Finish has to follow the last Write or the rotation never reaches the transform.
 */
#include "engine/anim/clip_property.hpp"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/fields/field_traits.hpp"
#include "engine/core/fields/load_context.hpp"
#include "engine/core/objects/world.hpp"

namespace {
std::vector<std::string> Split(const std::string& s) {
    // Starting with one part means "a..b" gives "a", "", "b" and an empty text gives one empty
    // part. Parse relies on this to refuse both and to read parts[0].
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == '.') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

int Channel(const std::string& s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    // Not -1, which in a ClipProperty stands for the whole value.
    return -2;
}

// The field of that name among a component's listed fields.
class FieldFinder : public FieldVisitor {
public:
    explicit FieldFinder(const std::string& name) : name_(name) {}
    void Visit(const FieldRef& f) override {
        if (!found && name_ == f.name) {
            ref = f;
            found = true;
        }
    }
    FieldRef ref{};
    bool found = false;

private:
    // A reference, so the finder must not outlive the name it was given.
    const std::string& name_;
};

bool FindField(GameObject* o, const ClipProperty& p, FieldRef& out) {
    auto search = [&](Component* c) {
        FieldFinder finder(p.field);
        c->fields(finder);
        if (finder.found) out = finder.ref;
        return finder.found;
    };
    // A named type that is absent or lacks the field fails here, without trying the object's other
    // components.
    if (!p.componentType.empty()) {
        Component* c = o->GetComponentByTypeName(p.componentType);
        return c && search(c);
    }
    for (auto& c : o->components())
        if (!c->isDestroyed() && search(c.get())) return true;
    return false;
}

// Types are told apart by the address of their Ops, so Ops() has to return the same object on each
// call.
template <class T> bool Is(const FieldRef& f) { return f.ops == &FieldTraits<T>::Ops(); }

// Null when the field has no such channel, as with x of a float or z of a Vector2. The Color and
// Vector4 arrays are indexed directly, so channel must not exceed 3.
float* ChannelOf(const FieldRef& f, int channel) {
    if (channel < 0) return nullptr;
    if (Is<Color>(f)) {
        Color& c = *static_cast<Color*>(f.addr);
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        return ch[channel];
    }
    if (Is<Vector2>(f) && channel < 2) return channel == 0 ? &static_cast<Vector2*>(f.addr)->x : &static_cast<Vector2*>(f.addr)->y;
    if (Is<Vector3>(f) && channel < 3) {
        Vector3& v = *static_cast<Vector3*>(f.addr);
        float* ch[3] = {&v.x, &v.y, &v.z};
        return ch[channel];
    }
    if (Is<Vector4>(f)) {
        Vector4& v = *static_cast<Vector4*>(f.addr);
        float* ch[4] = {&v.x, &v.y, &v.z, &v.w};
        return ch[channel];
    }
    return nullptr;
}

float& Axis(Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

std::optional<ClipProperty> ClipProperty::Parse(const std::string& text, std::string* reason) {
    auto fail = [&](const std::string& why) -> std::optional<ClipProperty> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    ClipProperty p;
    if (text == "m_IsActive" || text == "active") {
        p.kind = Kind::Active;
        return p;
    }
    // Same result as "color.a": with no type named, the first component that lists a color field
    // takes it.
    if (text == "alpha") {
        p.field = "color";
        p.channel = 3;
        return p;
    }
    std::vector<std::string> parts = Split(text);
    for (auto& part : parts)
        if (part.empty()) return fail("empty part in property \"" + text + "\"");
    const std::string& head = parts[0];
    if (head == "localPosition" || head == "localScale" || head == "localEulerAngles" || head == "localEulerAnglesRaw" ||
        head == "localRotation") {
        int axis = parts.size() == 2 ? Channel(parts[1]) : -2;
        // Axis sends every index but 0 and 1 to z, so .w is stopped here. This holds for
        // localRotation too, whose values are taken as Euler angles.
        if (axis < 0 || axis > 2) return fail("\"" + text + "\" needs an axis .x, .y or .z");
        p.kind = head == "localPosition" ? Kind::LocalPosition : (head == "localScale" ? Kind::LocalScale : Kind::LocalEuler);
        p.channel = axis;
        return p;
    }
    size_t fieldAt = 0;
    // A capital first letter marks a component type. "Lamp.color.r" gives type Lamp, field color
    // and channel 0, while "color.r" leaves the type empty.
    if (std::isupper(static_cast<unsigned char>(head[0]))) {
        // "Type.field[.channel]" or "Type.enabled".
        if (parts.size() < 2) return fail("\"" + text + "\" names a component but no field");
        p.componentType = head;
        fieldAt = 1;
        if (parts.size() == 2 && (parts[1] == "enabled" || parts[1] == "m_Enabled")) {
            p.kind = Kind::ComponentEnabled;
            return p;
        }
    }
    p.field = parts[fieldAt];
    if (parts.size() == fieldAt + 2) {
        p.channel = Channel(parts[fieldAt + 1]);
        if (p.channel < 0) return fail("\"" + parts[fieldAt + 1] + "\" in \"" + text + "\" is not a channel (x y z w or r g b a)");
    } else if (parts.size() > fieldAt + 2) {
        return fail("\"" + text + "\" has too many parts");
    }
    return p;
}

bool TargetWriter::Write(const ClipProperty& p, float value) {
    Transform* t = target_->transform;
    switch (p.kind) {
        case ClipProperty::Kind::LocalPosition: Axis(t->localPosition, p.channel) = value; return true;
        case ClipProperty::Kind::LocalScale: Axis(t->localScale, p.channel) = value; return true;
        case ClipProperty::Kind::LocalEuler:
            // The kept angles, not ones read back from the quaternion: those can be another
            // triple for the same rotation, and the axes the clip leaves out would jump.
            if (!eulerAxis_[0] && !eulerAxis_[1] && !eulerAxis_[2]) euler_ = t->localEulerAngles();
            // Once an axis is marked, later ones in the same sample skip the read above, so
            // writing z keeps the x already gathered.
            Axis(euler_, p.channel) = value;
            eulerAxis_[p.channel] = true;
            return true;
        case ClipProperty::Kind::Active:
            // From 0.5 up means on. The comparison keeps a curve that stays at 1 from calling
            // SetActive at every sample.
            if (target_->activeSelf() != (value >= 0.5f)) target_->SetActive(value >= 0.5f);
            return true;
        case ClipProperty::Kind::ComponentEnabled: {
            Component* c = target_->GetComponentByTypeName(p.componentType);
            if (!c) return false;
            if (c->enabled() != (value >= 0.5f)) c->SetEnabled(value >= 0.5f);
            return true;
        }
        case ClipProperty::Kind::Field: break;
    }
    FieldRef f;
    if (!FindField(target_, p, f)) return false;
    if (float* ch = ChannelOf(f, p.channel)) {
        *ch = value;
        return true;
    }
    // The property asks for a channel this field does not have, so "volume.x" on a float fails
    // here instead of setting the whole float.
    if (p.channel >= 0) return false;
    if (Is<float>(f)) *static_cast<float*>(f.addr) = value;
    else if (Is<double>(f)) *static_cast<double*>(f.addr) = value;
    else if (Is<int>(f)) *static_cast<int*>(f.addr) = int(std::lround(value));
    else if (Is<bool>(f)) *static_cast<bool*>(f.addr) = value >= 0.5f;
    else return false;
    return true;
}

bool TargetWriter::WriteName(const ClipProperty& p, const std::string& value) {
    FieldRef f;
    if (p.kind != ClipProperty::Kind::Field || p.channel >= 0 || !FindField(target_, p, f)) return false;
    // Only values a scene names directly (text, resources); references by path
    // would be cleared and resolved later, which a clip cannot wait for.
    if (f.ops->remap) return false;
    LoadContext ctx;
    ctx.holder = target_;
    // A FieldError becomes a plain false, so one unreadable value does not end the sampling of the
    // other curves.
    try {
        f.ops->fromJson(f.addr, nlohmann::json(value), ctx);
    } catch (const FieldError&) {
        return false;
    }
    return true;
}

void TargetWriter::Finish() {
    // With no Euler axis written, euler_ was never filled from the transform and must not be
    // applied.
    if (eulerAxis_[0] || eulerAxis_[1] || eulerAxis_[2]) target_->transform->SetLocalEulerAngles(euler_);
}
