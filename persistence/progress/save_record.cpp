#include "persistence/progress/save_record.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/render/text/utf8.hpp"
#include "persistence/progress/cat_name_text.hpp"
#include "persistence/progress/solved_rules.hpp"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

namespace {
struct Range {
    double lowest, highest;
    int step = 1;  // whole numbers only: the value is a multiple of this
};

int StepOf(std::string_view name) {
#define PIMZEL_STEP(NAME, STEP) \
    if (name == #NAME) return STEP;
    PROGRESS_SAVED_STEPS(PIMZEL_STEP)
#undef PIMZEL_STEP
    return 1;
}

// A member's allowed values; numbers without an entry may be anything finite
// that their type holds.
Range RangeOf(std::string_view name, float) {
#define PIMZEL_RANGE(NAME, LO, HI) \
    if (name == #NAME) return {double(LO), double(HI), 1};
    PROGRESS_SAVED_RANGES(PIMZEL_RANGE)
#undef PIMZEL_RANGE
    return {-double(FLT_MAX), double(FLT_MAX), 1};
}
Range RangeOf(std::string_view name, int) {
#define PIMZEL_RANGE(NAME, LO, HI) \
    if (name == #NAME) return {double(LO), double(HI), StepOf(name)};
    PROGRESS_SAVED_RANGES(PIMZEL_RANGE)
#undef PIMZEL_RANGE
    return {double(INT_MIN), double(INT_MAX), StepOf(name)};
}
template <class T> Range RangeOf(std::string_view, const T&) { return {0, 0, 1}; }  // not a number
template <class T> Range RangeOf(std::string_view name, const std::vector<T>&) { return RangeOf(name, T{}); }
template <class T, size_t N> Range RangeOf(std::string_view name, const std::array<T, N>&) {
    return RangeOf(name, T{});
}

// Strict readers: a value of another JSON type is refused, never coerced, so a
// damaged member is noticed instead of quietly turning into odd progress.
enum class Verdict { Ok, WrongType, OutOfRange };

Verdict Read(const json& j, bool& out, Range) {
    if (!j.is_boolean()) return Verdict::WrongType;
    out = j.get<bool>();
    return Verdict::Ok;
}
Verdict Read(const json& j, int& out, Range r) {
    if (!j.is_number_integer()) return Verdict::WrongType;
    if (j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)INT_MAX)
        return Verdict::OutOfRange;
    long long v = j.get<long long>();
    if (double(v) < r.lowest || double(v) > r.highest || v % r.step != 0) return Verdict::OutOfRange;
    out = int(v);
    return Verdict::Ok;
}
Verdict Read(const json& j, float& out, Range r) {
    if (!j.is_number()) return Verdict::WrongType;
    // Checked as a double: 1e39 is finite there but infinite as a float.
    double v = j.get<double>();
    if (!std::isfinite(v) || v < r.lowest || v > r.highest) return Verdict::OutOfRange;
    out = float(v);
    return Verdict::Ok;
}
Verdict Read(const json& j, std::string& out, Range) {
    if (!j.is_string()) return Verdict::WrongType;
    out = j.get<std::string>();
    return Verdict::Ok;
}
template <class T> Verdict Read(const json& j, std::vector<T>& out, Range r) {
    if (!j.is_array()) return Verdict::WrongType;
    std::vector<T> v(j.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (Verdict e = Read(j[i], v[i], r); e != Verdict::Ok) return e;
    out = std::move(v);
    return Verdict::Ok;
}
// The puzzles index these by place, so the length is part of the type.
template <class T, size_t N> Verdict Read(const json& j, std::array<T, N>& out, Range r) {
    if (!j.is_array() || j.size() != N) return Verdict::WrongType;
    std::array<T, N> v{};
    for (size_t i = 0; i < N; ++i)
        if (Verdict e = Read(j[i], v[i], r); e != Verdict::Ok) return e;
    out = std::move(v);
    return Verdict::Ok;
}

// Repairs for the writer, so that what it writes reads back: true when the
// value had to change.
bool Repair(bool&, Range, bool) { return false; }
bool Repair(int& v, Range r, int) {
    int lo = int(r.lowest), hi = int(r.highest);
    if (v >= lo && v <= hi && v % r.step == 0) return false;
    v = v < lo ? lo : v > hi ? hi : v / r.step * r.step;  // the steps' ends lie on steps
    return true;
}
bool Repair(float& v, Range r, float fresh) {
    if (!std::isfinite(v)) {
        v = fresh;
        return true;
    }
    if (double(v) >= r.lowest && double(v) <= r.highest) return false;
    v = float(double(v) < r.lowest ? r.lowest : r.highest);
    return true;
}
bool Repair(std::string& v, Range, const std::string&) {
    std::string clean = CleanUtf8(v);
    if (clean == v) return false;
    v = std::move(clean);
    return true;
}
template <class T> bool Repair(std::vector<T>& v, Range r, const std::vector<T>&) {
    bool changed = false;
    for (T& e : v) changed |= Repair(e, r, T{});
    return changed;
}
template <class T, size_t N> bool Repair(std::array<T, N>& v, Range r, const std::array<T, N>& fresh) {
    bool changed = false;
    for (size_t i = 0; i < N; ++i) changed |= Repair(v[i], r, fresh[i]);
    return changed;
}

// The oven's knobs only click into quarters, 0 to -270. A knob saved between quarters or
// outside them (an edited save, an older writer) is turned to the quarter that points the
// same way, each knob alone, so the others and the cats' eyes keep their angles; a knob that
// is no number at all starts at 0. Anything but four entries is left to the strict reader.
void MendKnobAngles(json& angles, const std::string& fileName) {
    if (!angles.is_array() || angles.size() != 4) return;
    for (size_t i = 0; i < angles.size(); ++i) {
        json& a = angles[i];
        // (0 reads as an unsigned number; every other quarter is negative.)
        if (a.is_number_unsigned() && a.get<unsigned long long>() == 0) continue;
        if (a.is_number_integer() && !a.is_number_unsigned()) {
            long long v = a.get<long long>();
            if (v <= 0 && v >= -270 && v % 90 == 0) continue;
        }
        int mended = 0;
        if (a.is_number() && std::isfinite(a.get<double>()) && std::fabs(a.get<double>()) < 1e9) {
            long long quarter = std::llround(a.get<double>() / 90.0);      // counter-clockwise quarters
            int pose = int(((quarter % 4) + 4) % 4);                       // 0..3, the way it points
            mended = pose == 0 ? 0 : (pose - 4) * 90;                      // the same way, within 0..-270
        }
        std::string was = a.dump(-1, ' ', false, json::error_handler_t::replace);
        if (was.size() > 24) was = was.substr(0, 24) + "...";
        Log::Warn("SAVE", fileName + ": oven knob " + std::to_string(i) + " stood at " + was +
                              ", it is turned to " + std::to_string(mended));
        a = mended;
    }
}

// The name shows wherever the cat is named: a save holds no longer a name, and no
// other characters, than the name field lets through. True when it had to change.
bool CleanCatName(std::string& name) {
    std::string clean = CatNameText::Clean(name);
    if (clean == name) return false;
    name = std::move(clean);
    return true;
}

// The shelf holds each of its five vases once: any other order (a vase twice, one
// missing, a name no vase has) would leave a place empty or a vase in two places.
// True when the order had to start anew.
bool ResetBrokenVaseOrder(progress_types::Texts5& order, const progress_types::Texts5& fresh) {
    if (SolvedRules::IsVaseOrder(order)) return false;
    order = fresh;
    return true;
}
}  // namespace

std::string CleanUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // The loop has no step of its own: Next must move `pos` forward on every call, on malformed
    // bytes too, or it would never end.
    for (size_t pos = 0; pos < text.size();) Utf8::Append(out, Utf8::Next(text, pos));
    return out;
}

// INIT is expanded here for each listed field, so a field added to the list gets its start value,
// its place in the written save and its reading without further edits in this code.
AbsolutelyUnneccessaryFuck AbsolutelyUnneccessaryFuck::NewGame() {
    AbsolutelyUnneccessaryFuck r;
#define PIMZEL_NEW_GAME(T, NAME, INIT) r.NAME = INIT;
    PROGRESS_SAVED_FIELDS(PIMZEL_NEW_GAME)
#undef PIMZEL_NEW_GAME
    return r;
}

std::string AbsolutelyUnneccessaryFuck::ToJson() const {
    const AbsolutelyUnneccessaryFuck fresh = NewGame();
    AbsolutelyUnneccessaryFuck r = *this;
    if (CleanCatName(r.catName))
        Log::Warn("SAVE", "member catName held a value the save cannot keep; a repaired one is written");
    ordered_json j = ordered_json::object();
#define PIMZEL_WRITE(T, NAME, INIT)                                                                  \
    if (Repair(r.NAME, RangeOf(#NAME, r.NAME), fresh.NAME))                                          \
        Log::Warn("SAVE", "member " #NAME " held a value the save cannot keep; a repaired one is written"); \
    j[#NAME] = r.NAME;
    if (ResetBrokenVaseOrder(r.vasePositions, fresh.vasePositions))
        Log::Warn("SAVE", "member vasePositions held a value the save cannot keep; a repaired one is written");
    PROGRESS_SAVED_FIELDS(PIMZEL_WRITE)
#undef PIMZEL_WRITE
    // The repairs above leave nothing for the dump to refuse; replacing broken
    // UTF-8 here as well keeps a save from ever throwing.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool AbsolutelyUnneccessaryFuck::FromJson(const std::string& text, AbsolutelyUnneccessaryFuck& inOut,
                                          std::string& error, const std::string& fileName,
                                          std::vector<std::string>* refused) {
    json j;
    try {
        j = ParseJsonLimited(text, fileName);
    } catch (const JsonLimitError& e) {
        error = e.what();
        return false;
    } catch (const std::exception&) {
        error = text.empty() ? "empty file" : "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (auto it = j.find("eyeRotations"); it != j.end()) MendKnobAngles(*it, fileName);
    const AbsolutelyUnneccessaryFuck fresh = NewGame();
    AbsolutelyUnneccessaryFuck r = inOut;
#define PIMZEL_READ(T, NAME, INIT)                                                                   \
    if (auto it = j.find(#NAME); it != j.end()) {                                                    \
        Verdict v = Read(*it, r.NAME, RangeOf(#NAME, r.NAME));                                       \
        if (v != Verdict::Ok) {                                                                      \
            r.NAME = fresh.NAME;                                                                     \
            Log::Warn("SAVE", fileName + ": member " #NAME +                                         \
                                  (v == Verdict::WrongType ? " has the wrong type" : " is out of range") + \
                                  ", it starts as in a new game");                                   \
            if (refused) refused->push_back(#NAME);                                                  \
        }                                                                                            \
    }
    PROGRESS_SAVED_FIELDS(PIMZEL_READ)
#undef PIMZEL_READ
    if (ResetBrokenVaseOrder(r.vasePositions, fresh.vasePositions)) {
        Log::Warn("SAVE", fileName + ": member vasePositions is not an order of the five vases, it starts as in a new game");
        if (refused) refused->push_back("vasePositions");
    }
    if (CleanCatName(r.catName))
        Log::Warn("SAVE", fileName + ": the cat's name is cleaned and cut to " +
                              std::to_string(CatNameText::kMaxCharacters) + " characters, as a typed one");
    inOut = std::move(r);
    return true;
}
