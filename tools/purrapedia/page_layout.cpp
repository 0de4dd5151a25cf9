/*
 * Turns a parsed article into SVG, either one tall screen page or a run of two-column A4 pages.
 * Both ways go through LayOut, which wraps the text with measured font widths and stacks the
 * result as rows, each holding finished SVG and its top and bottom. Render joins the rows into one
 * picture; Print hands them to FillColumns and moves and scales each column into place. Text is
 * placed by the widths measured here, so the fonts used for measuring must match those that draw
 * the page. Unusable input ends in an ArticleError.
 */
#include "tools/purrapedia/page_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/render/text/utf8.hpp"

namespace PageLayout {

namespace {

// The page's look: the game's palette (content/art/STYLE.md), paper and ink.
constexpr const char* kPaper = "#fffaf0";
constexpr const char* kInk = "#3b2a2f";
constexpr const char* kInkSoft = "#6b5158";
constexpr const char* kAccent = "#7a4f7a";  // plum: headings
constexpr const char* kRule = "#e2c192";    // cardboard light: the thin rules

// The phone's header covers the picture's top until the reader scrolls.
constexpr float kTop = 100;
// The sizes and gaps from here to kHeadingBelow are layout units at text scale 1, and LayOut
// multiplies them by its textScale. The picture gap and the bottom margin are used unscaled.
constexpr float kMastheadSize = 46;
constexpr float kTitleSize = 58;
constexpr float kHeadingSize = 56;
constexpr float kBodyLine = 84;      // line pitch of the body text
constexpr float kParagraphGap = 30;  // extra space between paragraphs
constexpr float kBulletGap = 13;
constexpr float kHeadingAbove = 48;
constexpr float kHeadingBelow = 16;
constexpr float kIllustrationGap = 28;  // below the picture; above it a little less
constexpr float kBottom = 56;

std::string Num(float v) {
    char buffer[32];
    // One decimal, and none when it is zero: 12.34 gives "12.3" and 12.04 gives "12". That keeps
    // the many coordinates in the SVG short.
    std::snprintf(buffer, sizeof buffer, "%.1f", double(std::round(v * 10) / 10));
    std::string s = buffer;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// The names must match the rules in kStyle. "r" has no rule there and so gets the plain face set
// for all text.
const char* ClassOf(FontStyle style) {
    switch (style) {
        case Bold: return "b";
        case Italic: return "i";
        case BoldItalic: return "bi";
        default: return "r";
    }
}

// A word is the pieces between two spaces; its pieces may differ in face
// ("*Quanten*physik").
struct Word {
    std::vector<Piece> pieces;
    // The sum of the pieces' widths; no kerning is counted where two pieces meet.
    float width = 0;
    FontStyle spaceStyle = Regular;  // face of the space before it
};

// newWord lives outside the loop over the runs, so a change of face without a space continues the
// same word, while a space at the end of one run starts a new word in the next. Several spaces
// count as one, and those at either end vanish. Only the plain space and the tab separate words; a
// no-break space holds its neighbours together.
std::vector<Word> SplitWords(const FontFamily& fonts, const std::vector<TextRun>& runs, float size) {
    std::vector<Word> words;
    bool newWord = true;
    for (const TextRun& run : runs) {
        FontStyle style = StyleOf(run);
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == ' ' || t[i] == '\t') {
                newWord = true;
                ++i;
                continue;
            }
            size_t end = t.find_first_of(" \t", i);
            if (end == std::string::npos) end = t.size();
            if (newWord || words.empty()) {
                words.push_back({});
                // The space takes the face of the word after it, as that word's first piece has
                // it.
                words.back().spaceStyle = style;
                newWord = false;
            }
            Piece p;
            p.text = t.substr(i, end - i);
            p.style = style;
            p.width = MeasureText(fonts, p.text, style, size);
            words.back().pieces.push_back(p);
            words.back().width += p.width;
            i = end;
        }
    }
    return words;
}

// A word wider than the whole line, cut into pieces that each fit.
// A word too long for a line (German makes them: "Rastertunnelmikroskop" on a
// phone's narrow page) breaks over lines as a reader expects: after one of its own
// hyphens where one comes late enough, else with a hyphen added at the break.
std::vector<Word> CutLongWord(const FontFamily& fonts, const Word& word, float size, float maxWidth) {
    // The parts are cut for a whole empty line, not for the room left on the line before. The
    // word's pieces are walked letter by letter, and a part may hold the end of one piece and the
    // start of the next.
    std::vector<Word> out(1);
    out.back().spaceStyle = word.spaceStyle;
    for (const Piece& piece : word.pieces) {
        Piece cur;
        cur.style = piece.style;
        for (size_t pos = 0; pos < piece.text.size();) {
            size_t start = pos;
            // Steps by whole UTF-8 letters, so that a cut never splits an umlaut's bytes.
            Utf8::Next(piece.text, pos);
            std::string letter = piece.text.substr(start, pos - start);
            std::string next = cur.text + letter;
            // Room is kept for the hyphen the break may add.
            float w = MeasureText(fonts, next + "-", piece.style, size);
            // The second condition lets a letter onto an empty part even when it is too wide.
            // Without it a very narrow line would produce empty parts.
            if (out.back().width + w > maxWidth && (!cur.text.empty() || !out.back().pieces.empty())) {
                if (!cur.text.empty()) {
                    const size_t dash = cur.text.rfind('-');
                    // The word's own hyphen is used only if it is not the last character and at
                    // least half of the bytes stay before the break. "abc-de" breaks after "abc-"
                    // and takes "de" along to the next part; "a-bcdef" has its hyphen too early
                    // and becomes "a-bcdef-".
                    if (dash != std::string::npos && dash + 1 < cur.text.size() && 2 * (dash + 1) >= cur.text.size()) {
                        letter = cur.text.substr(dash + 1) + letter;
                        cur.text.resize(dash + 1);
                    } else if (cur.text.back() != '-') {
                        // Text that already ends in a hyphen gets no second one.
                        cur.text += '-';
                    }
                    // Measured again because the text has just gained a hyphen or lost its tail.
                    cur.width = MeasureText(fonts, cur.text, cur.style, size);
                    out.back().pieces.push_back(cur);
                    out.back().width += cur.width;
                }
                out.push_back({});
                out.back().spaceStyle = piece.style;
                cur.text = letter;
            } else {
                cur.text = std::move(next);
            }
        }
        // What is left of the piece stays on the open part, so the next piece joins it without a
        // gap.
        if (!cur.text.empty()) {
            cur.width = MeasureText(fonts, cur.text, cur.style, size);
            out.back().pieces.push_back(cur);
            out.back().width += cur.width;
        }
    }
    return out;
}

}  // namespace

