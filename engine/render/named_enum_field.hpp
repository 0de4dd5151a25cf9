#pragma once
// Enum fields that scene files write by name ("sliced", "inside") or by number.
// PIMZEL_NAMED_ENUM_FIELD(SpriteDrawMode, "simple", "sliced") after the enum gives it
// its field traits; the names are in the enum's order.
#include <cstddef>
#include <iterator>

#include "engine/core/fields/field_traits.hpp"

namespace namedenum {
// The value of a name (any case) or a number within range; throws FieldError otherwise.
int Read(const nlohmann::json& j, const char* const* names, size_t count, const char* typeName);
void Write(int value, const char* const* names, size_t count, nlohmann::json& out);
}  // namespace namedenum

#define PIMZEL_NAMED_ENUM_FIELD(E, ...)                                                              \
    template <> struct FieldTraits<E> {                                                              \
        static constexpr const char* kNames[] = {__VA_ARGS__};                                       \
        static void copy(void* d, const void* s) { *static_cast<E*>(d) = *static_cast<const E*>(s); } \
        static void fromJson(void* d, const nlohmann::json& j, LoadContext&) {                       \
            *static_cast<E*>(d) = E(namedenum::Read(j, kNames, std::size(kNames), #E));              \
        }                                                                                            \
        static void toJson(const void* s, nlohmann::json& out) {                                     \
            namedenum::Write(int(*static_cast<const E*>(s)), kNames, std::size(kNames), out);        \
        }                                                                                            \
        static const FieldOps& Ops() {                                                               \
            static const FieldOps ops{copy, fromJson, toJson, nullptr, #E};                          \
            return ops;                                                                              \
        }                                                                                            \
    }
