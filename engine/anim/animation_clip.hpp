#pragma once
// Animation clips: named resources loaded from content/anim/<name>.json.
//
// The clip file format (JSON, comments allowed):
//
//   {
//     "name": "lamp_bob",            // optional; the last part of the resource name otherwise
//     "length": 2.0,                 // seconds; optional, the last key's time otherwise
//     "wrapMode": "loop",            // "once" (default), "loop", "pingpong", "clampForever"
//     "curves": [
//       { "path": "",                // the animated object itself; "shade/bulb" for a grandchild
//         "property": "localPosition.y",
//         "interpolation": "smooth", // default for this curve's keys: "stepped", "linear" (default), "smooth"
//         "tangents": "auto",        // smooth keys: "auto" (default) or "flat"
//         "keys": [ { "time": 0, "value": 0 },
//                   { "time": 1, "value": 0.1, "interpolation": "linear" },
//                   [2, 0],          // short form [time, value] or [time, value, "stepped"]
//                   { "time": 2.5, "value": 0, "inTangent": 0.3, "outTangent": 0.3 } ] },
//       { "path": "shade", "property": "sprite",
//         "keys": [ [0, "lamp_shade_on"], [0.5, "lamp_shade_off"] ] }
//     ],
//     "events": [ { "time": 1.0, "function": "Darken", "value": true } ]   // optional
//   }
//
// A key's interpolation shapes the segment from that key to the next. Smooth
// segments are cubic Hermite: "flat" tangents ease in and out of every key,
// "auto" tangents follow the neighbouring keys (flat at the ends and at peaks,
// never overshooting). Explicit "inTangent"/"outTangent" (value per second)
// override either. Two keys at the same time make a jump.
//
// Properties:
//   localPosition.x|y|z, localScale.x|y|z
//   localEulerAngles.x|y|z (also written localEulerAnglesRaw.x|y|z or
//       localRotation.x|y|z): degrees; axes the clip leaves out keep the angle
//       the object was last given (see Transform::localEulerAngles)
//   m_IsActive (or active): the object's active flag, on at values >= 0.5
//   color.r|g|b|a, alpha (= color.a), sprite, or any field name: the first
//       component on the object that lists a field of that name
//   Type.field, Type.field.x|y|z|w|r|g|b|a: that field of the component of type
//       Type ("SpriteRenderer.color.a", "FridgeHeat.heatF"), reached through its
//       fields() list, so game components are animatable without extra code.
//       float, double, int (rounded) and bool (>= 0.5) fields take number keys;
//       Vector2/3/4 and Color fields take one channel per curve.
//   Type.enabled (or Type.m_Enabled): the component's enabled flag
// A first part in upper case names a component type (its registered name); one
// in lower case is a field of whichever component lists it first.
// Keys with text values ("sprite" swaps, or any field a scene names by text,
// such as a resource) are always stepped and set the field as a scene file would.
// Keys with true/false are 1/0.
//
// Events call an operation by name on the animated object's components when
// the playing time passes them (see animation_events.hpp); "value" is optional
// and may be a number, true/false or text.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.hpp"
#include "engine/anim/clip_property.hpp"

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// A clip file that cannot be used; the message names the clip, the curve and the reason.
struct ClipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text-valued key: the field is set to `value` from `time` on.
struct NameKey {
    float time = 0;
    std::string value;
};

struct ClipCurve {
    std::string path;          // relative to the animated object
    std::string propertyText;  // as the file writes it, for messages
    ClipProperty property;
    AnimationCurve curve;          // number keys
    std::vector<NameKey> nameKeys; // text keys (exactly one of the two is used)
    bool isNameCurve() const { return !nameKeys.empty(); }
    // The text in force at `time` (the first key's before it).
    const std::string& NameAt(float time) const;
};

struct ClipEvent {
    float time = 0;
    std::string function;
    float number = 0;  // the value as a number (true = 1)
    std::string text;  // the value as text
    bool boolValue() const { return number >= 0.5f; }
};

class AnimationClip {
public:
    static constexpr const char* kResourceKind = "animation clip";
    // "lamp_bob" loads anim/lamp_bob.json from the asset roots. Null when missing
    // or unusable (the reason is logged).
    static std::unique_ptr<AnimationClip> Load(const std::string& name);
    static AnimationClip* Get(const std::string& name);
    // Reads clip text; throws ClipError.
    static std::unique_ptr<AnimationClip> Parse(const std::string& text, const std::string& resourceName);

    const std::string& resourceName() const { return resourceName_; }
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<ClipEvent>& events() const { return events_; }

    // The events a state passes going from state time `from` to `to` under a wrap
    // mode, in the order it meets them. `atStart` counts an event exactly at `from`
    // (the first phase of a play, or after the time was set).
    void EventsBetween(double from, double to, WrapMode mode, bool atStart, std::vector<const ClipEvent*>& out) const;

    // The clip's time for a state time under a wrap mode (clamped, repeated or mirrored).
    static float WrapTime(float time, float length, WrapMode mode);

    // Curves that share a target path, so a sample looks each target up once.
    struct Target {
        std::string path;
        std::vector<size_t> curves;
    };
    const std::vector<Target>& targets() const { return targets_; }

private:
    std::string resourceName_, name_;
    float length_ = 0;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;  // by time
    std::vector<Target> targets_;
};

// Parses "once", "loop", "pingpong", "clampForever"; throws ClipError otherwise.
WrapMode ParseWrapMode(const std::string& text);
