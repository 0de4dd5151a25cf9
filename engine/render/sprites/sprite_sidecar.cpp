/*
 * Reads optional pivot, border and ppu values into a copy of the sprite, and writes the copy back
 * only when all of them are good.
 */
#include "engine/render/sprites/sprite_sidecar.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/json_limits.hpp"

bool ApplySpriteSidecar(Sprite& sprite, const std::string& text) {
    nlohmann::json j;
    try {
        j = ParseJsonLimited(text, "sprite sidecar");
    } catch (const std::exception&) {
        return false;  // not JSON, or nested too deep: the caller names the file
    }
    if (!j.is_object()) return false;
    Sprite s = sprite;
    try {
        // at() throws on a short array and get() on a wrong type, so "pivot": [0.5] rejects the
        // whole text, even with a valid "ppu".
        if (j.contains("pivot")) s.pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
        if (j.contains("border")) {
            const auto& b = j["border"];
            s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
        }
        if (j.contains("ppu")) s.pixelsPerUnit = j["ppu"].get<float>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(s.pixelsPerUnit > 0)) return false;
    sprite = s;
    return true;
}