FontStyle StyleOf(const TextRun& run) {
    if (run.strong && run.emphasis) return BoldItalic;
    if (run.strong) return Bold;
    if (run.emphasis) return Italic;
    return Regular;
}

float MeasureText(const FontFamily& fonts, const std::string& text, FontStyle style, float size) {
    float width = 0;
    const FontFace* lastFace = nullptr;
    int lastGlyph = -1;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = Utf8::Next(text, pos);
        ResolvedGlyph g = fonts.Resolve(cp, style);
        // Kerning applies only between neighbours from the same face, since glyph numbers of two
        // faces cannot be compared. Advance and kerning are fractions of the font size.
        if (g.face == lastFace && lastGlyph >= 0) width += g.face->Kerning(lastGlyph, g.glyph) * size;
        width += g.face->Advance(g.glyph) * size;
        lastFace = g.face;
        lastGlyph = g.glyph;
    }
    return width;
}

// Greedy filling: a word goes on the current line if it fits together with the space before it.
// With a width of 100, a space of 5 and words of 40, 50 and 30, the second starts at 45 and ends
// at 95, and the third opens a new line. Runs without a word give no lines at all.
std::vector<Line> Wrap(const FontFamily& fonts, const std::vector<TextRun>& runs, float size, float maxWidth) {
    std::vector<Word> words;
    for (Word& w : SplitWords(fonts, runs, size)) {
        if (w.width <= maxWidth) {
            words.push_back(std::move(w));
        } else {
            for (Word& part : CutLongWord(fonts, w, size, maxWidth)) words.push_back(std::move(part));
        }
    }
    std::vector<Line> lines;
    float x = 0;
    for (Word& w : words) {
        // The space is measured in the word's own face but counted only between two words, so a
        // line neither starts with one nor includes one at its end in its width.
        float space = MeasureText(fonts, " ", w.spaceStyle, size);
        bool fresh = lines.empty() || lines.back().pieces.empty();
        if (!fresh && x + space + w.width > maxWidth) {
            lines.push_back({});
            fresh = true;
        }
        if (lines.empty()) lines.push_back({});
        if (!fresh) x += space;
        else x = 0;
        for (Piece& p : w.pieces) {
            // Relative to the line's left edge; LayOut adds the margin or the bullet's indent.
            p.x = x;
            x += p.width;
            lines.back().pieces.push_back(std::move(p));
        }
        lines.back().width = x;
    }
    return lines;
}

