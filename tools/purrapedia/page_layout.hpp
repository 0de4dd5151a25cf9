#pragma once
// Lays an article out as one encyclopedia page (720 units wide, drawn 256 px wide)
// and writes it as SVG.
// Every word is measured with the game's own DejaVu faces (stb_truetype) and placed
// at its own x, so the wrapping the build decides is the wrapping rsvg-convert draws.
#include <string>
#include <vector>

#include "engine/render/text/font_family.hpp"
#include "tools/purrapedia/article.hpp"

namespace PageLayout {

inline constexpr float kPageWidth = 720;  // the layout's own units
// The picture is drawn this many pixels wide: what the phone shows of it on a
// 1280 x 720 phone (about 255 px), so it is not enlarged there, the longest article
// stays within one texture and the browser's download within its budget.
inline constexpr float kPictureWidth = 256;
inline constexpr float kMargin = 40;                         // left and right of the text
inline constexpr float kTextWidth = kPageWidth - 2 * kMargin;  // 640
// Read inside the phone, whose screen shows the page about 230 px wide on a tall
// phone: 60 of the page's 720 units come out as large as the chat's text, the least
// that reads there.
inline constexpr float kBodySize = 60;
inline constexpr float kBulletIndent = 50;
inline constexpr float kMaxIllustrationWidth = 640;
inline constexpr float kMaxIllustrationHeight = 480;
// A page is one texture: 4096 px (of the drawn picture) is the tallest every phone
// and browser GPU takes.
inline constexpr float kMaxPageHeight = 4096;

// A piece of one word in one face, at its place on the line.
struct Piece {
    std::string text;
    FontStyle style = Regular;
    float x = 0;
    float width = 0;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0;  // from the first piece's start to the last piece's end
};

FontStyle StyleOf(const TextRun& run);
// Width in px of UTF-8 text in one face at a pixel size, with the face's kerning.
float MeasureText(const FontFamily& fonts, const std::string& text, FontStyle style, float size);
// Breaks the runs into lines no wider than maxWidth: at spaces, and inside a word
// only when the word alone is wider than a line.
std::vector<Line> Wrap(const FontFamily& fonts, const std::vector<TextRun>& runs, float size, float maxWidth);

// The picture an article embeds: the SVG file as a data address, at the size it is drawn.
struct Illustration {
    std::string href;
    float width = 0, height = 0;
};
// Reads an illustration; throws an ArticleError naming the file when it is missing,
// not an SVG, or of no usable size. Wider than 640 px it is scaled down to 640.
Illustration ReadIllustration(const std::string& path);

// The printed edition: A4 pages in two columns. The layout's text column (640 units)
// shrinks to a printed column, which sets the body to about 12 pt.
inline constexpr float kPrintWidth = 595.28f;  // A4, in points
inline constexpr float kPrintHeight = 841.89f;
inline constexpr float kPrintMargin = 48;  // left and right
inline constexpr float kPrintGutter = 20;
inline constexpr float kPrintColumnWidth = (kPrintWidth - 2 * kPrintMargin - kPrintGutter) / 2;
inline constexpr float kPrintTop = 72;     // the running header stands above it
inline constexpr float kPrintBottom = 60;  // the page number stands in it

struct Page {
    std::string svg;
    float height = 0;  // px
};

// The article laid out once, for the screen and for print: its rows from top to
// bottom in the layout's units, each a line of text, the masthead or the picture
// as SVG elements at their place on the tall page.
struct Row {
    enum class Kind { Masthead, Heading, Text, Picture };
    Kind kind = Kind::Text;
    std::string svg;
    float top = 0, bottom = 0;
    bool keepWithNext = false;  // a printed column does not end after this row
};
struct Flow {
    std::vector<Row> rows;
    float height = 0;  // of the whole tall page, bottom margin included
};
// `textScale` sizes the text and the space around it: 1 on the phone's screen, less
// in print, where a column is read at arm's length and the body is set at about 12 pt.
Flow LayOut(const Article& article, const FontFamily& fonts, const Illustration* illustration, float textScale = 1);
// The print edition's text against the screen's: its body as the screen's was before
// the screen's grew to the phone's reading size.
inline constexpr float kPrintTextScale = 32.0f / kBodySize;
// The page of an article. `illustration` may be null only when the article has no
// [illustration] line.
Page Render(const Article& article, const FontFamily& fonts, const Illustration* illustration);

// The article's pages of the printed edition, numbered from `firstPage` in their
// footers: the rows flow down the left column, then the right one, onto as many
// pages as they need; a heading stays with the line below it, and no paragraph
// leaves a single line at a column's foot or top. Every page has the
// running header (the encyclopedia's name and the article's title), so the
// masthead of the screen page is left out.
std::vector<std::string> Print(const Article& article, const FontFamily& fonts, const Illustration* illustration,
                               int firstPage);

// Reads a source and its illustration and lays the page out. A source with an
// [illustration] line whose picture is missing or broken is an ArticleError naming
// the files and the line.
// `masthead` is the name over the title (the bonus page has its own).
Page RenderFile(const std::string& source, const std::string& illustration, const FontFamily& fonts,
                const std::string& masthead = "Purrapedia");
std::vector<std::string> PrintFile(const std::string& source, const std::string& illustration, const FontFamily& fonts,
                                   int firstPage);

std::string EscapeXml(const std::string& text);

}  // namespace PageLayout
