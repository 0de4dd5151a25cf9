/*
 * Reads typed fields from JSON, writes them back, copies them and remaps their references through
 * one table of functions per type, so a caller needs only an address and a FieldOps. Reading a
 * record runs from ReadStruct through JsonFieldReader::Visit to the type's fromJson, and a value
 * that does not fit throws FieldError. References by scene path are queued in the LoadContext with
 * the address of their slot, while those starting with "res:" are assigned at once.
 */
#include "engine/core/fields/field_traits.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/fields/field_visitor.hpp"
#include "engine/core/fields/load_context.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/scene/resources.hpp"

using nlohmann::json;

namespace fieldjson {
bool IsNull(const json& j) { return j.is_null(); }
bool IsArray(const json& j) { return j.is_array(); }
size_t Size(const json& j) { return j.size(); }
const json& At(const json& j, size_t i) { return j.at(i); }
std::string AsString(const json& j) {
    if (!j.is_string()) throw FieldError("expected a text, found " + Describe(j));
    return j.get<std::string>();
}
void SetNull(json& out) { out = nullptr; }
void SetString(json& out, const std::string& s) { out = s; }
void SetArray(json& out) { out = json::array(); }
json& PushBack(json& arr) {
    // The returned reference points into the array's own storage: fill the element before the next
    // PushBack, which may move it.
    arr.push_back(nullptr);
    return arr.back();
}
std::string Describe(const json& j) {
    std::string s = j.dump();
    // A dump of 41 characters or more keeps its first 37 and gains three dots, so error messages
    // show at most 40 of the value.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + s;
}

// Null returns without touching the slot, so a caller that wants null to clear the field must do
// that first, as ObjectRefOps does. A queued entry holds the raw slot address: the field must stay
// where it is in memory until the entry is resolved.
void DeferRef(const json& j, LoadContext& ctx, void* slot, void* user,
              bool (*assign)(void*, void*, GameObject*, const std::string&), const char* wanted) {
    if (j.is_null()) return;
    std::string path = AsString(j);
    // A search from position 0 backwards can match only at the very start, so this is a prefix
    // test: "a/res:b" still counts as a scene path.
    if (path.rfind("res:", 0) == 0) {
        // A template by resource path: resolvable right away.
        GameObject* t = TemplateRef(path);
        if (!t) throw FieldError("no template '" + path.substr(4) + "'");
        if (!assign(slot, user, t, "")) throw FieldError("template '" + path.substr(4) + "' has no fitting " + wanted);
        return;
    }
    ctx.deferred.push_back(DeferredRef{path, ctx.where, ctx.holder, slot, user, assign, wanted});
}

// Accepts the path with or without its "res:" prefix; DeferRef passes it with the prefix still on.
GameObject* TemplateRef(const std::string& value) {
    return Resources::LoadTemplate(value.rfind("res:", 0) == 0 ? value.substr(4) : value);
}

// Gives the text that DeferRef reads back: a template's root becomes a "res:" name, other objects
// a path from the top.
std::string ObjectPath(const GameObject* o) {
    if (!o) return "";
    if (o->isTemplate() && !o->transform->parent()) return "res:" + o->templateName();
    return "/" + o->transform->path();
}

// Fields that j does not mention keep the value they had. If one field fails, those visited before
// it have already been changed.
void ReadStruct(void* s, void (*visit)(void*, FieldVisitor&), const json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected a record {...}, found " + Describe(j));
    JsonFieldReader reader(j, ctx);
    visit(s, reader);
    // Has to follow the visit, because Visit is what marks keys as used.
    reader.CheckAllKeysUsed();
}

namespace {
struct Writer : FieldVisitor {
    json& out;
    explicit Writer(json& o) : out(o) {}
    void Visit(const FieldRef& f) override { f.ops->toJson(f.addr, out[f.name]); }
};
struct Remapper : FieldVisitor {
    const RefRemap& map;
    explicit Remapper(const RefRemap& m) : map(m) {}
    void Visit(const FieldRef& f) override {
        if (f.ops->remap) f.ops->remap(f.addr, map);
    }
};
struct Collector : FieldVisitor {
    std::vector<FieldRef> refs;
    void Visit(const FieldRef& f) override { refs.push_back(f); }
};
}  // namespace

void WriteStruct(const void* s, void (*visit)(void*, FieldVisitor&), json& out) {
    out = json::object();
    Writer w(out);
    // The cast is needed because the same visit function also serves reading; Writer only hands
    // the addresses to toJson, which takes them as const.
    visit(const_cast<void*>(s), w);
}

void RemapStruct(void* s, void (*visit)(void*, FieldVisitor&), const RefRemap& map) {
    Remapper r(map);
    visit(s, r);
}

// Pairs fields by position, so visit must report the same fields in the same order for both
// values. If one list is shorter, the surplus fields of the other are left alone.
void CopyStruct(void* dst, const void* src, void (*visit)(void*, FieldVisitor&)) {
    Collector a, b;
    visit(dst, a);
    visit(const_cast<void*>(src), b);
    for (size_t i = 0; i < a.refs.size() && i < b.refs.size(); ++i) a.refs[i].ops->copy(a.refs[i].addr, b.refs[i].addr);
}
}  // namespace fieldjson

