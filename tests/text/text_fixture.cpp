#include "tests/text/text_fixture.hpp"

#include "engine/render/text/rich_text.hpp"
#include "engine/render/text/utf8.hpp"

std::vector<std::string> TextTest::LineTexts(const std::string& text, const TextLayout& layout) {
    // Re-decode the text the way layout does, so glyph i maps back to its character.
    std::vector<uint32_t> chars;
    RichTextState rich;
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == '<' && ConsumeRichTextTag(text, pos, rich)) continue;
        uint32_t cp = Utf8::Next(text, pos);
        if (cp >= 0x20 || cp == '\t') chars.push_back(cp);  // layout gives control characters no glyph
    }
    std::vector<std::string> lines;
    for (const TextLine& l : layout.lines) {
        std::string s;
        for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) Utf8::Append(s, chars[size_t(i)]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        lines.push_back(s);
    }
    return lines;
}