namespace {

// The value of one attribute inside a start tag, or "".
std::string Attribute(std::string_view tag, std::string_view name) {
    // Tries every place where the name occurs and takes the first that is a whole attribute. Asked
    // for "width", it passes over "stroke-width" because no white space stands before the match.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        char before = at > 0 ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        size_t p = at + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) return "";
        return std::string(tag.substr(p + 1, end - p - 1));
    }
    return "";
}

// A length in px ("640", "640px"); NaN for anything else (percentages, other units).
float PixelLength(const std::string& s) {
    if (s.empty()) return NAN;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    std::string unit = end;
    // The end pointer still at the start means there was no number. "640px" leaves "px" and
    // passes; "100%" leaves "%" and fails, which sends ReadIllustration to the viewBox.
    if (end == s.c_str() || !(unit.empty() || unit == "px") || !std::isfinite(v)) return NAN;
    return v;
}

std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The step through uint8_t keeps bytes of 128 and more from being widened as negative
        // numbers, which would spoil the bits above them.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) out += kDigits[(v >> (6 * k)) & 63];
    }
    // One or two bytes are left over, and '=' fills the group up to four digits: "M" gives "TQ==",
    // "Ma" gives "TWE=".
    if (i < bytes.size()) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

Illustration ReadIllustration(const std::string& path) {
    std::string bytes;
    try {
        // The limit matters because the whole file is embedded in the page, a third larger as
        // base64.
        bytes = ReadWholeFile(path, 4 * 1024 * 1024);
    } catch (const ArticleError&) {
        throw ArticleError(path, 0, "the illustration is missing or cannot be read");
    }
    // The root element: the first "<svg" that is not inside the prolog's comments.
    size_t at = 0;
    for (;;) {
        at = bytes.find('<', at);
        if (at == std::string::npos) throw ArticleError(path, 0, "not an SVG: no <svg> element");
        // Comments must be tested before the general "<!" case, which they also match. They are
        // skipped to their end because they may contain a "<svg" of their own.
        if (bytes.compare(at, 4, "<!--") == 0) {
            at = bytes.find("-->", at);
            if (at == std::string::npos) throw ArticleError(path, 0, "not an SVG: a comment never ends");
            continue;
        }
        // For the XML declaration or a doctype, moving one character on is enough: the search goes
        // on to the next '<'.
        if (bytes.compare(at, 2, "<?") == 0 || bytes.compare(at, 2, "<!") == 0) {
            ++at;
            continue;
        }
        break;
    }
    if (bytes.compare(at, 4, "<svg") != 0) throw ArticleError(path, 0, "not an SVG: the root element is not <svg>");
    size_t close = bytes.find('>', at);
    if (close == std::string::npos) throw ArticleError(path, 0, "not an SVG: the <svg> tag never ends");
    std::string_view tag(bytes.data() + at, close - at);
    float w = PixelLength(Attribute(tag, "width"));
    float h = PixelLength(Attribute(tag, "height"));
    // A side without a usable pixel length is taken from the viewBox, whose numbers may be
    // separated by commas or spaces. With no viewBox the text is empty, sscanf does not return 4
    // and the error follows.
    if (std::isnan(w) || std::isnan(h)) {
        float vx, vy, vw, vh;
        std::string box = Attribute(tag, "viewBox");
        for (char& c : box)
            if (c == ',') c = ' ';
        if (std::sscanf(box.c_str(), "%f %f %f %f", &vx, &vy, &vw, &vh) != 4)
            throw ArticleError(path, 0, "the <svg> element has neither a pixel width and height nor a viewBox");
        if (std::isnan(w)) w = vw;
        if (std::isnan(h)) h = vh;
    }
    // Phrased as "not within the range" so that a NaN read from the viewBox is refused too;
    // comparisons with NaN are false.
    if (!(w >= 1 && h >= 1 && w <= 8192 && h <= 8192))
        throw ArticleError(path, 0, "the illustration's size " + Num(w) + " x " + Num(h) + " is not usable");
    Illustration ill;
    // The 1 in the list means pictures are only ever shrunk. One factor for both sides keeps their
    // proportions.
    float scale = std::min({1.0f, kMaxIllustrationWidth / w, kMaxIllustrationHeight / h});
    ill.width = w * scale;
    ill.height = h * scale;
    // Carrying the picture as a data URI makes the page's SVG complete in itself.
    ill.href = "data:image/svg+xml;base64," + Base64(bytes);
    return ill;
}

