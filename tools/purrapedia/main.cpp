// purrapedia: turns the encyclopedia's article sources into pages.
//   purrapedia page [--fonts DIR] <source.txt> <illustration.svg> <out.svg>
//       lays one article out as a page (SVG, for rsvg-convert)
//   purrapedia print [--fonts DIR] <index.txt> <source dir> <de|en> <out dir>
//       lays every article of the index out on A4 pages of the printed edition:
//       <out dir>/page-NNN.svg, the list of them in pages.txt (for the PDF) and each
//       article's first page in starts.txt ("name<TAB>page", for the catalogue)
//   purrapedia squeeze [--colours N] <in.png> <out.png>
//       rewrites a rasterised page as a palette PNG of at most N (256) colours
//   purrapedia catalog <index.txt> <source dir> <png dir de> <png dir en> <starts de> <starts en> <out.json>
//       writes Purrapedia/articles.json from the index, the titles and the pictures
// Every broken input ends with "file:line: message" on stderr and exit status 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
                 "usage: purrapedia page [--fonts DIR] [--masthead TEXT] <source.txt> <illustration.svg> <out.svg>\n"
                 "       purrapedia print [--fonts DIR] <index.txt> <source dir> <de|en> <out dir>\n"
                 "       purrapedia squeeze [--colours N] <in.png> <out.png>\n"
                 "       purrapedia catalog <index.txt> <source dir> <png dir de> <png dir en> <starts de> <starts en> "
                 "<out.json>\n");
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

// "--fonts DIR" in front of the arguments, or the system's DejaVu folder.
std::unique_ptr<FontFamily> TakeFonts(std::vector<std::string>& args) {
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    if (args.size() >= 2 && args[0] == "--fonts") {
        fonts = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    auto family = FontFamily::LoadDejaVu(fonts);
    if (!family) std::fprintf(stderr, "%s: no DejaVuSans.ttf there (install fonts-dejavu-core)\n", fonts.c_str());
    return family;
}

int Page(std::vector<std::string> args) {
    auto family = TakeFonts(args);
    if (!family) return 1;
    std::string masthead = "Purrapedia";
    if (args.size() >= 2 && args[0] == "--masthead") {
        masthead = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3) return Usage();
    WriteFile(args[2], PageLayout::RenderFile(args[0], args[1], *family, masthead).svg);
    return 0;
}

int Print(std::vector<std::string> args) {
    auto family = TakeFonts(args);
    if (!family) return 1;
    if (args.size() != 4 || (args[2] != "de" && args[2] != "en")) return Usage();
    const std::string& sources = args[1];
    const std::string& lang = args[2];
    const fs::path out = args[3];
    std::vector<IndexEntry> index = ParseIndex(ReadWholeFile(args[0], kMaxSourceBytes), args[0]);
    // Pages of an earlier, longer edition must not end up in this one's list.
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const auto& f : fs::directory_iterator(out, ec))
        if (f.path().extension() == ".svg") fs::remove(f.path(), ec);
    std::string list, starts;
    int page = 1;
    for (const IndexEntry& e : index) {
        std::vector<std::string> pages = PageLayout::PrintFile(sources + "/" + e.name + "." + lang + ".txt",
                                                               sources + "/illustrations/" + e.name + ".svg", *family, page);
        starts += e.name + "\t" + std::to_string(page) + "\n";
        for (const std::string& svg : pages) {
            char name[32];
            std::snprintf(name, sizeof name, "page-%03d.svg", page++);
            WriteFile((out / name).string(), svg);
            list += (out / name).string() + "\n";
        }
    }
    WriteFile((out / "pages.txt").string(), list);
    WriteFile((out / "starts.txt").string(), starts);
    return 0;
}

int Catalog(const std::vector<std::string>& args) {
    if (args.size() != 7) return Usage();
    std::vector<IndexEntry> index = ParseIndex(ReadWholeFile(args[0], kMaxSourceBytes), args[0]);
    WriteFile(args[6], BuildCatalog(index, args[1], args[2], args[3], ReadPrintStarts(args[4]), ReadPrintStarts(args[5])));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string mode = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (mode == "page") return Page(args);
        if (mode == "print") return Print(args);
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