// ---- JsonFieldReader

namespace {
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

void JsonFieldReader::Visit(const FieldRef& f) {
    // Returns before the key is marked as used, so a file that sets working state fails in
    // CheckAllKeysUsed as an unknown field, unless the key is in ignored_.
    if (!f.authored) return;
    auto it = obj_.find(f.name);
    if (it == obj_.end()) return;
    used_.insert(f.name);
    try {
        // Checked before fromJson, so a refused number never reaches the field. With a range of 1
        // to 4096, 1 passes and 0 throws. Values that are not plain numbers, such as lists, skip
        // the range and are judged by fromJson alone.
        if (it->is_number() && (it->get<double>() < f.range.min || it->get<double>() > f.range.max))
            throw FieldError("out of range: " + it->dump() + " is not between " + NumberText(f.range.min) + " and " +
                             NumberText(f.range.max));
        f.ops->fromJson(f.addr, *it, ctx_);
    } catch (const FieldError& e) {
        // Records inside records pass through here once per level, so the message grows into a
        // trail such as: field 'a': field 'b': expected a number.
        throw FieldError(std::string("field '") + f.name + "': " + e.what());
    }
}

// Turns a misspelt key into an error; otherwise the field would silently keep its default.
void JsonFieldReader::CheckAllKeysUsed() const {
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
        if (!used_.count(it.key()) && !ignored_.count(it.key()))
            throw FieldError("unknown field '" + it.key() + "'");
}

// ---- values

namespace {
double DoubleOf(const json& j) {
    if (!j.is_number()) throw FieldError("expected a number, found " + fieldjson::Describe(j));
    double v = j.get<double>();
    if (!std::isfinite(v)) throw FieldError("number out of range: " + fieldjson::Describe(j));
    return v;
}

// Scene numbers are floats; one beyond a float's range would turn into infinity.
float NumberOf(const json& j) {
    // 1e39 is a valid double but lies above float's largest value, about 3.4e38, so it gets
    // through here and is refused by the next check.
    double v = DoubleOf(j);
    if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw FieldError("number out of range: " + fieldjson::Describe(j));
    return float(v);
}

// Both addresses must really hold a T, since the casts check nothing.
template <class T> void CopyValue(void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }

// Callers may index the first minN results freely, but must look at the size before using one
// beyond that.
std::vector<float> Floats(const json& j, size_t minN, size_t maxN, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN)
        throw FieldError(std::string("expected ") + what + ", found " + fieldjson::Describe(j));
    std::vector<float> r;
    for (const auto& e : j) r.push_back(NumberOf(e));
    return r;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#ff8000" gives red 1, green 128 / 255 = 0.502, blue 0 and alpha 1. Numbers in a list are taken
// as they are, without clamping to 0..1.
Color ColorOf(const json& j) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Seven characters give three rounds and nine give four, so without an alpha pair c[3]
            // keeps its 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                // HexDigit's -1 still goes into the sum below, but ok keeps that colour from being
                // returned.
                if (hi < 0 || lo < 0) ok = false;
                c[i] = float(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + fieldjson::Describe(j));
    }
    auto v = Floats(j, 3, 4, "a colour [r, g, b, a]");
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

template <class T> const FieldOps& MakeOps(void (*from)(void*, const json&, LoadContext&), void (*to)(const void*, json&),
                                           const char* name) {
    // There is one static per T, filled by the first call; later calls with the same T get that
    // table whatever functions they pass. So each T can have only one pair of converters here. The
    // null is remap: these types hold no references.
    static const FieldOps ops{CopyValue<T>, from, to, nullptr, name};
    return ops;
}
}  // namespace

