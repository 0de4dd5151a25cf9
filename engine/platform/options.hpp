#pragma once
// The game's command line.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
    std::string device = "phone";  // phone | tall | tablet
    int width = 0, height = 0;     // --size overrides the device preset
    std::string scene;             // empty: the game's first scene
    std::string lang;              // de | en, empty: the system language
    std::string dataDir;
    bool headless = false;
    int frames = -1;               // -1: until quit
    std::string inputScript, recordScript, screenshot, audioOut;
    int randomTouch = 0;           // > 0: that many frames of random input (random_touch.hpp) instead of a script
    bool printState = false;
    bool bench = false;
    bool debugOverlay = false;
    bool verbose = false;          // every log line on the terminal, not only warnings and errors
    std::optional<unsigned long long> seed;
    std::optional<float> dpi;
    std::string model, platform, systemLang;
    std::string exportTexts;
    std::string phase;             // --phase: the story phase to start in (a developer's shortcut)
    bool checkTranslations = false;
    bool help = false;
};

struct OptionsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, char** argv);  // throws OptionsError
// The same from words (without the program's name), for tests and tools.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
