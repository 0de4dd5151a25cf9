/*
 * Converts enum values to and from JSON through a table of names, where a name's position is the
 * enum's value.
 */
#include "engine/render/named_enum_field.hpp"

#include <nlohmann/json.hpp>
#include <strings.h>

int namedenum::Read(const nlohmann::json& j, const char* const* names, size_t count, const char* typeName) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && size_t(v) < count) return v;
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < count; ++i)
            if (strcasecmp(s.c_str(), names[i]) == 0) return int(i);
    }
    // Reached by an unknown name, a number out of range or another JSON type; the message lists
    // the names that would have worked.
    std::string known;
    for (size_t i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
    throw FieldError(std::string("not a ") + typeName + " (" + known + "): " + j.dump());
}

void namedenum::Write(int value, const char* const* names, size_t count, nlohmann::json& out) {
    if (value >= 0 && size_t(value) < count) out = names[value];
    else out = value;
}
