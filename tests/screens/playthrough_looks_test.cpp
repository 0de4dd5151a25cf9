// What the player of a playthrough sees at a few of its moments. A playthrough says it
// in lines of its own:
//   # look at 420: 0.03 0.04 < 60 60 60     (the pixel at x, y below these in each channel)
//   # look at 420: 0.50 0.30 > 150 90 40    (above these in each channel)
//   # look at 420: 0.06 0.09 ~ 255 250 240 30   (within 30 of this colour in each channel)
// x and y are fractions of the screen with the origin lower left, as in input scripts; a
// comment may follow after "#". Each playthrough with such lines is replayed here as its
// mouse variant (tests/input/replay.cmake), drawn only in the frames looked at, so a long
// run stays quick; CTest replays the same script for its expectations of the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"
#include "tests/support/frames_on_demand.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
struct Look {
    int frame = 0;
    float x = 0, y = 0;
    char op = '~';
    int rgb[3] = {0, 0, 0};
    int tolerance = 0;
    std::string line;
};

struct Playthrough {
    std::string name;
    fs::path script;
    std::vector<std::string> args;
    fs::path save;
    std::vector<Look> looks;
};

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

Playthrough Read(const fs::path& script) {
    Playthrough p;
    p.name = script.stem().string();
    p.script = script;
    const fs::path source = fs::path(PIMZEL_TEST_DIR).parent_path();
    static const std::regex look(R"(^# look at ([0-9]+): *([0-9.]+) +([0-9.]+) +([<>~]) +([0-9]+) +([0-9]+) +([0-9]+)(?: +([0-9]+))?)");
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.rfind("# args:", 0) == 0) {
            for (const std::string& w : Words(line.substr(7))) p.args.push_back(w);
        } else if (line.rfind("# scene:", 0) == 0) {
            p.args.push_back("--scene");
            p.args.push_back((source / Words(line.substr(8)).at(0)).string());
        } else if (line.rfind("# save:", 0) == 0) {
            p.save = source / Words(line.substr(7)).at(0);
        } else if (std::regex_search(line, m, look)) {
            Look l;
            l.frame = std::stoi(m[1]);
            l.x = std::stof(m[2]);
            l.y = std::stof(m[3]);
            l.op = m[4].str()[0];
            for (int c = 0; c < 3; ++c) l.rgb[c] = std::stoi(m[5 + c]);
            l.tolerance = m[8].matched ? std::stoi(m[8]) : 0;
            l.line = line;
            p.looks.push_back(l);
        }
    }
    return p;
}

std::vector<Playthrough> WithLooks() {
    std::vector<Playthrough> found;
    for (const auto& e : fs::directory_iterator(fs::path(PIMZEL_TEST_DIR) / "playthrough"))
        if (e.path().extension() == ".txt") {
            Playthrough p = Read(e.path());
            if (!p.looks.empty()) found.push_back(p);
        }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return found;
}

// Whether the drawn pixel passes the look; `seen` gets what was there.
bool Passes(const Image& img, const Look& l, std::string* seen) {
    const int px = std::clamp(int(l.x * float(img.width)), 0, img.width - 1);
    const int py = std::clamp(int((1 - l.y) * float(img.height)), 0, img.height - 1);
    const uint8_t* c = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
    *seen = std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
    for (int i = 0; i < 3; ++i) {
        const int v = c[i];
        const bool ok = l.op == '<' ? v < l.rgb[i] : l.op == '>' ? v > l.rgb[i] : std::abs(v - l.rgb[i]) <= l.tolerance;
        if (!ok) return false;
    }
    return true;
}

class PlaythroughLooks : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PlaythroughLooks, ThePlayerSeesWhatItSays) {
    const Playthrough& p = GetParam();
    TempFolder temp("looks-" + p.name);
    if (!p.save.empty()) fs::copy_file(p.save, temp / "saveFile.json");
    std::map<int, std::vector<const Look*>> byFrame;
    for (const Look& l : p.looks) byFrame[l.frame].push_back(&l);
    const int last = byFrame.rbegin()->first;
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(last), "--data", temp.string(),
                                     "--input", p.script.string(), "--seed", "1"};
    args.insert(args.end(), p.args.begin(), p.args.end());
    FramesOnDemand run(args);
    ASSERT_TRUE(run.ok()) << run.error();
    for (int frame = 1; frame <= last; ++frame) {
        auto at = byFrame.find(frame);
        if (at == byFrame.end()) {
            run.Step();
            continue;
        }
        std::optional<Image> img = run.Shot((temp / ("look_" + std::to_string(frame) + ".png")).string());
        ASSERT_TRUE(img) << "no picture of frame " << frame;
        for (const Look* l : at->second) {
            std::string seen;
            EXPECT_TRUE(Passes(*img, *l, &seen)) << p.name << ": \"" << l->line << "\" sees " << seen;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Playthroughs, PlaythroughLooks, ::testing::ValuesIn(WithLooks()),
                         [](const auto& info) { return info.param.name; });
}  // namespace
