#pragma once
// The main scene drawn offscreen as a player sees it: the game runs headless in a
// window of its own on the data folder `dir` (a save put there first is what it
// starts from), replays an input script's text for `frames` frames and hands back
// the last frame as drawn. moreArgs are further command-line options (--device, --lang).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"

std::optional<Image> DrawMainScene(const std::filesystem::path& dir, const std::string& script, int frames,
                                   const std::vector<std::string>& moreArgs = {});
