#pragma once
// Reading JSON that comes from outside (save files, scenes, clips, tables) with a
// bound on how deeply it nests. A hostile or damaged file nested thousands of
// levels deep would otherwise exhaust the stack while it is parsed or freed;
// here it is a clear error naming the file, before any of it is parsed.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// "<file>: nesting deeper than <maxDepth> levels".
struct JsonLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects in `text` (0 for a plain value),
// counting brackets outside strings and comments. Stops counting, and returns
// maxDepth + 1, as soon as the text goes deeper than maxDepth.
int JsonNestingDepth(const std::string& text, int maxDepth);

// Parses `text` (comments allowed). Throws JsonLimitError when it nests deeper
// than maxDepth, and nlohmann::json::parse_error when it is not JSON.
nlohmann::json ParseJsonLimited(const std::string& text, const std::string& file, int maxDepth = 64);
