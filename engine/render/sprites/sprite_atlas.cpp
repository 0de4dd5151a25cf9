/*
 * Finds the atlas page and rectangle for a sprite name. FindInAtlas takes the folder from the
 * name, gets that folder's index from IndexAt, which reads the file again when its time changes,
 * and then reuses or loads the page texture. Indexes stay in memory for the whole run, while page
 * textures live only as long as something outside holds them.
 */
#include "engine/render/sprites/sprite_atlas.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/json_limits.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"

namespace fs = std::filesystem;

namespace {

// One parsed index file. Entries point to pages by position in `pages`, so that order must match
// the file's.
struct AtlasIndex {
    fs::file_time_type written;
    struct Page {
        std::string path;
        int width = 0, height = 0;
        // Weak, so the index does not keep a page in memory. Once its last sprite is gone, the
        // next lookup loads it from disk again.
        std::weak_ptr<Texture> texture;
        // Set when the page's entry or its picture proves bad, and kept until the index is read
        // again.
        bool broken = false;  // logged once
    };
    std::vector<Page> pages;
    struct Entry {
        int page = 0;
        PixelRect rect;
    };
    std::map<std::string, Entry> sprites;
};

std::map<std::string, AtlasIndex>& Indexes() {
    static std::map<std::string, AtlasIndex> m;
    return m;
}

// Reads the index; entries that make no sense are left out with a log line, so one
// bad line costs one sprite its page and not the whole folder.
AtlasIndex ReadIndex(const std::string& path) {
    AtlasIndex index;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j;
    try {
        j = ParseJsonLimited(text, path);
    } catch (const std::exception& e) {
        Log::Warn("RENDER", path + ": not an atlas index (" + e.what() + "); its sprites load as single pictures");
        // The empty index is cached like a good one, so the warning does not come back with each
        // lookup.
        return index;
    }
    if (!j.is_object() || !j.contains("pages") || !j["pages"].is_array() || !j.contains("sprites") ||
        !j["sprites"].is_object()) {
        Log::Warn("RENDER", path + ": not an atlas index; its sprites load as single pictures");
        return index;
    }
    fs::path dir = fs::path(path).parent_path();
    for (const auto& p : j["pages"]) {
        AtlasIndex::Page page;
        try {
            std::string file = p.at("file").get<std::string>();
            // Pages must lie under the index's own folder. The test is for the two dots anywhere,
            // so "a..b.png" is refused as well.
            if (file.empty() || file.find("..") != std::string::npos || fs::path(file).is_absolute())
                throw std::runtime_error("bad file");
            page.path = (dir / file).string();
            page.width = p.at("size").at(0).get<int>();
            page.height = p.at("size").at(1).get<int>();
        } catch (const std::exception&) {
            Log::Warn("RENDER", path + ": a page without a proper file and size is left out");
            page.broken = true;
        }
        // A broken page still takes its slot; without it, sprites on page 1 would point at page
        // 2's picture. Its height is still 0, so the check below drops its sprites.
        index.pages.push_back(std::move(page));
    }
    for (const auto& [name, s] : j["sprites"].items()) {
        AtlasIndex::Entry e;
        try {
            e.page = s.at("page").get<int>();
            const auto& r = s.at("rect");
            e.rect = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
        } catch (const std::exception&) {
            Log::Warn("RENDER", path + ": the sprite " + name + " has no proper page and rect");
            continue;
        }
        // The page number is tested first because the later tests index `pages` with it. Touching
        // the edge is allowed: on a page 256 wide, x 200 with width 56 fits and width 57 does not.
        bool inside = e.page >= 0 && size_t(e.page) < index.pages.size() && e.rect.x >= 0 && e.rect.y >= 0 &&
                      e.rect.width > 0 && e.rect.height > 0 &&
                      e.rect.x + e.rect.width <= float(index.pages[size_t(e.page)].width) &&
                      e.rect.y + e.rect.height <= float(index.pages[size_t(e.page)].height);
        if (!inside) {
            Log::Warn("RENDER", path + ": the sprite " + name + " lies outside its page");
            continue;
        }
        index.sprites[name] = e;
    }
    return index;
}

AtlasIndex* IndexAt(const std::string& path) {
    std::error_code ec;
    // With an error code, a failed query gives a fixed minimum time instead of throwing.
    fs::file_time_type written = fs::last_write_time(path, ec);
    auto& all = Indexes();
    auto it = all.find(path);
    // A rebuilt index (tests write their own) is read again.
    if (it == all.end() || it->second.written != written) {
        AtlasIndex index = ReadIndex(path);
        index.written = written;
        // Replacing the index also forgets its page links and broken marks. Sprites handed out
        // earlier keep their old page through their own pointer.
        it = all.insert_or_assign(path, std::move(index)).first;
    }
    return &it->second;
}

}  // namespace

std::optional<AtlasSpot> FindInAtlas(const std::string& spriteName) {
    // "house/tv" looks in art/house/_atlas.json, and so does "house/room/tv": only the first
    // folder counts. The index is then searched by the full name.
    size_t slash = spriteName.find('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    std::string path = Resources::FindFile("art/" + spriteName.substr(0, slash) + "/_atlas", {".json"});
    if (path.empty()) return std::nullopt;
    AtlasIndex* index = IndexAt(path);
    auto it = index->sprites.find(spriteName);
    if (it == index->sprites.end()) return std::nullopt;
    AtlasIndex::Page& page = index->pages[size_t(it->second.page)];
    if (page.broken) return std::nullopt;
    std::shared_ptr<Texture> texture = page.texture.lock();
    if (!texture) {
        texture = Texture::LoadFile(page.path);
        // The rectangles were checked against the size in the index, so a picture of another size
        // would make them cut out the wrong part.
        if (!texture || texture->width() != page.width || texture->height() != page.height) {
            Log::Warn("RENDER", page.path + ": atlas page missing, unreadable or not of the size its index says");
            page.broken = true;
            return std::nullopt;
        }
        page.texture = texture;
    }
    return AtlasSpot{std::move(texture), it->second.rect};
}