const FieldOps& FieldTraits<bool>::Ops() {
    return MakeOps<bool>(
        [](void* d, const json& j, LoadContext&) {
            // Strict: 0 and 1 are refused, not read as false and true.
            if (!j.is_boolean()) throw FieldError("expected true or false, found " + fieldjson::Describe(j));
            *static_cast<bool*>(d) = j.get<bool>();
        },
        [](const void* s, json& o) { o = *static_cast<const bool*>(s); }, "bool");
}

const FieldOps& FieldTraits<int>::Ops() {
    return MakeOps<int>(
        [](void* d, const json& j, LoadContext&) {
            // Going through double lets 3.0 read as 3, while 2.5 fails the floor test.
            double v = DoubleOf(j);
            if (std::floor(v) != v) throw FieldError("expected a whole number, found " + fieldjson::Describe(j));
            // Converting a number beyond int's range is undefined: refuse it.
            if (v < double(std::numeric_limits<int>::min()) || v > double(std::numeric_limits<int>::max()))
                throw FieldError("whole number out of range: " + fieldjson::Describe(j));
            *static_cast<int*>(d) = int(v);
        },
        [](const void* s, json& o) { o = *static_cast<const int*>(s); }, "int");
}

const FieldOps& FieldTraits<float>::Ops() {
    return MakeOps<float>([](void* d, const json& j, LoadContext&) { *static_cast<float*>(d) = NumberOf(j); },
                          [](const void* s, json& o) { o = *static_cast<const float*>(s); }, "float");
}

// Skips NumberOf's float limit, so 1e39 is accepted here.
const FieldOps& FieldTraits<double>::Ops() {
    return MakeOps<double>([](void* d, const json& j, LoadContext&) { *static_cast<double*>(d) = DoubleOf(j); },
                           [](const void* s, json& o) { o = *static_cast<const double*>(s); }, "double");
}

const FieldOps& FieldTraits<std::string>::Ops() {
    return MakeOps<std::string>(
        [](void* d, const json& j, LoadContext&) { *static_cast<std::string*>(d) = fieldjson::AsString(j); },
        [](const void* s, json& o) { o = *static_cast<const std::string*>(s); }, "text");
}

const FieldOps& FieldTraits<Vector2>::Ops() {
    return MakeOps<Vector2>(
        [](void* d, const json& j, LoadContext&) {
            auto v = Floats(j, 2, 2, "a vector [x, y]");
            *static_cast<Vector2*>(d) = {v[0], v[1]};
        },
        [](const void* s, json& o) {
            auto v = *static_cast<const Vector2*>(s);
            // The braces build a JSON array; nlohmann would make an object only if every element
            // were a pair starting with a string.
            o = {v.x, v.y};
        },
        "vector2");
}

const FieldOps& FieldTraits<Vector3>::Ops() {
    return MakeOps<Vector3>(
        [](void* d, const json& j, LoadContext&) {
            // The z may be left out: [3, 4] reads as (3, 4, 0).
            auto v = Floats(j, 2, 3, "a vector [x, y, z]");
            *static_cast<Vector3*>(d) = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
        },
        [](const void* s, json& o) {
            auto v = *static_cast<const Vector3*>(s);
            o = {v.x, v.y, v.z};
        },
        "vector3");
}

const FieldOps& FieldTraits<Vector4>::Ops() {
    return MakeOps<Vector4>(
        [](void* d, const json& j, LoadContext&) {
            auto v = Floats(j, 4, 4, "a vector [x, y, z, w]");
            *static_cast<Vector4*>(d) = {v[0], v[1], v[2], v[3]};
        },
        [](const void* s, json& o) {
            auto v = *static_cast<const Vector4*>(s);
            o = {v.x, v.y, v.z, v.w};
        },
        "vector4");
}

const FieldOps& FieldTraits<Color>::Ops() {
    return MakeOps<Color>([](void* d, const json& j, LoadContext&) { *static_cast<Color*>(d) = ColorOf(j); },
                          [](const void* s, json& o) {
                              auto c = *static_cast<const Color*>(s);
                              // Colours are written as four numbers, so one read from "#rrggbb"
                              // comes back as a list.
                              o = {c.r, c.g, c.b, c.a};
                          },
                          "colour");
}

