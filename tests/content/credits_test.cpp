// The title's credits name each library with the licence its Debian package states:
// the "Files: *" paragraph of /usr/share/doc/<package>/copyright, the package the
// game is built with (tools/setup). A machine without those files skips the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(PIMZEL_SOURCE_DIR) / "content";
const std::string kSeparator = "  \xC2\xB7  ";  // "  ·  "

// Which Debian package each credited library comes from.
const std::map<std::string, std::string> kPackageOf = {
    {"SDL2", "libsdl2-dev"},         {"Box2D", "libbox2d-dev"},
    {"Bullet", "libbullet-dev"},     {"stb", "libstb-dev"},
    {"nlohmann/json", "nlohmann-json3-dev"}, {"DejaVu fonts", "fonts-dejavu-core"},
};

// Debian's licence short names as a player reads them.
const std::map<std::string, std::string> kShownAs = {
    {"Expat", "MIT"},
    {"Zlib", "zlib"},
    {"zlib/libpng and zlib-libpng-like-permissive", "zlib"},
    {"public-domain or Expat", "MIT / public domain"},
    {"bitstream-vera", "Bitstream Vera"},
};

// The licence of the paragraph "Files: *", or "" without one.
std::string MainLicence(const fs::path& copyright) {
    std::ifstream in(copyright);
    std::string line;
    bool inMain = false;
    while (std::getline(in, line)) {
        if (line.rfind("Files:", 0) == 0) inMain = line == "Files: *";
        else if (inMain && line.rfind("License:", 0) == 0) return line.substr(line.find_first_not_of(' ', 8));
    }
    return "";
}

// Every text of the scene of the form "library  ·  licence", wherever it stands.
void CollectCredits(const nlohmann::json& node, std::map<std::string, std::string>& out) {
    if (node.is_object() && node.value("type", "") == "TextView") {
        std::string text = node.value("text", "");
        size_t at = text.find(kSeparator);
        if (at != std::string::npos) out[text.substr(0, at)] = text.substr(at + kSeparator.size());
    }
    if (node.is_structured())
        for (const auto& child : node) CollectCredits(child, out);
}
}  // namespace

TEST(Credits, EveryLibraryCarriesTheLicenceItsDebianPackageStates) {
    std::ifstream in(kContent / "scenes" / "title.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::map<std::string, std::string> credits;
    CollectCredits(scene, credits);
    ASSERT_EQ(credits.size(), kPackageOf.size()) << "a credit line without its package, or a library not credited";

    for (const auto& [library, shown] : credits) {
        ASSERT_TRUE(kPackageOf.count(library)) << library << " is credited but its package is not known here";
        fs::path copyright = fs::path("/usr/share/doc") / kPackageOf.at(library) / "copyright";
        if (!fs::exists(copyright)) GTEST_SKIP() << copyright << " is missing: not the Debian machine the game is built on";
        std::string licence = MainLicence(copyright);
        ASSERT_TRUE(kShownAs.count(licence)) << library << ": the package says \"" << licence << "\"; add how it is shown";
        EXPECT_EQ(shown, kShownAs.at(licence)) << library << " (" << copyright << ")";
    }
}
