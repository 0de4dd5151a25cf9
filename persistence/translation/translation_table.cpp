/*
 * Splits the text at each semicolon in one pass; the running cell number modulo four decides where
 * a cell goes. Both columns get their entry when a row begins, so de and en keep equal lengths.
 */
#include "persistence/translation/translation_table.hpp"

namespace {
std::string_view Unquoted(std::string_view cell) {
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') return cell.substr(1, cell.size() - 2);
    return cell;
}
}  // namespace

std::string WithoutLineBreaks(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != '\r' && c != '\n') r += c;
    return r;
}

TranslationTable ParseTranslationTable(std::string_view text) {
    TranslationTable t;
    size_t cell = 0, start = 0;
    const size_t n = text.size();
    // The <= lets a text that ends in a semicolon yield one more empty cell, and gives an empty
    // text one row.
    while (start <= n) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = n;
        std::string_view c = Unquoted(text.substr(start, end - start));
        switch (cell % 4) {
        case 0:
            // A new row begins; its German and English cells may never come.
            t.de.emplace_back();
            t.en.emplace_back();
            break;
        case 2: t.de.back() = WithoutLineBreaks(c); break;
        case 3: t.en.back() = std::string(c); break;
        default: break;
        }
        ++cell;
        start = end + 1;
    }
    return t;
}
