// One person, one name: the scientist who built the house is called the same in
// Mirel's chat, the hints, the scenes and the encyclopedia, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(PIMZEL_SOURCE_DIR) / "content";

// The word right before every "Tarvok" in `text` ("" when it starts a line).
void TitlesBefore(const std::string& text, const std::string& where, std::set<std::string>& titles) {
    for (size_t at = text.find("Tarvok"); at != std::string::npos; at = text.find("Tarvok", at + 1)) {
        size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        size_t begin = end;
        while (begin > 0 && text[begin - 1] != ' ' && text[begin - 1] != '\n' && text[begin - 1] != '[' &&
               text[begin - 1] != ';' && text[begin - 1] != '"' && text[begin - 1] != '#')
            --begin;
        std::string title = text.substr(begin, end - begin);
        if (titles.insert(title).second) std::cout << "\"" << title << " Tarvok\" in " << where << "\n";
    }
}
}  // namespace

TEST(Names, TheScientistHasOneTitleEverywhere) {
    std::set<std::string> titles;
    for (const auto& e : fs::recursive_directory_iterator(kContent)) {
        std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".txt" && ext != ".json")) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        TitlesBefore(text.str(), e.path().lexically_relative(kContent).string(), titles);
    }
    EXPECT_EQ(titles, (std::set<std::string>{"Dr."})) << "the chat and the encyclopedia call him differently";
}
