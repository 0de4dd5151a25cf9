/*
 * Reads clip files into checked, sorted data and answers which events and which clip time a
 * playing state meets. Load fetches the text and Parse builds the clip through ReadCurve, ReadKey
 * and ReadEvent; each level adds its place to a ClipError on the way out, and Load turns the error
 * into a log line and a null. Parse sorts text keys and events by time, which NameAt, LastKeyTime
 * and EventsBetween rely on. Times are never negative, and a length is either 0 or at least
 * kMinLength.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"

namespace {
using nlohmann::json;

// Empty text is refused like any other unknown word, so ReadKey tests for a missing interpolation
// before it calls this.
KeyInterpolation ParseInterpolation(const std::string& s) {
    if (s == "stepped" || s == "constant") return KeyInterpolation::Stepped;
    if (s == "linear") return KeyInterpolation::Linear;
    if (s == "smooth") return KeyInterpolation::Smooth;
    throw ClipError("unknown interpolation \"" + s + "\" (stepped, linear or smooth)");
}

// Reads true and false as 1 and 0, so flags can share the number path. The finite test comes after
// the conversion to float: 1e39 is a fine double but infinite as a float, and would spoil every
// later sum.
float Number(const json& j, const char* what) {
    if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
    if (!j.is_number()) throw ClipError(std::string(what) + " must be a number, found " + j.dump());
    float v = j.get<float>();
    if (!std::isfinite(v)) throw ClipError(std::string(what) + " is not finite");
    return v;
}

// A looping clip is walked lap by lap: a length far below a frame turns any time
// into a lap count beyond what a double counts exactly.
constexpr float kMinLength = 0.001f;

// Length 0 passes and means a clip without duration, which WrapTime and EventsBetween treat apart.
// Negative lengths are not caught here: Parse refuses a written one first, and key times cannot be
// negative.
void CheckLength(float length) {
    if (!std::isfinite(length)) throw ClipError("length is not finite");
    if (length > 0 && length < kMinLength)
        throw ClipError("length " + json(length).dump() + " is too short (0, or at least 0.001 s)");
}

// One key, in either form; text values go to `names`, numbers to `keys`.
void ReadKey(const json& k, KeyInterpolation defaultInterp, std::vector<Keyframe>& keys, std::vector<NameKey>& names) {
    json time, value;
    std::string interp;
    json inT, outT;
    if (k.is_array()) {
        if (k.size() < 2 || k.size() > 3) throw ClipError("a short key is [time, value] or [time, value, interpolation]");
        time = k[0];
        value = k[1];
        if (k.size() == 3) {
            if (!k[2].is_string()) throw ClipError("a short key's third entry is its interpolation");
            interp = k[2].get<std::string>();
        }
    } else if (k.is_object()) {
        for (auto& [key, v] : k.items()) {
            if (key == "time") time = v;
            else if (key == "value") value = v;
            else if (key == "interpolation") {
                if (!v.is_string()) throw ClipError("interpolation must be text");
                interp = v.get<std::string>();
            }
            else if (key == "inTangent") inT = v;
            else if (key == "outTangent") outT = v;
            else throw ClipError("unknown key entry \"" + key + "\"");
        }
        // An entry written as null counts as missing, just like one left out.
        if (time.is_null() || value.is_null()) throw ClipError("a key needs a time and a value");
    } else {
        throw ClipError("a key is an object or a short [time, value] list");
    }
    float t = Number(time, "a key's time");
    if (t < 0) throw ClipError("a key's time must not be negative");
    // The type of the value picks the list. Each branch first checks that the other list is still
    // empty, so a curve never ends up with both kinds of key.
    if (value.is_string()) {
        if (!keys.empty()) throw ClipError("a curve's keys are all numbers or all text");
        names.push_back({t, value.get<std::string>()});
        return;
    }
    if (!names.empty()) throw ClipError("a curve's keys are all numbers or all text");
    Keyframe kf;
    kf.time = t;
    kf.value = Number(value, "a key's value");
    kf.interpolation = interp.empty() ? defaultInterp : ParseInterpolation(interp);
    // A tangent given alone serves both sides, so the curve passes the key without a kink. With
    // only outTangent 0.3, inTangent is first 0, then takes 0.3 from outTangent; with only
    // inTangent 0.3, outTangent copies it directly.
    if (!inT.is_null() || !outT.is_null()) {
        kf.explicitTangents = true;
        kf.inTangent = inT.is_null() ? 0.0f : Number(inT, "inTangent");
        kf.outTangent = outT.is_null() ? kf.inTangent : Number(outT, "outTangent");
        if (inT.is_null()) kf.inTangent = kf.outTangent;
    }
    keys.push_back(kf);
}

ClipCurve ReadCurve(const json& c) {
    if (!c.is_object()) throw ClipError("a curve is an object");
    ClipCurve curve;
    KeyInterpolation interp = KeyInterpolation::Linear;
    TangentMode tangents = TangentMode::Auto;
    // Only remembered in the loop and read after it, because the keys need the curve's default
    // interpolation, which may stand after them. It points into c, so c must outlive the reading.
    const json* keys = nullptr;
    for (auto& [key, v] : c.items()) {
        if (key == "path") {
            if (!v.is_string()) throw ClipError("path must be text");
            curve.path = v.get<std::string>();
        } else if (key == "property") {
            if (!v.is_string()) throw ClipError("property must be text");
            curve.propertyText = v.get<std::string>();
        } else if (key == "interpolation") {
            if (!v.is_string()) throw ClipError("interpolation must be text");
            interp = ParseInterpolation(v.get<std::string>());
        } else if (key == "tangents") {
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "auto") tangents = TangentMode::Auto;
            else if (s == "flat") tangents = TangentMode::Flat;
            else throw ClipError("tangents are \"auto\" or \"flat\"");
        } else if (key == "keys") {
            keys = &v;
        } else {
            throw ClipError("unknown curve entry \"" + key + "\"");
        }
    }
    if (curve.propertyText.empty()) throw ClipError("a curve needs a property");
    std::string why;
    auto prop = ClipProperty::Parse(curve.propertyText, &why);
    if (!prop) throw ClipError(why);
    curve.property = *prop;
    if (!keys || !keys->is_array() || keys->empty()) throw ClipError("a curve needs a list of keys");
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys->size(); ++i) {
        try {
            ReadKey((*keys)[i], interp, frames, curve.nameKeys);
        } catch (const ClipError& e) {
            // Positions count from 0 and stack up with those Parse adds, as in "clip lamp, curve
            // 1: key 2: a key's time must not be negative".
            throw ClipError("key " + std::to_string(i) + ": " + e.what());
        }
    }
    if (curve.isNameCurve()) {
        // Text can only set a whole field. A single channel such as localPosition.y, or a property
        // that is no plain field, has no meaning for it.
        if (curve.property.kind != ClipProperty::Kind::Field || curve.property.channel >= 0)
            throw ClipError("\"" + curve.propertyText + "\" takes numbers, not text");
        // Stable, so of two text keys at the same time the one later in the file stays later, and
        // NameAt picks it.
        std::stable_sort(curve.nameKeys.begin(), curve.nameKeys.end(),
                         [](const NameKey& a, const NameKey& b) { return a.time < b.time; });
    } else {
        curve.curve = AnimationCurve(std::move(frames), tangents);
    }
    return curve;
}

ClipEvent ReadEvent(const json& e) {
    if (!e.is_object()) throw ClipError("an event is an object");
    ClipEvent ev;
    // Time 0 is a valid event time, so the value alone could not tell whether one was given.
    bool hasTime = false;
    for (auto& [key, v] : e.items()) {
        if (key == "time") {
            ev.time = Number(v, "an event's time");
            if (ev.time < 0) throw ClipError("an event's time must not be negative");
            hasTime = true;
        } else if (key == "function") {
            if (!v.is_string() || v.get<std::string>().empty()) throw ClipError("an event's function is a name");
            ev.function = v.get<std::string>();
        } else if (key == "value") {
            // Text leaves number at 0, so boolValue() is false even for the text "true"; the bare
            // JSON true gives 1.
            if (v.is_string()) ev.text = v.get<std::string>();
            else ev.number = Number(v, "an event's value");
        } else {
            throw ClipError("unknown event entry \"" + key + "\"");
        }
    }
    if (!hasTime || ev.function.empty()) throw ClipError("an event needs a time and a function");
    return ev;
}

// Needs at least one key and sorted text keys; ReadCurve sees to both.
float LastKeyTime(const ClipCurve& c) {
    return c.isNameCurve() ? c.nameKeys.back().time : c.curve.lastKeyTime();
}
}  // namespace

const std::string& ClipCurve::NameAt(float time) const {
    auto it = std::upper_bound(nameKeys.begin(), nameKeys.end(), time,
                               [](float t, const NameKey& k) { return t < k.time; });
    return it == nameKeys.begin() ? nameKeys.front().value : (it - 1)->value;
}

WrapMode ParseWrapMode(const std::string& text) {
    if (text == "once" || text == "default") return WrapMode::Once;
    if (text == "loop") return WrapMode::Loop;
    if (text == "pingpong" || text == "pingPong") return WrapMode::PingPong;
    if (text == "clampForever") return WrapMode::ClampForever;
    throw ClipError("unknown wrapMode \"" + text + "\" (once, loop, pingpong or clampForever)");
}

float AnimationClip::WrapTime(float time, float length, WrapMode mode) {
    // Tested before the modes, since repeating over a length of 0 would divide by it.
    if (length <= 0) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: return Mathf::Repeat(time, length);
        case WrapMode::PingPong: {
            // A full round trip is two lengths. With length 2, time 3 stays 3 within the 4 s trip
            // and gives 2 - |3 - 2| = 1, on the way back.
            float t = Mathf::Repeat(time, 2 * length);
            return length - std::fabs(t - length);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return Mathf::Clamp(time, 0.0f, length);
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& resourceName) {
    auto clip = std::make_unique<AnimationClip>();
    clip->resourceName_ = resourceName;
    size_t slash = resourceName.rfind('/');
    clip->name_ = slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
    json j;
    try {
        j = ParseJsonLimited(text, "clip " + resourceName);
    } catch (const JsonLimitError& e) {
        throw ClipError(e.what());
    } catch (const json::exception& e) {
        throw ClipError("clip " + resourceName + ": not JSON: " + e.what());
    }
    if (!j.is_object()) throw ClipError("clip " + resourceName + ": the file holds one object");
    bool hasLength = false;
    try {
        // Takes the simple entries only; curves and events are let through here and read below,
        // where an error can name its position. Any other key is refused, so a misspelt entry does
        // not go unnoticed.
        for (auto& [key, v] : j.items()) {
            if (key == "name") {
                if (!v.is_string() || v.get<std::string>().empty()) throw ClipError("name must be text");
                clip->name_ = v.get<std::string>();
            } else if (key == "length") {
                clip->length_ = Number(v, "length");
                if (clip->length_ < 0) throw ClipError("length must not be negative");
                CheckLength(clip->length_);
                // Keeps a written length of 0 apart from a missing one; only the missing one is
                // worked out from the keys.
                hasLength = true;
            } else if (key == "wrapMode") {
                if (!v.is_string()) throw ClipError("wrapMode must be text");
                clip->wrapMode_ = ParseWrapMode(v.get<std::string>());
            } else if (key != "curves" && key != "events") {
                throw ClipError("unknown entry \"" + key + "\"");
            }
        }
    } catch (const ClipError& e) {
        throw ClipError("clip " + resourceName + ": " + e.what());
    }
    // Asked first because operator[] on a non-const json object would insert a missing key as
    // null, which would then fail the list check.
    if (j.contains("curves")) {
        const json& curves = j["curves"];
        if (!curves.is_array()) throw ClipError("clip " + resourceName + ": curves must be a list");
        for (size_t i = 0; i < curves.size(); ++i) {
            try {
                clip->curves_.push_back(ReadCurve(curves[i]));
            } catch (const ClipError& e) {
                throw ClipError("clip " + resourceName + ", curve " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    if (j.contains("events")) {
        const json& events = j["events"];
        if (!events.is_array()) throw ClipError("clip " + resourceName + ": events must be a list");
        for (size_t i = 0; i < events.size(); ++i) {
            try {
                clip->events_.push_back(ReadEvent(events[i]));
            } catch (const ClipError& e) {
                throw ClipError("clip " + resourceName + ", event " + std::to_string(i) + ": " + e.what());
            }
        }
        // Stable, so events at the same time fire in file order when the clip runs forwards.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    if (!hasLength) {
        // Events do not stretch the clip: with the last key at 2, an event at 3 is never passed,
        // since the clip time stops at 2.
        for (const ClipCurve& c : clip->curves_) clip->length_ = std::max(clip->length_, LastKeyTime(c));
        try {
            CheckLength(clip->length_);
        } catch (const ClipError& e) {
            // The sentence reads on because CheckLength's messages begin with "length".
            throw ClipError("clip " + resourceName + ": the last key's time gives a " + e.what());
        }
    }
    // Groups the curves by path in order of first appearance. Paths "", "shade", "" give "" the
    // curves 0 and 2, and "shade" the curve 1. The targets hold positions in curves_, so that list
    // must keep its order from here on.
    for (size_t i = 0; i < clip->curves_.size(); ++i) {
        const std::string& path = clip->curves_[i].path;
        auto it = std::find_if(clip->targets_.begin(), clip->targets_.end(), [&](const Target& t) { return t.path == path; });
        if (it == clip->targets_.end()) it = clip->targets_.insert(clip->targets_.end(), Target{path, {}});
        it->curves.push_back(i);
    }
    return clip;
}

// Appends to out without clearing it. The pointers lead into events_, so they hold only as long as
// the clip does. State times run on past the length, and each case below turns them into clip
// times for pass.
void AnimationClip::EventsBetween(double from, double to, WrapMode mode, bool atStart,
                                  std::vector<const ClipEvent*>& out) const {
    if (events_.empty() || (from == to && !atStart)) return;
    if (!std::isfinite(from) || !std::isfinite(to)) return;
    const double L = length_;
    // Clip time a to b (either way round); the end is included, the start only when asked.
    auto pass = [&](double a, double b, bool withStart) {
        // Leaving out the start and counting the end makes steps join without gaps or repeats: an
        // event at 0.5 fires in the step 0.4 to 0.5 and not again in 0.5 to 0.6. When a lies after
        // b, the events are walked in reverse, so they still come out in the order met.
        if (a <= b) {
            for (const ClipEvent& e : events_)
                if ((e.time > a || (withStart && e.time == a)) && e.time <= b) out.push_back(&e);
        } else {
            for (auto it = events_.rbegin(); it != events_.rend(); ++it)
                if ((it->time < a || (withStart && it->time == a)) && it->time >= b) out.push_back(&*it);
        }
    };
    if (mode == WrapMode::Once || mode == WrapMode::ClampForever || L <= 0) {
        // Clamping makes the end fire once. With length 2, the step 1.9 to 2.3 becomes 1.9 to 2
        // and passes an event at 2; the next step, 2.3 to 2.6, becomes 2 to 2 and passes nothing.
        // With length 0, only events at time 0 can fire, and only with atStart.
        double a = std::clamp(from, 0.0, std::max(L, 0.0)), b = std::clamp(to, 0.0, std::max(L, 0.0));
        if (a != b || atStart) pass(a, b, atStart);
        return;
    }
    // Loops and ping-pong: walk the laps the step touches. A lap of a loop starts
    // at the clip's start again; a ping-pong lap turns round where the last ended.
    auto clipTime = [&](double t, double lap) {
        // Odd ping-pong laps run backwards: with length 2, time 2.5 lies 0.5 into lap 1 and gives
        // clip time 1.5.
        double in = t - lap * L;
        return (mode == WrapMode::PingPong && int64_t(lap) % 2 != 0) ? L - in : in;
    };
    constexpr double kMaxLaps = 9007199254740992.0;  // 2^53
    if (to < from) {
        // Backwards: only within one lap.
        double lap = std::floor(from / L);
        if (std::fabs(lap) < kMaxLaps && std::floor(to / L) == lap) pass(clipTime(from, lap), clipTime(to, lap), atStart);
        return;
    }
    double first = std::floor(from / L), last = std::floor(to / L);
    // Past 2^53 laps "lap + 1" is "lap" again; such times carry no clip time at all.
    if (!(std::fabs(first) < kMaxLaps && std::fabs(last) < kMaxLaps)) return;
    // The step's first lap and its last; the laps it skips whole fire nothing.
    const double laps[2] = {first, last};
    // A step within one lap runs this once, otherwise twice. Looping with length 2, the step 1.5
    // to 2.5 covers clip time 1.5 to 2 in lap 0, then 0 to 0.5 in lap 1. A step from 1.5 to 6.5
    // visits laps 0 and 3 only.
    for (int i = 0; i < (last > first ? 2 : 1); ++i) {
        double lap = laps[i];
        double a = lap == first ? from : lap * L;
        double b = lap == last ? to : (lap + 1) * L;
        // A new loop lap jumps from the end to 0, so an event at 0 must be counted at its start. A
        // ping-pong lap begins at the very point where the last one ended, and counting it again
        // would fire the event there twice.
        bool withStart = lap == first ? atStart : mode == WrapMode::Loop;
        pass(clipTime(a, lap), clipTime(b, lap), withStart);
    }
}

// One unusable clip does not stop the caller with an exception, but the result must be checked for
// null.
std::unique_ptr<AnimationClip> AnimationClip::Load(const std::string& name) {
    auto text = Resources::ReadText("anim/" + name, {".json"});
    if (!text) return nullptr;
    try {
        return Parse(*text, name);
    } catch (const ClipError& e) {
        Log::Error("ANIM", e.what());
        return nullptr;
    }
}

AnimationClip* AnimationClip::Get(const std::string& name) { return ResourceCache<AnimationClip>::Get(name); }
