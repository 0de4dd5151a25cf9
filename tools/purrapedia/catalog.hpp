#pragma once
// The catalogue the phone's encyclopedia reads (Purrapedia/articles.json): per
// article its titles, the heights its see-also block is placed by, its see-also
// names and its page in the PDF editions, in index order.
#include <map>
#include <string>
#include <vector>

#include "tools/purrapedia/article.hpp"

// The app shows a picture 600 layout units wide; its `height` field h places the
// see-also block at (h·2000)/45 − 880 units. The smallest h that leaves 40 units
// below a picture of this many pixels (shown 600 units wide whatever its pixel width).
int ArticleHeight(int pixelHeight, int pixelWidth);

// Width and height of a PNG file from its header; throws an ArticleError naming the
// file when it is missing or no PNG.
void ReadPngSize(const std::string& path, int& width, int& height);

// Each article's first page in a printed edition, as `purrapedia print` writes them
// (starts.txt: "name<TAB>page" a line); throws an ArticleError naming the file and
// line when one cannot be read.
std::map<std::string, int> ReadPrintStarts(const std::string& path);

// Writes the catalogue. Sources are <sourceDir>/<name>.de.txt and .en.txt, pictures
// <pngDe>/<name>.png and <pngEn>/<name>.png; the pages come from the two editions'
// starts (an article missing there is an error).
std::string BuildCatalog(const std::vector<IndexEntry>& index, const std::string& sourceDir, const std::string& pngDe,
                         const std::string& pngEn, const std::map<std::string, int>& startsDe,
                         const std::map<std::string, int>& startsEn);
