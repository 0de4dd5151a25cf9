// atlaspack: packs the rasterised pictures of one art folder into atlas pages.
//   atlaspack [--page-size N] [--extrude N] [--plan FILE] <png dir> <out dir> <group> <name>...
// reads <png dir>/<name>.png for every name ("house/tv"), packs the sprites of each
// group of the page plan FILE (atlas_pack.hpp, ApplyPagePlan) on pages of their own,
// and writes
// <out dir>/<group>/_atlas_<i>.png and the index <out dir>/<group>/_atlas.json, which
// the sprite loader reads (engine/render/sprites/sprite_atlas.hpp).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/atlaspack/atlas_pack.hpp"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: atlaspack [--page-size N] [--extrude N] [--plan FILE] <png dir> <out dir> <group> <name>...\n");
    return 2;
}

bool ReadPng(const std::string& path, AtlasImage& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
    // file's own count and is not used. The pixels are copied into the image, so the library's
    // buffer can be freed straight away.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    AtlasOptions options;
    std::vector<std::string> args;
    std::string planPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--plan" && i + 1 < argc) {
            planPath = argv[++i];
        } else if ((a == "--page-size" || a == "--extrude") && i + 1 < argc) {
            int v = std::atoi(argv[++i]);
            if (a == "--page-size") options.pageSize = v;
            else options.extrude = v;
        } else {
            args.push_back(a);
        }
    }
    if (args.size() < 3 || options.pageSize < 16 || options.extrude < 0) return Usage();
    const fs::path pngDir = args[0], outDir = fs::path(args[1]) / args[2];
    std::vector<AtlasInput> inputs;
    for (size_t i = 3; i < args.size(); ++i) {
        AtlasInput in;
        in.name = args[i];
        std::string path = (pngDir / (in.name + ".png")).string();
        if (!ReadPng(path, in.image)) {
            std::fprintf(stderr, "atlaspack: cannot read %s: %s\n", path.c_str(), stbi_failure_reason());
            return 1;
        }
        inputs.push_back(std::move(in));
    }
    if (!planPath.empty()) {
        std::ifstream in(planPath, std::ios::binary);
        std::string plan((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            ApplyPagePlan(plan, inputs);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "atlaspack: %s: %s\n", planPath.c_str(), e.what());
            return 1;
        }
    }
    AtlasResult result = PackAtlas(inputs, options);

    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::vector<std::string> files;
    for (size_t p = 0; p < result.pages.size(); ++p) {
        files.push_back("_atlas_" + std::to_string(p) + ".png");
        const AtlasImage& page = result.pages[p];
        std::string path = (outDir / files.back()).string();
        if (!stbi_write_png(path.c_str(), page.width, page.height, 4, page.rgba.data(), page.width * 4)) {
            std::fprintf(stderr, "atlaspack: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // Pages left over from a build that needed more of them would only take space.
    for (size_t p = result.pages.size();; ++p) {
        fs::path stale = outDir / ("_atlas_" + std::to_string(p) + ".png");
        if (!fs::remove(stale, ec)) break;
    }
    std::string indexPath = (outDir / "_atlas.json").string();
    std::ofstream index(indexPath, std::ios::binary);
    index << AtlasIndexJson(result, files);
    if (!index) {
        std::fprintf(stderr, "atlaspack: cannot write %s\n", indexPath.c_str());
        return 1;
    }
    return 0;
}
