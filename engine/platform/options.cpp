#include "engine/platform/options.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/platform/input/random_touch.hpp"

namespace {
int ToInt(const std::string& flag, const std::string& v) {
    try {
        size_t used = 0;
        long long n = std::stoll(v, &used);
        if (used != v.size() || n < 0 || n > 1000000000LL) throw std::invalid_argument(v);
        return int(n);
    } catch (const std::exception&) {
        throw OptionsError(flag + " expects a whole number, not '" + v + "'");
    }
}
}  // namespace

const char* UsageText() {
    return "usage: pimzel [options]\n"
           "  --device phone|tall|tablet   window size and device class (default phone)\n"
           "  --size WxH                   window size in pixels\n"
           "  --scene FILE                 start in this scene file\n"
           "  --lang de|en                 override the system language\n"
           "  --data DIR                   the persistent data folder\n"
           "  --headless                   no window, no audio device\n"
           "  --frames N                   stop after N frames\n"
           "  --input FILE                 replay an input script\n"
           "  --record FILE                record the played input as a script\n"
           "  --random-touch N             N frames of random taps, drags and back presses\n"
           "                               (from --seed), then back presses until the room is free\n"
           "  --screenshot FILE            write the last frame as PNG\n"
           "  --audio-out FILE             write the mixed sound as WAV\n"
           "  --print-state                print the shared state as JSON at exit\n"
           "  --seed N                     the random seed\n"
           "  --bench                      run the wall benchmark\n"
           "  --debug-overlay              show the debug overlay\n"
           "  --verbose                    every log line on the terminal (not only warnings)\n"
           "  --dpi N --model NAME --platform NAME --system-lang CODE   device facts\n"
           "  --export-texts FILE          write every text for translators\n"
           "  --check-translations         list texts without translation\n"
           "  --phase NAME                 start the story in this phase\n";
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw OptionsError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--device") {
            o.device = value();
            if (o.device != "phone" && o.device != "tall" && o.device != "tablet")
                throw OptionsError("--device expects phone, tall or tablet, not '" + o.device + "'");
        } else if (a == "--size") {
            std::string v = value();
            size_t x = v.find('x');
            if (x == std::string::npos) throw OptionsError("--size expects WxH, like 1280x720");
            o.width = ToInt(a, v.substr(0, x));
            o.height = ToInt(a, v.substr(x + 1));
            if (o.width < 16 || o.height < 16) throw OptionsError("--size is too small");
        } else if (a == "--scene") o.scene = value();
        else if (a == "--lang") {
            o.lang = value();
            if (o.lang != "de" && o.lang != "en") throw OptionsError("--lang expects de or en");
        } else if (a == "--data") o.dataDir = value();
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") o.frames = ToInt(a, value());
        else if (a == "--input") o.inputScript = value();
        else if (a == "--record") o.recordScript = value();
        else if (a == "--random-touch") {
            o.randomTouch = ToInt(a, value());
            if (o.randomTouch < 1) throw OptionsError("--random-touch expects at least 1 frame");
        }
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--audio-out") o.audioOut = value();
        else if (a == "--print-state") o.printState = true;
        else if (a == "--seed") o.seed = (unsigned long long)ToInt(a, value());
        else if (a == "--bench") o.bench = true;
        else if (a == "--debug-overlay") o.debugOverlay = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--dpi") o.dpi = float(ToInt(a, value()));
        else if (a == "--model") o.model = value();
        else if (a == "--platform") o.platform = value();
        else if (a == "--system-lang") o.systemLang = value();
        else if (a == "--export-texts") o.exportTexts = value();
        else if (a == "--check-translations") o.checkTranslations = true;
        else if (a == "--phase") {
            o.phase = value();
            if (o.phase.empty()) throw OptionsError("--phase expects the name of a story phase");
        }
        else throw OptionsError("unknown option '" + a + "' (see --help)");
    }
    if (o.randomTouch > 0) {
        if (!o.inputScript.empty()) throw OptionsError("--random-touch and --input both give the input: choose one");
        if (o.frames < 0) o.frames = RandomTouch::TotalFrames(o.randomTouch);
    }
    if (o.width == 0) {
        if (o.device == "tall") { o.width = 1560; o.height = 720; }
        else if (o.device == "tablet") { o.width = 1024; o.height = 768; }
        else { o.width = 1280; o.height = 720; }
    }
    return o;
}

Options ParseOptions(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"pimzel"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    return ParseOptions(int(argv.size()), argv.data());
}
