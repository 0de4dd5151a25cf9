#pragma once
// JSON from files is read through here: the parser recurses once per nesting
// level, so a hostile file of a few thousand '[' would exhaust the stack.
// The depth is checked first with a flat scan, then the text is parsed.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

struct JsonLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses `text` (comments allowed). Throws JsonLimitError "<file>: nesting deeper
// than 64 levels" when arrays and objects nest deeper than maxDepth, and the
// parser's nlohmann::json::exception when the text is not JSON.
nlohmann::json ParseJsonLimited(const std::string& text, const std::string& file, int maxDepth = 64);
