#include "persistence/progress/save_record.hpp"

#include <climits>
#include <nlohmann/json.hpp>

using ordered_json = nlohmann::ordered_json;

namespace {
// Strict readers: a value of another JSON type is refused, never coerced, so a
// damaged file is noticed instead of quietly turning into odd progress.
bool Read(const ordered_json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool Read(const ordered_json& j, int& out) {
    if (!j.is_number_integer()) return false;
    long long v = j.get<long long>();
    if (j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)INT_MAX) return false;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}
bool Read(const ordered_json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
bool Read(const ordered_json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
template <class T> bool Read(const ordered_json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> v(j.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!Read(j[i], v[i])) return false;
    out = std::move(v);
    return true;
}
// The puzzles index these by place, so the length is part of the type.
template <class T, size_t N> bool Read(const ordered_json& j, std::array<T, N>& out) {
    if (!j.is_array() || j.size() != N) return false;
    std::array<T, N> v{};
    for (size_t i = 0; i < N; ++i)
        if (!Read(j[i], v[i])) return false;
    out = std::move(v);
    return true;
}
}  // namespace

AbsolutelyUnneccessaryFuck AbsolutelyUnneccessaryFuck::NewGame() {
    AbsolutelyUnneccessaryFuck r;
#define PIMZEL_NEW_GAME(T, NAME, INIT) r.NAME = INIT;
    PROGRESS_SAVED_FIELDS(PIMZEL_NEW_GAME)
#undef PIMZEL_NEW_GAME
    return r;
}

std::string AbsolutelyUnneccessaryFuck::ToJson() const {
    ordered_json j = ordered_json::object();
#define PIMZEL_WRITE(T, NAME, INIT) j[#NAME] = NAME;
    PROGRESS_SAVED_FIELDS(PIMZEL_WRITE)
#undef PIMZEL_WRITE
    return j.dump();
}

bool AbsolutelyUnneccessaryFuck::FromJson(const std::string& text, AbsolutelyUnneccessaryFuck& inOut,
                                          std::string& error) {
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = text.empty() ? "empty file" : "not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    AbsolutelyUnneccessaryFuck r = inOut;
#define PIMZEL_READ(T, NAME, INIT)                               \
    if (auto it = j.find(#NAME); it != j.end() && !Read(*it, r.NAME)) { \
        error = "member " #NAME " has the wrong type";           \
        return false;                                            \
    }
    PROGRESS_SAVED_FIELDS(PIMZEL_READ)
#undef PIMZEL_READ
    inOut = std::move(r);
    return true;
}
