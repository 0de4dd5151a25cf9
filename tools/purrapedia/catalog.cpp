/*
 * Builds the catalogue text from four inputs: the index sets the order, the article sources give
 * the titles, the PNG headers give the heights and the two starts maps give the pages.
 * BuildCatalog walks the index once and pulls in the other functions' results per article. A
 * failed read or lookup throws, so no partial catalogue is returned.
 */
#include "tools/purrapedia/catalog.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

int ArticleHeight(int pixelHeight, int pixelWidth) {
    double need = double(pixelHeight) * 600.0 / double(std::max(1, pixelWidth)) + 40.0;
    // The same arithmetic as the app: the product in whole numbers, the rest in floating point.
    auto reached = [&](int h) { return double(h * 2000) / 45.0 - 880.0 >= need; };
    // Starts about two below the solved value, then steps to the exact one, so that rounding in
    // the estimate cannot shift the result. A 600 x 1200 picture needs 1240: the start is 45, 47
    // reaches only 1208.9, 48 reaches 1253.3, so 48 is returned.
    int h = std::max(0, int((need + 880.0) * 45.0 / 2000.0) - 2);
    while (!reached(h)) ++h;
    while (h > 0 && reached(h - 1)) --h;
    return h;
}

void ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArticleError(path, 0, "the picture is missing");
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), then width and height
    // at offsets 16 and 20. A shorter file fails on the byte count.
    if (in.gcount() != 24 || !std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR")
        throw ArticleError(path, 0, "not a PNG picture");
    auto be32 = [&](int at) { return int(uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3]); };
    width = be32(16);
    height = be32(20);
    // A size with its top bit set turns negative in be32 and is caught here as well.
    if (width <= 0 || height <= 0 || height > 100000) throw ArticleError(path, 0, "the PNG header gives no usable size");
}

std::map<std::string, int> ReadPrintStarts(const std::string& path) {
    std::map<std::string, int> starts;
    std::istringstream in(ReadWholeFile(path, kMaxSourceBytes));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        // A missing tab gives 0 and atoi gives 0 for text without a number, so both end in the
        // same error below. Blank lines are skipped but still counted.
        int page = tab == std::string::npos ? 0 : std::atoi(line.c_str() + tab + 1);
        if (page < 1) throw ArticleError(path, number, "not \"<name><TAB><page>\": " + line);
        // A name listed twice keeps its last page.
        starts[line.substr(0, tab)] = page;
    }
    return starts;
}

std::string BuildCatalog(const std::vector<IndexEntry>& index, const std::string& sourceDir, const std::string& pngDe,
                         const std::string& pngEn, const std::map<std::string, int>& startsDe,
                         const std::map<std::string, int>& startsEn) {
    // A missing article is reported under its own name and its line in the index.
    auto pageOf = [](const std::map<std::string, int>& starts, const IndexEntry& e, const char* lang) {
        auto it = starts.find(e.name);
        if (it == starts.end())
            throw ArticleError(e.name, e.line, std::string("the article is not in the printed ") + lang + " edition");
        return it->second;
    };
    // The ordered variant keeps the keys in the order they are assigned below.
    nlohmann::ordered_json articles = nlohmann::ordered_json::array();
    for (const IndexEntry& e : index) {
        Article de = ReadArticle(sourceDir + "/" + e.name + ".de.txt");
        Article en = ReadArticle(sourceDir + "/" + e.name + ".en.txt");
        int wDe, wEn, hDe, hEn;
        ReadPngSize(pngDe + "/" + e.name + ".png", wDe, hDe);
        ReadPngSize(pngEn + "/" + e.name + ".png", wEn, hEn);
        nlohmann::ordered_json a;
        a["name"] = e.name;
        a["title"] = de.title;
        a["titleEn"] = en.title;
        a["height"] = ArticleHeight(hDe, wDe);
        a["heightEn"] = ArticleHeight(hEn, wEn);
        a["pdfPage"] = pageOf(startsDe, e, "German");
        a["pdfPageEn"] = pageOf(startsEn, e, "English");
        a["seeAlso"] = e.seeAlso;
        articles.push_back(std::move(a));
    }
    nlohmann::ordered_json doc;
    doc["articles"] = std::move(articles);
    // dump() throws if a string is not valid UTF-8.
    return doc.dump(2) + "\n";
}
