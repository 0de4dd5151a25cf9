/*
 * Turns a sheet name into its sprites, in the order the sheet's JSON lists them. LoadNames reads
 * and filters the names, and LoadAll keeps them in a static map and looks up the sprite for each
 * name on every call.
 */
#include "engine/render/sprites/sprite_sheet.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/render/sprites/sprite.hpp"

namespace {
std::vector<std::string> LoadNames(const std::string& sheet) {
    std::vector<std::string> out;
    auto text = Resources::ReadText("art/" + sheet + "/sheet", {".json"});
    if (!text) {
        Resources::ReportMissing("sprite sheet", sheet);
        return out;
    }
    nlohmann::json j;
    try {
        j = ParseJsonLimited(*text, "art/" + sheet + "/sheet.json");
    } catch (const std::exception& e) {
        Log::Warn("RENDER", "art/" + sheet + "/sheet.json: not a sheet (" + e.what() + ")");
        return out;
    }
    // Checked before the loop because this part is outside the try block, and indexing an array or
    // a string by key would throw.
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Log::Warn("RENDER", "art/" + sheet + "/sheet.json: expected { \"sprites\": [names] }");
        return out;
    }
    for (const auto& n : j["sprites"]) {
        // The name is later joined as "<sheet>/<name>", so a slash or ".." would point outside the
        // sheet's folder. A bad entry is dropped and the others keep their order.
        if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().find('/') != std::string::npos ||
            n.get<std::string>().find("..") != std::string::npos) {
            Log::Warn("RENDER", "art/" + sheet + "/sheet.json: skipped an entry that is not a plain name");
            continue;
        }
        out.push_back(n.get<std::string>());
    }
    return out;
}
}  // namespace

std::vector<SpriteSheet::Entry> SpriteSheet::LoadAll(const std::string& sheet) {
    // The names are read once; the sprites come from the sprite cache each time,
    // so a cleared cache never leaves a stale picture here.
    static std::map<std::string, std::vector<std::string>> names;
    auto it = names.find(sheet);
    // A failed load is stored as an empty list, so a missing or broken sheet is reported once and
    // not read again.
    if (it == names.end()) it = names.emplace(sheet, LoadNames(sheet)).first;
    std::vector<Entry> out;
    for (const std::string& n : it->second)
        if (Sprite* s = Sprite::Get(sheet + "/" + n)) out.push_back({n, s});
    return out;
}
