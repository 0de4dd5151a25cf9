/*
 * Breaks text into lines, places its glyphs and measures it. Decode strips tags and feeds
 * characters to a LineBreaker, which leaves each glyph's x relative to its line's start.
 * LayoutText then adds alignment and baselines, while PreferredWidth and PreferredHeight stop
 * after Decode and read only the line widths or the line count. Coordinates have y up, with the
 * box's lower left corner at zero.
 */
#include "engine/render/text/text_layout.hpp"

#include <algorithm>

#include "engine/render/text/rich_text.hpp"
#include "engine/render/text/utf8.hpp"

namespace {

// Characters that take no room and draw nothing.
bool IsInvisible(uint32_t cp) {
    // Tab is let through because Add turns it into a space.
    return (cp < 0x20 && cp != '\t') || cp == 0xAD /* soft hyphen */ || cp == 0x200B || cp == 0xFEFF ||
           (cp >= 0x7F && cp < 0xA0);
}

// Places glyphs line by line; one instance per layout call.
class LineBreaker {
public:
    LineBreaker(const FontFamily& fonts, const TextSettings& s, TextLayout& out)
        : fonts_(fonts), s_(s), out_(out), wrap_(s.wrapWidth > 0 ? s.wrapWidth : 0) {}

    void Add(uint32_t cp, FontStyle style) {
        // Comes before the invisible test, which would otherwise swallow the newline as a control
        // character.
        if (cp == '\n') {
            EndLine(int(out_.glyphs.size()));
            return;
        }
        if (IsInvisible(cp)) return;
        bool breakable = cp == ' ' || cp == '\t';
        if (cp == '\t') cp = ' ';
        ResolvedGlyph r = fonts_.Resolve(cp, style);
        const FontFace* face = r.face;
        int glyph = r.glyph;
        if (glyph == 0) ++out_.missingGlyphs;
        float size = s_.fontSize;
        float kern = 0;
        int n = int(out_.glyphs.size());
        // The first glyph of a line has no neighbour to kern with, and kerning holds only between
        // glyphs of the same face.
        if (n > lineStart_) {
            const LaidOutGlyph& prev = out_.glyphs[size_t(n - 1)];
            if (prev.face == face) kern = face->Kerning(prev.glyph, glyph) * size;
        }
        LaidOutGlyph g;
        g.face = face;
        g.glyph = glyph;
        g.x = pen_ + kern;
        g.advance = face->Advance(glyph) * size;
        g.color = s_.color;
        g.blank = cp == ' ' || cp == 0xA0 || cp == 0x3000;
        pen_ = g.x + g.advance;
        if (breakable) {
            // Only the first space after a letter opens a break, so leading spaces give none. In
            // "ab  cd" breakEnd_ becomes 2 and breakResume_ 4.
            if (n > lineStart_ && !out_.glyphs[size_t(n - 1)].blank && !pendingBreak_) breakEnd_ = n, pendingBreak_ = true;
        } else if (pendingBreak_) {
            // The first letter after a run of spaces: the line may break before it.
            breakResume_ = n;
            canBreak_ = true;
            pendingBreak_ = false;
        }
        out_.glyphs.push_back(g);
        // Blanks never start a wrap, so spaces may hang past the width. It also means breakEnd_
        // and breakResume_ describe the same gap whenever Wrap reads them.
        if (wrap_ > 0 && !g.blank) Wrap();
    }

    void Finish() {
        // An empty text has no lines; a text ending in a line break has an empty last line.
        if (!out_.glyphs.empty() || !out_.lines.empty() || hadInput_) EndLine(int(out_.glyphs.size()));
    }
    // Called even for characters that place no glyph, so a lone '\r' gives one empty line while a
    // text of nothing but tags gives none.
    void MarkInput() { hadInput_ = true; }

private:
    void Wrap() {
        int last = int(out_.glyphs.size()) - 1;
        // The small tolerance keeps a text wrapped at its own measured width from breaking on a
        // rounding error. At least one glyph stays on each line, so the loop ends even when a
        // single glyph is wider than the limit.
        while (out_.glyphs[size_t(last)].x + out_.glyphs[size_t(last)].advance > wrap_ * (1 + 1e-5f) && last > lineStart_) {
            if (canBreak_ && breakResume_ > lineStart_) {
                int resume = breakResume_;
                EndLine(breakEnd_, resume);
            } else {
                // A word longer than the width breaks between its characters.
                EndLine(last, last);
            }
        }
    }

