// The encyclopedia as built: every article of content/purrapedia/index.txt has its
// German and English source, an illustration, a picture per language among the
// assets, a catalogue entry whose heights fit its pictures, and its page in both
// PDF editions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/core/json_limits.hpp"
#include "tools/purrapedia/page_layout.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {
const fs::path kSources = fs::path(PIMZEL_SOURCE_DIR) / "content" / "purrapedia";
const fs::path kAssets = fs::path(PIMZEL_ASSET_DIR);

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Entry {
    std::string name;
    std::vector<std::string> seeAlso;
};

std::vector<Entry> Index() {
    std::vector<Entry> entries;
    std::istringstream in(Slurp(kSources / "index.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Entry e;
        size_t tab = line.find('\t');
        e.name = line.substr(0, tab);
        if (tab != std::string::npos) {
            std::istringstream rest(line.substr(tab + 1));
            std::string name;
            while (std::getline(rest, name, ',')) {
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                if (!name.empty()) e.seeAlso.push_back(name);
            }
        }
        entries.push_back(e);
    }
    return entries;
}

int PageCount(const std::string& pdf) {
    // The page tree's root counts every page.
    std::smatch m;
    static const std::regex root(R"(/Type\s*/Pages\b[^>]*?/Count\s+(\d+))");
    if (!std::regex_search(pdf, m, root)) return -1;
    return std::stoi(m[1]);
}
}  // namespace

TEST(PurrapediaContent, EveryArticleHasBothLanguagesItsPicturesAndItsPdfPage) {
    std::vector<Entry> index = Index();
    ASSERT_FALSE(index.empty()) << kSources / "index.txt";
    nlohmann::json catalog = nlohmann::json::parse(Slurp(kAssets / "Purrapedia" / "articles.json"), nullptr, false);
    ASSERT_TRUE(catalog.is_object() && catalog["articles"].is_array()) << "Purrapedia/articles.json";
    ASSERT_EQ(catalog["articles"].size(), index.size());
    for (size_t i = 0; i < index.size(); ++i) {
        const Entry& e = index[i];
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(fs::is_regular_file(kSources / (e.name + ".de.txt")));
        EXPECT_TRUE(fs::is_regular_file(kSources / (e.name + ".en.txt")));
        EXPECT_TRUE(fs::is_regular_file(kSources / "illustrations" / (e.name + ".svg")));
        const nlohmann::json& a = catalog["articles"][i];
        EXPECT_EQ(a.value("name", ""), e.name);
        EXPECT_FALSE(a.value("title", "").empty());
        EXPECT_FALSE(a.value("titleEn", "").empty());
        // Each article begins a page of its own in both editions, in index order.
        const nlohmann::json* before = i > 0 ? &catalog["articles"][i - 1] : nullptr;
        for (const char* page : {"pdfPage", "pdfPageEn"}) {
            EXPECT_GT(a.value(page, 0), before ? before->value(page, 0) : 0) << page;
            EXPECT_TRUE(before || a.value(page, 0) == 1) << page << ": the first article begins on page 1";
        }
        EXPECT_EQ(a.value("seeAlso", std::vector<std::string>{}), e.seeAlso);
        for (const char* lang : {"de", "en"}) {
            std::string folder = std::string(lang) == "de" ? "Purrapedia" : "Purrapedia_en";
            fs::path png = kAssets / "art" / folder / (e.name + ".png");
            int w = 0, h = 0, n = 0;
            ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &n)) << png;
            EXPECT_EQ(w, int(PageLayout::kPictureWidth)) << png;
            // The see-also block stands below the whole picture, but no more than
            // one step of the height field (44.4 units) plus the 40-unit gap.
            int height = a.value(std::string(lang) == "de" ? "height" : "heightEn", 0);
            double block = double(height * 2000) / 45 - 880;
            double picture = h * 600.0 / w;
            EXPECT_GE(block, picture + 40) << png;
            EXPECT_LT(block, picture + 40 + 2000.0 / 45) << png;
        }
    }
    // The last article begins on one of the edition's pages, and every page is an A4 sheet.
    for (const char* lang : {"de", "en"}) {
        std::string pdf = std::string("purrapedia_") + lang + ".pdf";
        std::string bytes = Slurp(kAssets / pdf);
        ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u) << pdf;
        const int last = catalog["articles"].back().value(std::string(lang) == "de" ? "pdfPage" : "pdfPageEn", 0);
        EXPECT_GE(PageCount(bytes), last) << pdf;
        EXPECT_LE(PageCount(bytes), last + 3) << pdf;
        static const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])");
        int boxes = 0;
        for (std::sregex_iterator m(bytes.begin(), bytes.end(), box), end; m != end; ++m, ++boxes) {
            EXPECT_NEAR(std::stod((*m)[1]), 595.28, 1) << pdf;
            EXPECT_NEAR(std::stod((*m)[2]), 841.89, 1) << pdf;
        }
        EXPECT_GT(boxes, 0) << pdf;
    }
}

// The index links in the phone carry each article's layout height, page, see-also
// links and title: they must say what the build made of the sources, or the see-also
// block would stand inside the picture or the PDF open at the wrong page.
TEST(PurrapediaContent, TheIndexLinksCarryWhatTheBuildMeasured) {
    const nlohmann::json built = nlohmann::json::parse(Slurp(kAssets / "Purrapedia" / "articles.json"));
    const fs::path scene = fs::path(PIMZEL_SOURCE_DIR) / "content" / "scenes" / "main" / "purrapedia.json";
    const nlohmann::json app = ParseJsonLimited(Slurp(scene), scene.string());
    const std::string home = "/UI/phone/Purrapedia/pedia/scroll/content/home/";
    std::map<std::string, const nlohmann::json*> links;
    // The index links are the children of "home" (the see-also slots copy theirs at run time).
    std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& o, bool underHome) {
        if (underHome && o.contains("components"))
            for (const auto& c : o["components"])
                if (c.value("type", "") == "PurrapediaDetail") links[o.value("name", "")] = &o;
        if (o.contains("children"))
            for (const auto& child : o["children"]) walk(child, o.value("name", "") == "home");
    };
    walk(app, false);
    ASSERT_EQ(links.size(), built["articles"].size());
    for (const auto& a : built["articles"]) {
        const std::string name = a["name"];
        ASSERT_TRUE(links.count(name)) << name << " has no index link in " << scene;
        for (const auto& c : (*links[name])["components"]) {
            const std::string type = c.value("type", "");
            if (type == "PurrapediaDetail") {
                EXPECT_EQ(c["height"], a["height"]) << name;
                EXPECT_EQ(c["heightEn"], a["heightEn"]) << name;
                EXPECT_EQ(c["pdfPage"], a["pdfPage"]) << name;
                EXPECT_EQ(c["pdfPageEn"], a["pdfPageEn"]) << name;
                std::vector<std::string> seeAlso;
                for (const auto& s : a["seeAlso"]) seeAlso.push_back(home + s.get<std::string>());
                EXPECT_EQ(c["seeAlso"].get<std::vector<std::string>>(), seeAlso) << name;
            } else if (type == "TextView") {
                EXPECT_EQ(c["text"], a["title"]) << name;
            }
        }
    }
}