std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte, which is fine for UTF-8: the bytes of a longer letter are all above the
    // ASCII range and cannot match a case.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {
// A letter the DejaVu faces lack would be drawn by some other font at another width
// (and shows as a box in the game): the writer hears of it instead.
void CheckLetters(const FontFamily& fonts, const std::vector<TextRun>& runs, const std::string& file, int line) {
    for (const TextRun& run : runs)
        for (size_t pos = 0; pos < run.text.size();) {
            uint32_t cp = Utf8::Next(run.text, pos);
            if (fonts.Resolve(cp, StyleOf(run)).glyph != 0) continue;
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", unsigned(cp));
            throw ArticleError(file, line, std::string("the letter ") + hex + " is not in the DejaVu faces");
        }
}
}  // namespace

// Walks down the page with y as the only cursor: emitLines and the picture case add rows at y and
// move it on, and the gaps between blocks are added to y outside the rows. textScale enlarges the
// type and its gaps, but not the text width, the top margin or the picture.
Flow LayOut(const Article& article, const FontFamily& fonts, const Illustration* illustration, float textScale) {
    const float t = textScale;
    const float mastheadSize = kMastheadSize * t, titleSize = kTitleSize * t, headingSize = kHeadingSize * t;
    const float bodySize = kBodySize * t, bodyLine = kBodyLine * t, bulletIndent = kBulletIndent * t;
    CheckLetters(fonts, {{article.title, false, true}}, article.file, 1);
    for (const ArticleBlock& block : article.blocks) CheckLetters(fonts, block.runs, article.file, block.line);
    Flow flow;
    float ascent = fonts.ascent();
    float y = kTop;
    // Each line is a row of its own; `extra` (a bullet's dot) goes with its first line.
    // In print a heading stays with the line below it, and a paragraph leaves neither
    // its first line alone at the foot of a column nor its last alone at the top.
    auto emitLines = [&](const std::vector<Line>& lines, float left, float size, float pitch, const char* fill,
                         Row::Kind kind, std::string extra = "") {
        // With five lines, rows 0 and 3 are kept with the next, which binds the first two and the
        // last two. With three lines that binds the whole paragraph.
        for (size_t i = 0; i < lines.size(); ++i) {
            Row row;
            row.kind = kind;
            row.keepWithNext = kind == Row::Kind::Heading ||
                               (lines.size() >= 2 && (i == 0 || i + 2 == lines.size()));
            row.top = y;
            row.svg = i == 0 ? extra : "";
            float baseline = y + ascent * size;
            for (const Piece& p : lines[i].pieces)
                row.svg += "<text class=\"" + std::string(ClassOf(p.style)) + "\" x=\"" + Num(left + p.x) + "\" y=\"" +
                           Num(baseline) + "\" font-size=\"" + Num(size) + "\" fill=\"" + fill + "\">" +
                           EscapeXml(p.text) + "</text>\n";
            y += pitch;
            row.bottom = y;
            flow.rows.push_back(std::move(row));
        }
    };

    // The masthead: the encyclopedia's name over a thin rule, as on every printed page.
    emitLines(Wrap(fonts, {{article.masthead, true, false}}, mastheadSize, kTextWidth), kMargin, mastheadSize,
              mastheadSize * 1.3f, kInkSoft, Row::Kind::Masthead);
    // The thin rule is added to the masthead's last row, and that row's bottom is then moved down
    // to take it in.
    flow.rows.back().svg += "<rect x=\"" + Num(kMargin) + "\" y=\"" + Num(y + 2) + "\" width=\"" + Num(kTextWidth) +
                            "\" height=\"2\" fill=\"" + kRule + "\"/>\n";
    y += 22 * t;
    flow.rows.back().bottom = y;

    // As a Heading row the title is also kept with what follows it in print.
    emitLines(Wrap(fonts, {{article.title, false, true}}, titleSize, kTextWidth), kMargin, titleSize,
              titleSize * 1.22f, kInk, Row::Kind::Heading);
    y += 12 * t;

    // Starting as if after a heading, together with `first`, means the first block adds no gap
    // beyond the one already left under the title.
    ArticleBlock::Kind previous = ArticleBlock::Kind::Heading;
    bool first = true;
    for (const ArticleBlock& block : article.blocks) {
        switch (block.kind) {
            case ArticleBlock::Kind::Heading: {
                // Below a picture the picture's own gap is room enough.
                if (!first && previous != ArticleBlock::Kind::Illustration) y += kHeadingAbove * t;
                // A copy, because the article is const. Emphasised words in a heading come out
                // bold and oblique.
                std::vector<TextRun> runs = block.runs;
                for (TextRun& r : runs) r.strong = true;
                emitLines(Wrap(fonts, runs, headingSize, kTextWidth), kMargin, headingSize, headingSize * 1.3f,
                          kAccent, Row::Kind::Heading);
                y += kHeadingBelow * t;
                break;
            }
            case ArticleBlock::Kind::Paragraph:
                // After a heading or a picture that block's own gap already stands in y, so only
                // text after text adds one here.
                if (!first && previous != ArticleBlock::Kind::Heading && previous != ArticleBlock::Kind::Illustration)
                    y += kParagraphGap * t;
                emitLines(Wrap(fonts, block.runs, bodySize, kTextWidth), kMargin, bodySize, bodyLine, kInk,
                          Row::Kind::Text);
                break;
            case ArticleBlock::Kind::Bullet: {
                // Bullets in one list stand closer together than a bullet and the paragraph before
                // it.
                if (!first && previous == ArticleBlock::Kind::Bullet) y += kBulletGap * t;
                else if (!first && previous != ArticleBlock::Kind::Heading && previous != ArticleBlock::Kind::Illustration)
                    y += kParagraphGap * t;
                // Must be worked out after the gap is added and with the same formula as in
                // emitLines, or the dot would not line up with the first line.
                float baseline = y + ascent * bodySize;
                std::string dot = "<circle cx=\"" + Num(kMargin + 11 * t) + "\" cy=\"" + Num(baseline - bodySize * 0.34f) +
                                  "\" r=\"" + Num(3.5f * t) + "\" fill=\"" + kAccent + "\"/>\n";
                // The width shrinks by the indent, so bullets end at the same right edge as
                // paragraphs.
                emitLines(Wrap(fonts, block.runs, bodySize, kTextWidth - bulletIndent), kMargin + bulletIndent,
                          bodySize, bodyLine, kInk, Row::Kind::Text, dot);
                break;
            }
            case ArticleBlock::Kind::Illustration: {
                if (!illustration) throw ArticleError(article.file, block.line, "the article has an [illustration] but no picture");
                y += first ? 4 : kIllustrationGap - 8;
                Row row;
                row.kind = Row::Kind::Picture;
                row.top = y;
                row.svg = "<image x=\"" + Num((kPageWidth - illustration->width) / 2) + "\" y=\"" + Num(y) +
                          "\" width=\"" + Num(illustration->width) + "\" height=\"" + Num(illustration->height) +
                          "\" href=\"" + illustration->href + "\"/>\n";
                y += illustration->height;
                row.bottom = y;
                // The picture is a single row, so a column break cannot cut through it.
                flow.rows.push_back(std::move(row));
                y += kIllustrationGap;
                break;
            }
        }
        previous = block.kind;
        first = false;
    }
    // Line pitch leaves room below the last baseline; the bottom margin adds the rest.
    flow.height = y + kBottom;
    return flow;
}

