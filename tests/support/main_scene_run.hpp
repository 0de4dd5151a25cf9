#pragma once
// The game itself, headless, on the main scene: a data folder, an optional input
// script and a number of frames; returns the state --print-state would print. Tests
// that play a step and then start again on the same save use it twice.
#include <filesystem>
#include <string>
#include <vector>

std::string RunMainScene(const std::filesystem::path& data, const std::string& script, int frames,
                         const std::vector<std::string>& moreArgs = {});
