/*
 * Measures how deeply JSON text nests with a flat, non-recursive scan, and parses the text only
 * once the scan has passed it. The scan skips strings and both comment styles, which the parse
 * accepts too, so brackets inside them don't count.
 */
#include "engine/core/json_limits.hpp"

int JsonNestingDepth(const std::string& text, int maxDepth) {
    int depth = 0, deepest = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"') {
            // Skip the string; a backslash always takes the next byte with it.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // An unclosed comment ends the scan; otherwise i lands on the closing slash and the
            // loop's ++i steps past it.
            i = end == std::string::npos ? n : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With maxDepth 2, the text "[[[" returns 3 here and the rest stays unread.
            if (deepest > maxDepth) return maxDepth + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket at depth 0 is ignored, so depth can't go negative; rejecting such
            // text is left to the parser.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json ParseJsonLimited(const std::string& text, const std::string& file, int maxDepth) {
    if (JsonNestingDepth(text, maxDepth) > maxDepth)
        throw JsonLimitError(file + ": nesting deeper than " + std::to_string(maxDepth) + " levels");
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}