namespace {
const char* const kStyle =
    "<style>text{font-family:'DejaVu Sans'}.b{font-weight:bold}.i{font-style:oblique}"
    ".bi{font-weight:bold;font-style:oblique}</style>\n";
// Left open on purpose: Render and Print append the size and the viewBox and close the tag.
const char* const kSvgHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
}  // namespace

Page Render(const Article& article, const FontFamily& fonts, const Illustration* illustration) {
    Flow flow = LayOut(article, fonts, illustration);
    // A longer page would not load as one texture on every device; a runaway source
    // stops here, too, rather than in the rasteriser.
    const float drawnHeight = flow.height * kPictureWidth / kPageWidth;
    // Compared in output pixels, after scaling from layout units, since the limit concerns the
    // finished picture.
    if (drawnHeight > kMaxPageHeight)
        throw ArticleError(article.file, 0, "the page would be " + Num(drawnHeight) + " px tall, more than " +
                                                Num(kMaxPageHeight) + " (the largest texture a phone takes): shorten it");
    std::string body;
    for (const Row& row : flow.rows) body += row.svg;
    Page page;
    page.height = std::ceil(flow.height);
    // The width and height are output pixels while the viewBox stays in layout units, so whatever
    // draws the SVG does the scaling and the rows need no change.
    page.svg = std::string(kSvgHead) + "width=\"" + Num(kPictureWidth) + "\" height=\"" +
               Num(std::ceil(page.height * kPictureWidth / kPageWidth)) + "\" viewBox=\"0 0 " + Num(kPageWidth) + " " +
               Num(page.height) + "\">\n" + kStyle + "<rect width=\"100%\" height=\"100%\" fill=\"" + kPaper + "\"/>\n" +
               body + "</svg>\n";
    return page;
}

