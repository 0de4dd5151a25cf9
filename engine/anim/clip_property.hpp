#pragma once
// What one curve of a clip drives, read from its property text, and the writer
// that puts sampled values into a target object.
#include <optional>
#include <string>

#include "engine/core/math/math.hpp"

class GameObject;

struct ClipProperty {
    enum class Kind { LocalPosition, LocalEuler, LocalScale, Active, ComponentEnabled, Field };
    Kind kind = Kind::Field;
    int channel = -1;           // x|r = 0, y|g = 1, z|b = 2, w|a = 3; -1 for the whole value
    std::string componentType;  // empty: the first component that lists the field
    std::string field;

    // Null with a reason when the text names nothing a clip can drive.
    static std::optional<ClipProperty> Parse(const std::string& text, std::string* reason);
};

// Writes the values of one sample into one object. Euler axes are gathered and
// written together in Finish, so a clip that turns only z keeps the x and y the
// object was given, as given (the transform keeps them).
class TargetWriter {
public:
    explicit TargetWriter(GameObject* target) : target_(target) {}
    // False when the object has nothing that takes the value.
    bool Write(const ClipProperty& p, float value);
    bool WriteName(const ClipProperty& p, const std::string& value);
    void Finish();

private:
    GameObject* target_;
    Vector3 euler_;
    bool eulerAxis_[3] = {false, false, false};
};