    // Closes the current line at `end` (exclusive); the next line starts at `resume`.
    void EndLine(int end, int resume = -1) {
        if (resume < 0) resume = end;
        TextLine line;
        line.firstGlyph = lineStart_;
        int count = end - lineStart_;
        while (count > 0 && out_.glyphs[size_t(lineStart_ + count - 1)].blank) --count;  // trailing spaces
        // Trailing spaces count as glyphs but not as width, so a right-aligned line ends at its
        // last letter. Spaces between `end` and `resume` stay in the glyph list but belong to no
        // line.
        line.glyphCount = end - lineStart_;
        line.width = 0;
        if (count > 0) {
            const LaidOutGlyph& g = out_.glyphs[size_t(lineStart_ + count - 1)];
            line.width = g.x + g.advance;
        }
        out_.lines.push_back(line);
        // Glyphs already placed after the break move to the start of the new line.
        int n = int(out_.glyphs.size());
        // Moves the resumed glyph to 0 and keeps the spacing after it: with that glyph at 30 and
        // the pen at 48, the pen ends at 18. With nothing after the break, the shift is the pen
        // itself, which returns to 0.
        float shift = resume < n ? out_.glyphs[size_t(resume)].x : pen_;
        for (int i = resume; i < n; ++i) out_.glyphs[size_t(i)].x -= shift;
        pen_ -= shift;
        lineStart_ = resume;
        // The old chances refer to the line just closed, so they are cleared before the moved
        // glyphs are scanned for new ones.
        canBreak_ = pendingBreak_ = false;
        // Spaces that were waiting for a word stay a break chance on the new line.
        for (int i = resume; i < n; ++i) {
            if (out_.glyphs[size_t(i)].blank) {
                if (i > lineStart_ && !out_.glyphs[size_t(i - 1)].blank && !pendingBreak_) breakEnd_ = i, pendingBreak_ = true;
            } else if (pendingBreak_) {
                breakResume_ = i, canBreak_ = true, pendingBreak_ = false;
            }
        }
    }

    const FontFamily& fonts_;
    const TextSettings& s_;
    TextLayout& out_;
    float wrap_;
    float pen_ = 0;
    int lineStart_ = 0;
    int breakEnd_ = 0, breakResume_ = 0;  // the last break chance in this line: spaces [end, resume)
    bool canBreak_ = false, pendingBreak_ = false;
    bool hadInput_ = false;
};

// Clears `out` but sets neither its size and origin nor the baselines; a full layout needs
// LayoutText.
void Decode(const FontFamily& fonts, std::string_view text, const TextSettings& s, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.missingGlyphs = 0;
    out.fontSize = s.fontSize;
    LineBreaker breaker(fonts, s, out);
    RichTextState rich;
    size_t pos = 0;
    while (pos < text.size()) {
        // A refused tag leaves `pos` alone, so its "<" goes on as an ordinary character.
        if (s.richText && text[pos] == '<' && ConsumeRichTextTag(text, pos, rich)) continue;
        breaker.MarkInput();
        uint32_t cp = Utf8::Next(text, pos);
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp == '\r') continue;
        breaker.Add(cp, rich.style());
    }
    breaker.Finish();
}

}  // namespace

float TextBlockHeight(const FontFamily& fonts, const TextSettings& s, int lines) {
    if (lines <= 0) return 0;
    // The first line takes ascent to descent and each further one a spaced line height. With
    // ascent 0.9, descent -0.2, gap 0.1, spacing 1 and font size 10, two lines take (1.1 + 1.2) *
    // 10 = 23.
    return ((fonts.ascent() - fonts.descent()) + float(lines - 1) * fonts.lineHeight() * s.lineSpacing) * s.fontSize;
}

void LayoutText(const FontFamily& fonts, std::string_view text, const TextSettings& s, TextLayout& out) {
    Decode(fonts, text, s, out);
    float width = 0;
    for (const TextLine& l : out.lines) width = std::max(width, l.width);
    float height = TextBlockHeight(fonts, s, int(out.lines.size()));
    out.size = {width, height};

    float top;
    switch (s.vertical) {
        case VerticalAlign::Top: top = s.box.y; break;
        // A block 40 high in a box of 100 gets its top at 70 and its bottom at 30.
        case VerticalAlign::Middle: top = s.box.y * 0.5f + height * 0.5f; break;
        default: top = height; break;
    }
    float advance = fonts.lineHeight() * s.lineSpacing * s.fontSize;
    float firstBaseline = top - fonts.ascent() * s.fontSize;
    float blockLeft = 1e30f;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& l = out.lines[i];
        l.baseline = firstBaseline - float(i) * advance;
        float x;
        switch (s.horizontal) {
            case HorizontalAlign::Left: x = 0; break;
            // A line wider than the box sticks out equally on both sides: width 120 in a box of
            // 100 starts at -10.
            case HorizontalAlign::Center: x = (s.box.x - l.width) * 0.5f; break;
            default: x = s.box.x - l.width; break;
        }
        blockLeft = std::min(blockLeft, x);
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            out.glyphs[size_t(g)].x += x;
            out.glyphs[size_t(g)].y = l.baseline;
        }
    }
    // With no lines the loop never lowers the huge starting value, which would end up in the
    // origin.
    if (out.lines.empty()) blockLeft = 0;
    out.origin = {blockLeft, top - height};
}

// Measuring reuses one layout's storage: the bubbles measure every message.
static TextLayout& Scratch() {
    // Both measuring functions overwrite this layout, so they return plain numbers and no
    // reference to it, and must not run at the same time.
    static TextLayout layout;
    return layout;
}

float PreferredWidth(const FontFamily& fonts, std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    // With wrapping off only typed line breaks split the text, so the result is the width it needs
    // to avoid wrapping.
    s.wrapWidth = 0;
    TextLayout& layout = Scratch();
    Decode(fonts, text, s, layout);
    float width = 0;
    for (const TextLine& l : layout.lines) width = std::max(width, l.width);
    return width;
}

float PreferredHeight(const FontFamily& fonts, std::string_view text, const TextSettings& settings) {
    TextLayout& layout = Scratch();
    // Wrapping stays on here, so the height matches what LayoutText gives for the same settings.
    Decode(fonts, text, settings, layout);
    return TextBlockHeight(fonts, settings, int(layout.lines.size()));
}