namespace {
// The rows of an article in printed columns of `columnHeight` layout units, in order.
std::vector<std::vector<const Row*>> FillColumns(const Flow& flow, float columnHeight) {
    // Holds pointers into flow.rows, so the flow must outlive the columns and its rows must not be
    // touched meanwhile. There is always at least one column.
    std::vector<std::vector<const Row*>> columns(1);
    float columnTop = 0;
    const std::vector<Row>& rows = flow.rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.kind == Row::Kind::Masthead) continue;  // every printed page has its own header
        std::vector<const Row*>& column = columns.back();
        // A row kept with the next one goes over to the next column with it.
        float need = row.bottom;
        // Follows the whole chain of kept rows. A heading before a long paragraph asks for room
        // down to the paragraph's second line, because its first line is itself kept with the
        // next.
        for (size_t j = i; j + 1 < rows.size() && rows[j].keepWithNext; ++j) need = rows[j + 1].bottom;
        // With a column height of 700 from top 0, a row ending at 690 that is kept with one ending
        // at 750 moves over together with it. An empty column takes its row however tall it is.
        if (!column.empty() && need - columnTop > columnHeight) columns.emplace_back();
        // The reference `column` may be dangling after emplace_back, hence columns.back() from
        // here on. Measuring from the first row's top drops the gap that stood above it.
        if (columns.back().empty()) columnTop = row.top;
        columns.back().push_back(&row);
    }
    return columns;
}
}  // namespace

