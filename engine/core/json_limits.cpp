#include "engine/core/json_limits.hpp"

namespace {
// The deepest nesting of [ and { outside strings and comments, stopping as soon
// as it passes `limit`. Malformed text is left for the parser to describe.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return deepest;
            i = end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}
}  // namespace

nlohmann::json ParseJsonLimited(const std::string& text, const std::string& file, int maxDepth) {
    if (NestingDepth(text, maxDepth) > maxDepth)
        throw JsonLimitError(file + ": nesting deeper than " + std::to_string(maxDepth) + " levels");
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
}
