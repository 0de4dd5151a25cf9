// basinwater: the sink's water pictures from the drawing of its floor.
//   basinwater <floor png> <out dir>
// writes <out dir>/00.png .. 79.png: the levels 0..47 and the water running out
// (48..79). A floor picture that cannot be read stops the build with its name.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/basinwater/basin_water.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: basinwater <floor png> <out dir>\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* grey = stbi_load(argv[1], &w, &h, &channels, 1);
    if (!grey) {
        std::fprintf(stderr, "basinwater: %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    FloorHeights floor;
    floor.width = w;
    floor.height = h;
    floor.h.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < floor.h.size(); ++i) floor.h[i] = float(grey[i]) / 255.0f;
    stbi_image_free(grey);
    floor = BasinWater::Smoothed(floor);

    std::filesystem::create_directories(argv[2]);
    stbi_write_png_compression_level = 9;
    for (int level = 0; level <= BasinWater::kLastPicture; ++level) {
        char name[8];
        std::snprintf(name, sizeof name, "%02d.png", level);
        std::string path = std::string(argv[2]) + "/" + name;
        auto pixels = BasinWater::Picture(floor, level);
        if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
            std::fprintf(stderr, "basinwater: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