std::vector<std::string> Print(const Article& article, const FontFamily& fonts, const Illustration* illustration,
                               int firstPage) {
    Flow flow = LayOut(article, fonts, illustration, kPrintTextScale);
    // The layout's units shrink so that its text column fills a printed column:
    // the body comes out at about 12 pt.
    const float scale = kPrintColumnWidth / kTextWidth;
    // Turned back into layout units, the units in which the rows' tops and bottoms are kept.
    const float columnHeight = (kPrintHeight - kPrintTop - kPrintBottom) / scale;
    std::vector<std::vector<const Row*>> columns = FillColumns(flow, columnHeight);
    std::vector<std::string> pages;
    // Two columns to a page: five columns give three pages, the last with its right half empty.
    for (size_t c = 0; c < columns.size(); c += 2) {
        // Counts on from firstPage, so a caller printing several articles must pass on the next
        // free number each time.
        const int number = firstPage + int(pages.size());
        std::string body;
        for (size_t side = 0; side < 2 && c + side < columns.size(); ++side) {
            const std::vector<const Row*>& column = columns[c + side];
            if (column.empty()) continue;
            float left = kPrintMargin + float(side) * (kPrintColumnWidth + kPrintGutter);
            // SVG applies these from right to left: the column's top left corner moves to the
            // origin, is scaled, and then goes to its place on the sheet. The scale is written
            // with std::to_string because Num's single decimal would turn 0.46 into 0.5.
            body += "<g transform=\"translate(" + Num(left) + " " + Num(kPrintTop) + ") scale(" +
                    std::to_string(scale) + ") translate(" + Num(-kMargin) + " " + Num(-column.front()->top) + ")\">\n";
            for (const Row* row : column) body += row->svg;
            body += "</g>\n";
        }
        // The running header and the page number, as in a printed book.
        const float headerBase = kPrintTop - 22;
        const float right = kPrintWidth - kPrintMargin;
        // The header and footer stand outside the scaled groups and are therefore in points. The
        // name here is fixed; article.masthead shows only in the masthead row, which FillColumns
        // leaves out.
        std::string head =
            "<text class=\"i\" x=\"" + Num(kPrintMargin) + "\" y=\"" + Num(headerBase) + "\" font-size=\"9\" fill=\"" +
            kInkSoft + "\">Purrapedia</text>\n<text class=\"r\" x=\"" + Num(right) + "\" y=\"" + Num(headerBase) +
            "\" font-size=\"9\" fill=\"" + kInkSoft + "\" text-anchor=\"end\">" + EscapeXml(article.title) +
            "</text>\n<rect x=\"" + Num(kPrintMargin) + "\" y=\"" + Num(headerBase + 6) + "\" width=\"" +
            Num(right - kPrintMargin) + "\" height=\"0.8\" fill=\"" + kRule + "\"/>\n<text class=\"r\" x=\"" +
            Num(kPrintWidth / 2) + "\" y=\"" + Num(kPrintHeight - kPrintBottom / 2) + "\" font-size=\"9\" fill=\"" +
            kInkSoft + "\" text-anchor=\"middle\">" + std::to_string(number) + "</text>\n";
        // The size in pt and the viewBox use the same numbers, so one unit on the sheet is one
        // point.
        pages.push_back(std::string(kSvgHead) + "width=\"" + Num(kPrintWidth) + "pt\" height=\"" + Num(kPrintHeight) +
                        "pt\" viewBox=\"0 0 " + Num(kPrintWidth) + " " + Num(kPrintHeight) + "\">\n" + kStyle +
                        "<rect width=\"100%\" height=\"100%\" fill=\"" + kPaper + "\"/>\n" + head + body + "</svg>\n");
    }
    return pages;
}

namespace {
// The picture of a source with an [illustration] line, read with that line named in errors.
std::optional<Illustration> PictureOf(const Article& article, const std::string& source, const std::string& illustration) {
    std::optional<Illustration> picture;
    // Without an [illustration] block the picture's file is never opened and may be missing.
    for (const ArticleBlock& b : article.blocks) {
        if (b.kind != ArticleBlock::Kind::Illustration) continue;
        try {
            picture = ReadIllustration(illustration);
        } catch (const ArticleError& e) {
            // Thrown again under the article's source and line; the inner message still names the
            // picture's own file.
            throw ArticleError(source, b.line, "[illustration]: " + std::string(e.what()));
        }
    }
    return picture;
}
}  // namespace

Page RenderFile(const std::string& source, const std::string& illustration, const FontFamily& fonts,
                const std::string& masthead) {
    Article article = ReadArticle(source);
    // Set before Render, because the masthead is measured and drawn during layout.
    article.masthead = masthead;
    std::optional<Illustration> picture = PictureOf(article, source, illustration);
    return Render(article, fonts, picture ? &*picture : nullptr);
}

std::vector<std::string> PrintFile(const std::string& source, const std::string& illustration, const FontFamily& fonts,
                                   int firstPage) {
    Article article = ReadArticle(source);
    std::optional<Illustration> picture = PictureOf(article, source, illustration);
    // The pointer leads into the local `picture`, which lives until Print has returned. A null
    // pointer stands for an article without one.
    return Print(article, fonts, picture ? &*picture : nullptr, firstPage);
}

}  // namespace PageLayout
