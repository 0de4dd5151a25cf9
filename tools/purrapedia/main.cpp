// purrapedia: turns the encyclopedia's article sources into pages.
//   purrapedia page [--fonts DIR] <source.txt> <illustration.svg> <out.svg>
//       lays one article out as a page (SVG, for rsvg-convert)
//   purrapedia squeeze [--colours N] <in.png> <out.png>
//       rewrites a rasterised page as a palette PNG of at most N (256) colours
//   purrapedia catalog <index.txt> <source dir> <png dir de> <png dir en> <out.json>
//       writes Purrapedia/articles.json from the index, the titles and the pictures
// Every broken input ends with "file:line: message" on stderr and exit status 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/purrapedia/article.hpp"
#include "tools/purrapedia/catalog.hpp"
#include "tools/purrapedia/page_layout.hpp"
#include "tools/purrapedia/png_squeeze.hpp"

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: purrapedia page [--fonts DIR] <source.txt> <illustration.svg> <out.svg>\n"
                 "       purrapedia squeeze [--colours N] <in.png> <out.png>\n"
                 "       purrapedia catalog <index.txt> <source dir> <png dir de> <png dir en> <out.json>\n");
    return 2;
}

// Written beside the target and renamed, so a failed run leaves no half file that
// a later build would take for done.
void WriteFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) throw ArticleError(path, 0, "cannot be written");
    }
    fs::rename(temp, path, ec);
    if (ec) throw ArticleError(path, 0, "cannot be written: " + ec.message());
}

int Page(std::vector<std::string> args) {
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    if (args.size() >= 2 && args[0] == "--fonts") {
        fonts = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3) return Usage();
    auto family = FontFamily::LoadDejaVu(fonts);
    if (!family) {
        std::fprintf(stderr, "%s: no DejaVuSans.ttf there (install fonts-dejavu-core)\n", fonts.c_str());
        return 1;
    }
    WriteFile(args[2], PageLayout::RenderFile(args[0], args[1], *family).svg);
    return 0;
}

int Catalog(const std::vector<std::string>& args) {
    if (args.size() != 5) return Usage();
    std::vector<IndexEntry> index = ParseIndex(ReadWholeFile(args[0], kMaxSourceBytes), args[0]);
    WriteFile(args[4], BuildCatalog(index, args[1], args[2], args[3]));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string mode = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (mode == "page") return Page(args);
        if (mode == "catalog") return Catalog(args);
        if (mode == "squeeze") {
            int colours = 256;
            if (args.size() == 4 && args[0] == "--colours") {
                colours = std::atoi(args[1].c_str());
                args.erase(args.begin(), args.begin() + 2);
            }
            if (args.size() != 2 || colours < 2 || colours > 256) return Usage();
            std::string error;
            if (!PngSqueeze::Squeeze(args[0], args[1], colours, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return Usage();
}
