#pragma once
// The game on its main scene, headless, played through an input script, as a player would
// see it: only the last frame is drawn (drawing every frame is what makes a long run slow,
// and what the game does never depends on it) and comes back as a picture. Tests of what
// must show on screen read its regions. (DrawnRun, in drawn_run.hpp, draws every frame of a
// run the test steps itself, reaching into the world between steps.)
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"

struct PictureRun {
    std::string device = "phone";        // phone, tall or tablet
    std::string save;                    // the save file: a fixture under tests/, or empty for a new game
    std::string saveJson;                // or the save file's text itself
    std::string script;                  // input script text
    int frames = 60;                     // the picture is of this frame
    std::vector<std::string> args;       // further options (--phase, --lang, ...)
    std::vector<std::string> dataFiles;  // more files for the data folder: name, then its text
};

std::optional<Image> DrawMainScene(const PictureRun& run);

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..255
};
// The mean colour of a region given as fractions of the screen, origin lower left (like
// input scripts): x0..x1, y0..y1.
Rgb MeanColour(const Image& img, float x0, float y0, float x1, float y1);
// How far apart two colours are (the largest difference of a channel).
float ColourDistance(Rgb a, Rgb b);
// The share of a region's pixels within `tolerance` of a colour.
float ShareNear(const Image& img, float x0, float y0, float x1, float y1, Rgb colour, float tolerance);
