/*
 * Packs sprite pictures into shared pages and describes the result as JSON. A page plan has to be
 * applied before packing, since it sets the group numbers that packing goes by. Packing first
 * finds a spot for each picture, then makes the pages just large enough, and last copies the
 * pixels and fills in the placements. Inputs, spots and placements share one index throughout.
 */
#include "tools/atlaspack/atlas_pack.hpp"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Copies `src` into `page` at (x, y) (top-left origin), with its edge pixels
// repeated `extrude` pixels outwards on every side.
void Blit(AtlasImage& page, int x, int y, const AtlasImage& src, int extrude) {
    // Runs in the picture's own coordinates, and the clamp turns a position outside it into the
    // nearest edge pixel: 3 wide with extrude 2 reads columns 0 0 0 1 2 2 2. The picture must not
    // be empty, or the clamp's range would be upside down.
    for (int py = -extrude; py < src.height + extrude; ++py) {
        int sy = std::clamp(py, 0, src.height - 1);
        int ty = y + py;
        if (ty < 0 || ty >= page.height) continue;
        for (int px = -extrude; px < src.width + extrude; ++px) {
            int sx = std::clamp(px, 0, src.width - 1);
            int tx = x + px;
            if (tx < 0 || tx >= page.width) continue;
            std::memcpy(&page.rgba[(size_t(ty) * size_t(page.width) + size_t(tx)) * 4],
                        &src.rgba[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4], 4);
        }
    }
}

AtlasImage BlankPage(int w, int h) {
    AtlasImage p;
    p.width = w;
    p.height = h;
    // Zero alpha, so the gaps between sprites stay transparent.
    p.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    return p;
}

}  // namespace

AtlasResult PackAtlas(const std::vector<AtlasInput>& inputs, const AtlasOptions& o) {
    AtlasResult result;
    // An empty picture keeps its name and a width of 0 here, by which the index leaves it out.
    result.placements.resize(inputs.size());
    const int e = std::max(o.extrude, 0);
    std::vector<int> groups;
    for (const AtlasInput& in : inputs) groups.push_back(in.group);
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    // The listed groups first; the sprites no plan names (group 0) after them.
    std::stable_partition(groups.begin(), groups.end(), [](int g) { return g != 0; });
    // Top-left origin while packing; flipped to lower-left origin at the end.
    struct Spot { int page, x, y; };
    // Page -1 means not placed; the copying loop skips such inputs.
    std::vector<Spot> spots(inputs.size(), {-1, 0, 0});
    std::vector<std::pair<int, int>> pageUsed;  // the extent each page's sprites reach
    for (int group : groups) {
        std::vector<size_t> waiting;
        for (size_t i = 0; i < inputs.size(); ++i) {
            const AtlasImage& img = inputs[i].image;
            result.placements[i].name = inputs[i].name;
            if (inputs[i].group != group || img.width <= 0 || img.height <= 0) continue;
            waiting.push_back(i);
        }
        while (!waiting.empty()) {
            std::vector<stbrp_rect> rects;
            std::vector<size_t> alone;
            for (size_t i : waiting) {
                int w = inputs[i].image.width + 2 * e, h = inputs[i].image.height + 2 * e;
                // The border counts too: with pages of 2048 and extrude 2, a picture 2044 wide
                // still fits and one of 2045 gets its own page.
                if (w > o.pageSize || h > o.pageSize) alone.push_back(i);
                else rects.push_back({int(i), w, h, 0, 0, 0});
            }
            // Too large to share a page: one page each, as big as the sprite.
            for (size_t i : alone) {
                spots[i] = {int(pageUsed.size()), e, e};
                pageUsed.push_back({inputs[i].image.width + 2 * e, inputs[i].image.height + 2 * e});
            }
            // Refilled below with what found no room. Each rect fits an empty page by itself, so
            // every round places at least one and the loop ends.
            waiting.clear();
            if (rects.empty()) break;
            // One node per pixel of page width, so that stb_rect_pack doesn't run out of nodes.
            std::vector<stbrp_node> nodes(size_t(o.pageSize));
            stbrp_context ctx;
            stbrp_init_target(&ctx, o.pageSize, o.pageSize, nodes.data(), int(nodes.size()));
            stbrp_pack_rects(&ctx, rects.data(), int(rects.size()));
            int page = int(pageUsed.size());
            std::pair<int, int> used{0, 0};
            for (const stbrp_rect& r : rects) {
                if (!r.was_packed) {
                    waiting.push_back(size_t(r.id));
                    continue;
                }
                // The packed rect includes the border; the spot is the picture's own corner inside
                // it.
                spots[size_t(r.id)] = {page, r.x + e, r.y + e};
                used.first = std::max(used.first, r.x + r.w);
                used.second = std::max(used.second, r.y + r.h);
            }
            pageUsed.push_back(used);
            std::sort(waiting.begin(), waiting.end());
        }
    }
    for (auto [w, h] : pageUsed) result.pages.push_back(BlankPage(w, h));
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (spots[i].page < 0) continue;
        const AtlasImage& img = inputs[i].image;
        AtlasImage& page = result.pages[size_t(spots[i].page)];
        Blit(page, spots[i].x, spots[i].y, img, e);
        AtlasPlacement& p = result.placements[i];
        p.page = spots[i].page;
        p.x = spots[i].x;
        // Flips to the lower-left origin, which needs the final page height: on a page 100 high, a
        // picture 30 high at 2 from the top gets y 100 - (2 + 30) = 68.
        p.y = page.height - (spots[i].y + img.height);
        p.width = img.width;
        p.height = img.height;
    }
    return result;
}

void ApplyPagePlan(const std::string& planJson, std::vector<AtlasInput>& inputs) {
    const nlohmann::json plan = nlohmann::json::parse(planJson);
    if (!plan.is_object() || !plan.contains("groups") || !plan["groups"].is_array())
        throw std::runtime_error("a page plan is { \"groups\": [[sprite names], ...] }");
    std::map<std::string, int> groupOf;
    int group = 0;
    for (const auto& list : plan["groups"]) {
        // Counted before the list is looked at, so an empty list still uses up a number and the
        // first list is group 1.
        ++group;
        if (!list.is_array()) throw std::runtime_error("group " + std::to_string(group) + " is not a list of names");
        for (const auto& name : list) {
            if (!name.is_string()) throw std::runtime_error("group " + std::to_string(group) + " holds a non-name");
            groupOf.emplace(name.get<std::string>(), group);  // a name listed twice stays in its first group
        }
    }
    // Reached only when the whole plan has been read, so a bad plan leaves the inputs unchanged.
    // Each input's earlier group is overwritten.
    for (AtlasInput& in : inputs) {
        auto it = groupOf.find(in.name);
        in.group = it == groupOf.end() ? 0 : it->second;
    }
}

std::string AtlasIndexJson(const AtlasResult& r, const std::vector<std::string>& pageFiles) {
    nlohmann::json j;
    j["pages"] = nlohmann::json::array();
    for (size_t i = 0; i < r.pages.size(); ++i)
        j["pages"].push_back({{"file", i < pageFiles.size() ? pageFiles[i] : ""},
                              {"size", {r.pages[i].width, r.pages[i].height}}});
    j["sprites"] = nlohmann::json::object();
    for (const AtlasPlacement& p : r.placements) {
        if (p.width <= 0) continue;
        // Keyed by name, so of two sprites with the same name the later one stays.
        j["sprites"][p.name] = {{"page", p.page}, {"rect", {p.x, p.y, p.width, p.height}}};
    }
    return j.dump(1) + "\n";
}
