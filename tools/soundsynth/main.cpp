// soundsynth: renders a sound recipe (content/sounds/*.json) to a 16-bit WAV at
// 44.1 kHz. The content build runs it for every recipe; see content/sounds/README.md.
//   soundsynth RECIPE.json OUT.wav [--depfile OUT.d]
//   soundsynth --words RECIPE.json   (the sung words and their start seconds, for the karaoke)
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/wav_file.hpp"
#include "recipe.hpp"
#include "render.hpp"
#include "voice.hpp"

namespace {
// A make-style dependency file, so that editing a "base" recipe rebuilds the sounds built on it.
bool WriteDepfile(const std::string& path, const std::string& target, const std::vector<std::string>& inputs) {
    std::ofstream out(path);
    auto escaped = [](const std::string& s) {
        std::string e;
        for (char c : s) {
            if (c == ' ' || c == '#') e += '\\';
            if (c == '$') e += '$';
            e += c;
        }
        return e;
    };
    out << escaped(target) << ":";
    for (const auto& i : inputs) out << " " << escaped(i);
    out << "\n";
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string depfile;
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--depfile" && i + 1 < args.size()) {
            depfile = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            break;
        }
    if (args.size() == 2 && args[0] == "--words") {
        try {
            for (const SungWord& w : SungWords(LoadRecipe(args[1]))) std::printf("%.3f\t%s\n", w.seconds, w.text.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundsynth: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: soundsynth RECIPE.json OUT.wav [--depfile OUT.d] | --words RECIPE.json\n");
        return 2;
    }
    try {
        std::vector<std::string> read;
        Recipe recipe = LoadRecipe(args[0], &read);
        Pcm pcm = Render(recipe);
        if (!WriteWav16(args[1], pcm)) throw std::runtime_error(args[1] + ": cannot write");
        if (!depfile.empty() && !WriteDepfile(depfile, args[1], read)) throw std::runtime_error(depfile + ": cannot write");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s\n", e.what());
        return 1;
    }
    return 0;
}