const FieldOps& FieldTraits<Quaternion>::Ops() {
    // Written as Euler angles in degrees, like transforms.
    return MakeOps<Quaternion>(
        [](void* d, const json& j, LoadContext&) {
            auto v = Floats(j, 3, 3, "Euler angles [x, y, z]");
            *static_cast<Quaternion*>(d) = Quaternion::Euler(v[0], v[1], v[2]);
        },
        [](const void* s, json& o) {
            // One rotation can be described by several sets of Euler angles, so the numbers
            // written may differ from those read and still mean the same turn.
            auto e = static_cast<const Quaternion*>(s)->eulerAngles();
            o = {e.x, e.y, e.z};
        },
        "rotation");
}

namespace {
// Objects and transforms are both references to an object in the scene.
GameObject* ObjectOf(GameObject* o) { return o; }
GameObject* ObjectOf(Transform* t) { return t ? t->gameObject() : nullptr; }
// Has no general body: ObjectRefOps works only for the types specialised below.
template <class T> T* FromObject(GameObject* o);
template <> GameObject* FromObject<GameObject>(GameObject* o) { return o; }
template <> Transform* FromObject<Transform>(GameObject* o) { return o ? o->transform : nullptr; }

template <class T> const FieldOps& ObjectRefOps(const char* name) {
    static const FieldOps ops{
        CopyValue<Ref<T>>,
        [](void* d, const json& j, LoadContext& ctx) {
            *static_cast<Ref<T>*>(d) = nullptr;
            // The slot is nulled beforehand because DeferRef leaves it alone for a null value, and
            // a queued path fills it only later.
            fieldjson::DeferRef(j, ctx, d, nullptr,
                                [](void* slot, void*, GameObject* o, const std::string&) {
                                    *static_cast<Ref<T>*>(slot) = FromObject<T>(o);
                                    // Never false, so DeferRef's "no fitting" error cannot arise
                                    // for object and transform references.
                                    return true;
                                },
                                "object");
        },
        [](const void* s, json& o) {
            GameObject* p = ObjectOf(static_cast<const Ref<T>*>(s)->get());
            if (p) o = fieldjson::ObjectPath(p);
            else o = nullptr;
        },
        [](void* v, const RefRemap& map) {
            Ref<T>& r = *static_cast<Ref<T>*>(v);
            // Must be tested before get(): a destroyed target reads as null there and could not be
            // told from a reference that was never set.
            if (r.dangling()) map.Stale();
            else if (T* p = r.get()) r = FromObject<T>(map.Map(ObjectOf(p)));
        },
        name};
    return ops;
}
}  // namespace

const FieldOps& FieldTraits<Ref<GameObject>>::Ops() { return ObjectRefOps<GameObject>("object reference"); }
const FieldOps& FieldTraits<Ref<Transform>>::Ops() { return ObjectRefOps<Transform>("transform reference"); }

std::string fieldjson::ComponentPath(const Component* c) { return c ? ObjectPath(c->gameObject()) : std::string(); }

// The first match in the object's component order wins. A given name must equal the component's
// own type name, so asking for a base type's name does not find a derived one.
Component* fieldjson::FindComponent(GameObject* o, const std::string& typeName, bool (*fits)(const Component*)) {
    if (!o) return nullptr;
    for (auto& c : o->components()) {
        if (c->isDestroyed() || !fits(c.get())) continue;
        if (typeName.empty() || c->type().name == typeName) return c.get();
    }
    return nullptr;
}

// The list is read and written whole: std::vector<bool> may pack its elements as bits, which have
// no bool address to hand to the ops for a single bool.
const FieldOps& FieldTraits<std::vector<bool>>::Ops() {
    static const FieldOps ops{
        CopyValue<std::vector<bool>>,
        [](void* d, const json& j, LoadContext&) {
            if (!j.is_array()) throw FieldError("expected a list, found " + fieldjson::Describe(j));
            auto& v = *static_cast<std::vector<bool>*>(d);
            // Cleared so that reading replaces the list instead of adding to it. A bad element
            // throws with the earlier ones already stored.
            v.clear();
            for (const auto& e : j) {
                if (!e.is_boolean()) throw FieldError("expected true or false, found " + fieldjson::Describe(e));
                v.push_back(e.get<bool>());
            }
        },
        [](const void* s, json& o) { o = *static_cast<const std::vector<bool>*>(s); }, nullptr, "list of bool"};
    return ops;
}
