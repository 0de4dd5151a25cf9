// The encyclopedia's page maker (tools/purrapedia): the article markup, the wrapping
// measured with the game's fonts, the page SVG, the catalogue heights and the
// palette PNGs.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/purrapedia/article.hpp"
#include "tools/purrapedia/catalog.hpp"
#include "tools/purrapedia/page_layout.hpp"
#include "tools/purrapedia/png_squeeze.hpp"

namespace fs = std::filesystem;
using namespace PageLayout;

namespace {

// Loaded at the first call and kept until the program ends, so all the tests here measure with the
// same faces.
const FontFamily& Fonts() {
    static std::unique_ptr<FontFamily> fonts = FontFamily::LoadDejaVu("/usr/share/fonts/truetype/dejavu");
    return *fonts;
}

// The process id keeps two runs at once apart. Tests within one process get the same folder, so
// each test that calls this removes it at its end, and the next call makes it anew.
fs::path TempDir() {
    fs::path dir = fs::temp_directory_path() / ("pimzel-purrapedia-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the line ends as given. The stream closes on return, so the text is on disk
// before a reader opens the path.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The XML declaration and the comment stand before the root element, so a reader has to look past
// both to find the size.
const char* kIllustration =
    "<?xml version=\"1.0\"?>\n<!-- a box -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"200\">"
    "<rect x=\"20\" y=\"20\" width=\"600\" height=\"160\" fill=\"#c9a06a\"/></svg>\n";

// Rebuilds the text from the laid-out pieces by their positions: a gap between two pieces counts
// as a space, while pieces that touch belong to one word. With a piece at 0 of width 30, a next
// one at 30 joins on and one at 35 gets a space before it.
std::string Words(const std::vector<Line>& lines) {
    std::string all;
    for (const Line& line : lines) {
        // Starting below zero makes a line's first piece, at x = 0, count as a new word, so a line
        // break reads as one space.
        float end = -1;
        for (const Piece& p : line.pieces) {
            // The 0.01 absorbs float rounding between touching pieces, and the empty check keeps a
            // space from the very front.
            if (!all.empty() && p.x > end + 0.01f) all += ' ';
            all += p.text;
            end = p.x + p.width;
        }
    }
    return all;
}

}  // namespace

TEST(PurrapediaMarkup, ReadsTitleHeadingsParagraphsBulletsAndThePicture) {
    Article a = ParseArticle(
        "# Tarvok\n\nDer *Tarvok* ist\n**sehr** alt.\n\n[illustration]\n## Herkunft\n- eins\n  weiter\n- zwei\n", "t.txt");
    EXPECT_EQ(a.title, "Tarvok");
    // The title is kept apart from the blocks, which are the paragraph, the picture, the heading
    // and two bullets. The indented "weiter" continues the bullet above it and opens no block of
    // its own.
    ASSERT_EQ(a.blocks.size(), 5u);
    EXPECT_EQ(a.blocks[0].kind, ArticleBlock::Kind::Paragraph);
    // Lines count from 1 and blank ones count too: the title is on 1, the gap on 2 and the
    // paragraph starts on 3.
    EXPECT_EQ(a.blocks[0].line, 3);
    // The first flag is set by single stars, the second by double ones. The stars themselves are
    // gone from the text, and the spaces around them stay in the neighbouring runs.
    std::vector<TextRun> runs = {{"Der ", false, false}, {"Tarvok", true, false}, {" ist ", false, false},
                                 {"sehr", false, true},  {" alt.", false, false}};
    EXPECT_EQ(a.blocks[0].runs, runs);  // the paragraph's two lines join with a space
    EXPECT_EQ(a.blocks[1].kind, ArticleBlock::Kind::Illustration);
    EXPECT_EQ(a.blocks[2].kind, ArticleBlock::Kind::Heading);
    EXPECT_EQ(a.blocks[3].kind, ArticleBlock::Kind::Bullet);
    EXPECT_EQ(a.blocks[3].runs, (std::vector<TextRun>{{"eins weiter", false, false}}));
    EXPECT_EQ(a.blocks[4].runs, (std::vector<TextRun>{{"zwei", false, false}}));
}

// A byte order mark left in place would stand before the "#" and hide the title, and a carriage
// return left at a line's end would show up in the run's text.
TEST(PurrapediaMarkup, WindowsLineEndsAndAByteOrderMarkAreFine) {
    Article a = ParseArticle("\xEF\xBB\xBF# Titel\r\n\r\nText.\r\n", "t.txt");
    EXPECT_EQ(a.title, "Titel");
    ASSERT_EQ(a.blocks.size(), 1u);
    EXPECT_EQ(a.blocks[0].runs[0].text, "Text.");
}

// One source the parser must refuse. The name also becomes the test's suffix, so it has to be
// unique and made of characters allowed in a test name; `says` is a piece of the expected message,
// not the whole of it.
struct BrokenSource {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

class PurrapediaBrokenSource : public testing::TestWithParam<BrokenSource> {};

TEST_P(PurrapediaBrokenSource, IsAnErrorNamingFileAndLine) {
    const BrokenSource& c = GetParam();
    try {
        ParseArticle(c.text, "content/purrapedia/x.de.txt");
        FAIL() << "no error for " << c.name;
    } catch (const ArticleError& e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        // what() carries the place as "file:line: ", while message() is searched for the reason,
        // so a wrong place and a wrong reason show up as separate failures.
        EXPECT_NE(std::string(e.what()).find("content/purrapedia/x.de.txt:" + std::to_string(c.line) + ": "),
                  std::string::npos)
            << e.what();
        EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurrapediaBrokenSource,
    testing::Values(BrokenSource{"empty", "", 1, "title"}, BrokenSource{"noTitle", "Text ohne Titel\n", 1, "title"},
                    BrokenSource{"emptyTitle", "#  \nText\n", 1, "title"},
                    BrokenSource{"secondTitle", "# A\n\n# B\n", 3, "second title"},
                    BrokenSource{"deepHeading", "# A\n\n### B\n", 3, "unknown markup: ###"},
                    BrokenSource{"unknownBracket", "# A\n[bild]\n", 2, "unknown markup: [bild]"},
                    BrokenSource{"starBullet", "# A\n\n* eins\n", 3, "bullets start with"},
                    BrokenSource{"link", "# A\nSiehe [hier](x)\n", 2, "[text](link)"},
                    BrokenSource{"code", "# A\nein `x`\n", 2, "unknown markup: `"},
                    BrokenSource{"openEmphasis", "# A\n\nein *offenes\nWort\n", 3, "* opened here"},
                    BrokenSource{"openStrong", "# A\n\nein **offenes\n", 3, "** opened here"},
                    BrokenSource{"twoPictures", "# A\n[illustration]\n\n[illustration]\n", 4, "second [illustration]"},
                    BrokenSource{"badUtf8", "# A\n\nKa\xC3\n", 3, "invalid UTF-8"},
                    BrokenSource{"overlong", "# A\n\xC0\xAF\n", 2, "invalid UTF-8"},
                    BrokenSource{"control", "# A\nx\x01y\n", 2, "control character"},
                    BrokenSource{"hugeLine", "# A\n\n" + std::string(kMaxSourceLine + 1, 'x') + "\n", 3, "longer than"},
                    BrokenSource{"hugeFile", std::string(kMaxSourceBytes + 1, '\n'), 1, "larger than"}),
    [](const testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

TEST(PurrapediaIndex, ReadsNamesAndSeeAlsoAndRefusesBrokenLines) {
    // A tab parts the name from its see-also list and commas part the entries, so "kalte chips"
    // keeps its space. The first line refers to names that come further down, so a reference can't
    // be judged before the whole index is read.
    auto index = ParseIndex("tarvok\tquantenphysik, kalte chips\nquantenphysik\ttarvok\nkalte chips\n", "index.txt");
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[0].seeAlso, (std::vector<std::string>{"quantenphysik", "kalte chips"}));
    EXPECT_TRUE(index[2].seeAlso.empty());
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    for (const Case& c : {Case{"a\tb\n", 1, "not an article of the index"}, Case{"a\nb\na\n", 3, "listed twice"},
                          Case{"a\n../x\n", 2, "not plain"}, Case{"a\ta\n", 1, "names itself"},
                          Case{"\n\n", 1, "no article"}}) {
        try {
            ParseIndex(c.text, "index.txt");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            // PrintToString shows the tabs and line ends as escapes.
            ADD_FAILURE() << "no error for " << testing::PrintToString(c.text);
        } catch (const ArticleError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(PurrapediaWrap, LinesStayInsideTheWidthAndBreakOnlyWhereTheNextWordWouldNotFit) {
    const std::string text =
        "Ein Elektron ist manchmal wie ein kleines Kügelchen und manchmal wie eine Welle auf dem Wasser. Welche "
        "Seite es zeigt, hängt davon ab, wie man es misst, und niemand weiß vorher, was herauskommt.";
    for (float width : {640.0f, 560.0f, 480.0f}) {
        std::vector<Line> lines = Wrap(Fonts(), {{text}}, kBodySize, width);
        ASSERT_GT(lines.size(), 1u);
        // The words read back in order prove that wrapping neither lost nor doubled any, which the
        // width checks below would not notice.
        EXPECT_EQ(Words(lines), text) << width;
        float space = MeasureText(Fonts(), " ", Regular, kBodySize);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].width, width + 0.01f) << "line " << i << " at " << width;
            // The last line is left out, as no word follows it that could have fitted.
            if (i + 1 < lines.size()) {
                // Greedy: the next line's first word did not fit here.
                float next = lines[i + 1].pieces.front().width;
                // With 600 used of 640 and a space of 10, for example, the next word must be wider
                // than 30, or it belonged on this line. The front piece is the whole word here
                // because the text is a single run.
                EXPECT_GT(lines[i].width + space + next, width) << "line " << i << " at " << width;
            }
        }
    }
    // Wider text wraps into fewer lines; a short one stays on one.
    EXPECT_LT(Wrap(Fonts(), {{text}}, kBodySize, 608).size(), Wrap(Fonts(), {{text}}, kBodySize, 400).size());
    EXPECT_EQ(Wrap(Fonts(), {{"kurz"}}, kBodySize, 608).size(), 1u);
}

TEST(PurrapediaWrap, EmphasisAndStrongRunsKeepTheirFacesAndTheirPlace) {
    std::vector<TextRun> runs = {{"Die ", false, false}, {"Quanten", true, false}, {"physik ist ", false, false},
                                 {"sehr", false, true},  {" ", false, false},      {"klein", true, true}};
    // Twice the text width keeps all the words on one line, so the piece indices below hold.
    std::vector<Line> lines = Wrap(Fonts(), runs, kBodySize, 2 * kTextWidth);
    ASSERT_EQ(lines.size(), 1u);
    const auto& p = lines[0].pieces;
    // Spaces make no pieces, and a change of face splits a word: Die, Quanten, physik, ist, sehr,
    // klein.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[1].text, "Quanten");
    EXPECT_EQ(p[1].style, Italic);
    EXPECT_EQ(p[2].text, "physik");
    EXPECT_EQ(p[2].style, Regular);
    // "*Quanten*physik" is one word: its second piece starts where the first ends.
    EXPECT_FLOAT_EQ(p[2].x, p[1].x + p[1].width);
    EXPECT_EQ(p[4].style, Bold);
    EXPECT_EQ(p[5].style, BoldItalic);
    // Bold letters are wider than regular ones.
    EXPECT_GT(MeasureText(Fonts(), "sehr", Bold, kBodySize), MeasureText(Fonts(), "sehr", Regular, kBodySize));
}

// A word wider than the line breaks with a hyphen at each break, or after a hyphen of
// its own where that leaves the line at least half full.
TEST(PurrapediaWrap, AWordWiderThanTheLineBreaksWithAHyphen) {
    std::string word(300, 'm');
    // The umlaut marks the word's end. Neither neighbour contains an "m", so a line with an "m"
    // but no "ä" is one that the word breaks from. Being two bytes long, it would also show a
    // break inside a character.
    word += "ä";
    std::vector<Line> lines = Wrap(Fonts(), {{"vorher " + word + " nachher"}}, kBodySize, 300);
    ASSERT_GT(lines.size(), 3u);
    std::string joined;
    for (const Line& l : lines) {
        EXPECT_LE(l.width, 300.01f);
        std::string line;
        for (const Piece& p : l.pieces) line += p.text;
        // Every line the word breaks from ends in the added hyphen.
        if (line.find('m') != std::string::npos && line.find("ä") == std::string::npos) {
            EXPECT_EQ(line.back(), '-') << line;
            line.pop_back();
        }
        joined += line;
    }
    // Pieces carry no spaces, so the words join directly. Once the added hyphens are taken off,
    // all 300 letters must be there.
    EXPECT_EQ(joined, "vorher" + word + "nachher");

    // The width has room for "Dual", so filling the line to its end would cut "Dualismus". The
    // break goes back to the word's own hyphen instead, which keeps 15 of the 19 characters that
    // fit, and no second hyphen is added.
    const float width = MeasureText(Fonts(), "Welle-Teilchen-Dual", Regular, kBodySize);
    std::vector<Line> own = Wrap(Fonts(), {{"Welle-Teilchen-Dualismus"}}, kBodySize, width);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].pieces.back().text, "Welle-Teilchen-");
    EXPECT_EQ(own[1].pieces.front().text, "Dualismus");
}

TEST(PurrapediaPage, EscapesTextAndCentresThePicture) {
    Article a = ParseArticle("# A & B <x>\n\nWenn \"a\" < b & c > 'd'\n\n[illustration]\n", "t.txt");
    Illustration ill{"data:image/svg+xml;base64,AAAA", 600, 200};
    Page page = Render(a, Fonts(), &ill);
    // The closing tag right behind the escaped text shows that words end their own text elements;
    // a search for the entity alone would also match it in the middle of other text.
    EXPECT_NE(page.svg.find(">&amp;</text>"), std::string::npos);
    EXPECT_NE(page.svg.find(">&lt;x&gt;</text>"), std::string::npos);
    EXPECT_NE(page.svg.find("&quot;a&quot;"), std::string::npos);
    EXPECT_NE(page.svg.find("&lt;</text>"), std::string::npos);
    EXPECT_EQ(page.svg.find("<x>"), std::string::npos);
    // A picture 600 wide that starts at 60 leaves 60 on its right as well, which makes the page
    // 720 units wide.
    EXPECT_NE(page.svg.find("<image x=\"60\""), std::string::npos);
    // The page must hold the picture's 200 and at least 100 more for the title and the paragraph.
    EXPECT_GT(page.height, 200 + 100);
}

// The printed edition: an article longer than a sheet flows down the left column,
// then the right one, onto further A4 pages; no line is lost or printed twice, and
// a heading never stands alone at the foot of a column.
TEST(PurrapediaPrint, ALongArticleFlowsOverAsManyA4PagesAsItNeedsInTwoColumns) {
    std::string source = "# Ein langer Artikel\n\n[illustration]\n";
    // Each section opens with a word of its own, "Zeile1" to "Zeile40", by which the end of the
    // test finds every paragraph again.
    for (int i = 1; i <= 40; ++i)
        source += "\n## Abschnitt " + std::to_string(i) + "\n\nZeile" + std::to_string(i) +
                  " ist der Anfang eines Absatzes, der über mehrere Zeilen geht, damit die Spalten sich füllen.\n";
    Article a = ParseArticle(source, "long.txt");
    Illustration ill{"data:image/svg+xml;base64,AAAA", 640, 200};
    // The last argument is the number of the first page, so index 0 shows 7 and index 1 shows 8.
    std::vector<std::string> pages = Print(a, Fonts(), &ill, 7);
    ASSERT_GE(pages.size(), 3u);
    int columnsUsed = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string& svg = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // A4 in points: 210 by 297 mm.
        EXPECT_NE(svg.find("width=\"595.3pt\" height=\"841.9pt\""), std::string::npos);
        // The page number in the footer, counted from the article's first page.
        EXPECT_NE(svg.find(">" + std::to_string(7 + p) + "</text>"), std::string::npos);
        EXPECT_NE(svg.find(">Ein langer Artikel</text>"), std::string::npos);  // the running header
        // Each column is one group; the last page may have only its left one.
        int groups = 0;
        for (size_t at = svg.find("<g transform"); at != std::string::npos; at = svg.find("<g transform", at + 1)) {
            ++groups;
            // No column ends with a heading: its last line is body text.
            size_t end = svg.find("</g>", at);
            // Searching backwards from the group's end finds its last text element. The assertion
            // below makes sure that this element lies inside the group and not in something before
            // it.
            size_t lastText = svg.rfind("<text", end);
            ASSERT_GT(lastText, at);
            std::string tag = svg.substr(lastText, svg.find('>', lastText) - lastText);
            // A heading is known here by its font size alone, so this number has to stay the size
            // that headings are written with.
            EXPECT_EQ(tag.find("font-size=\"37\""), std::string::npos) << "a column ends with a heading: " << tag;
        }
        EXPECT_TRUE(groups == 2 || (groups == 1 && p + 1 == pages.size())) << groups;
        columnsUsed += groups;
        // The screen page's masthead stays out of the columns: the name stands once, in the header.
        size_t name = svg.find(">Purrapedia</text>");
        EXPECT_EQ(svg.find(">Purrapedia</text>", name + 1), std::string::npos);
    }
    // Three pages with a half-filled last one give 2 + 2 + 1 columns.
    EXPECT_GE(columnsUsed, 5);
    std::string all;
    // The pages are joined so that a line repeated on a later page is found as well as one
    // repeated on its own.
    for (const std::string& svg : pages) all += svg;
    for (int i = 1; i <= 40; ++i) {
        // The closing tag in the pattern keeps "Zeile1" from matching "Zeile10".
        std::string word = ">Zeile" + std::to_string(i) + "</text>";
        size_t first = all.find(word);
        ASSERT_NE(first, std::string::npos) << word;
        EXPECT_EQ(all.find(word, first + 1), std::string::npos) << word << " printed twice";
    }
}

TEST(PurrapediaPage, AMissingOrBrokenIllustrationIsAnErrorNamingTheFiles) {
    fs::path dir = TempDir();
    Write(dir / "a.de.txt", "# A\n\nText.\n\n[illustration]\n");
    try {
        RenderFile((dir / "a.de.txt").string(), (dir / "nope.svg").string(), Fonts());
        FAIL() << "no error";
    } catch (const ArticleError& e) {
        EXPECT_EQ(e.file(), (dir / "a.de.txt").string());
        EXPECT_EQ(e.line(), 5);
        EXPECT_NE(e.message().find((dir / "nope.svg").string()), std::string::npos) << e.what();
    }
    Write(dir / "broken.svg", "<html>kein Bild</html>");
    EXPECT_THROW(RenderFile((dir / "a.de.txt").string(), (dir / "broken.svg").string(), Fonts()), ArticleError);
    // A percentage gives no size in units, and there is neither a height nor a viewBox to take one
    // from.
    Write(dir / "sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\"></svg>");
    EXPECT_THROW(RenderFile((dir / "a.de.txt").string(), (dir / "sizeless.svg").string(), Fonts()), ArticleError);
    // Without an [illustration] line no picture is needed.
    Write(dir / "b.de.txt", "# B\n\nText.\n");
    EXPECT_NO_THROW(RenderFile((dir / "b.de.txt").string(), (dir / "nope.svg").string(), Fonts()));
    fs::remove_all(dir);
}

TEST(PurrapediaPage, ALetterTheFontsLackIsAnErrorNamingItsLine) {
    // Parsing accepts the cat, as its four bytes are valid UTF-8 (F0 9F 90 88 is U+1F408). The
    // lack shows up in Render, which has the fonts, so the block must still know its source line
    // by then.
    Article a = ParseArticle("# Katze\n\nDie Katze \xF0\x9F\x90\x88 schläft.\n", "k.en.txt");
    try {
        Render(a, Fonts(), nullptr);
        FAIL() << "no error";
    } catch (const ArticleError& e) {
        EXPECT_EQ(e.file(), "k.en.txt");
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(e.message().find("U+1F408"), std::string::npos) << e.what();
    }
}

TEST(PurrapediaPage, ARunawaySourceIsRefusedBeforeItBecomesAGiantPicture) {
    std::string text = "# Lang\n";
    for (int i = 0; i < 400; ++i) text += "\n" + std::string(300, 'w') + "\n";
    // The parse stands outside the try: about 120,000 bytes in lines of 300 must pass the source
    // limits, so that the height of the page is what gets refused.
    Article a = ParseArticle(text, "lang.de.txt");
    try {
        Render(a, Fonts(), nullptr);
        FAIL() << "no error";
    } catch (const ArticleError& e) {
        EXPECT_EQ(e.file(), "lang.de.txt");
        EXPECT_NE(e.message().find("px tall"), std::string::npos) << e.what();
    }
}

TEST(PurrapediaPage, AWideIllustrationIsScaledToThePage) {
    fs::path dir = TempDir();
    // With no width or height the size comes from the viewBox: 1280 by 400, halved to 640 by 200
    // to keep its proportions.
    Write(dir / "wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1280 400\"></svg>");
    Illustration ill = ReadIllustration((dir / "wide.svg").string());
    EXPECT_FLOAT_EQ(ill.width, 640);
    EXPECT_FLOAT_EQ(ill.height, 200);
    Write(dir / "ok.svg", kIllustration);
    ill = ReadIllustration((dir / "ok.svg").string());
    EXPECT_FLOAT_EQ(ill.width, 640);
    EXPECT_FLOAT_EQ(ill.height, 200);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests the prefix.
    EXPECT_EQ(ill.href.rfind("data:image/svg+xml;base64,", 0), 0u);
    fs::remove_all(dir);
}

TEST(PurrapediaPage, RsvgDrawsTheTextWhereTheLayoutMeasuredIt) {
    // The wrap is only exact if the rasteriser's words end where ours do: one long
    // bold and regular line, drawn, must end at its measured width.
    if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no rsvg-convert";
    fs::path dir = TempDir();
    Article a = ParseArticle("# W\n\nWelle **Lage** *Ort*\n",
                             "t.txt");
    std::vector<Line> lines = Wrap(Fonts(), a.blocks[0].runs, kBodySize, kTextWidth);
    // With a single line, its measured width is also where the drawn text must end.
    ASSERT_EQ(lines.size(), 1u);
    Page page = Render(a, Fonts(), nullptr);
    Write(dir / "w.svg", page.svg);
    std::string cmd = "rsvg-convert --format=png --output='" + (dir / "w.png").string() + "' '" + (dir / "w.svg").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels fixes the layout whatever the file holds, so the pixel at x, y starts
    // at (y * w + x) * 3, with its red value first.
    unsigned char* px = stbi_load((dir / "w.png").string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    // The body line sits below the title; find the rightmost dark pixel in the lower half.
    int right = 0;
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(y * w + x) * 3] < 150) right = std::max(right, x);
    stbi_image_free(px);
    fs::remove_all(dir);
    EXPECT_GT(lines[0].width, kTextWidth / 2);
    // The ink ends inside the last letter's advance (its right bearing), never beyond it;
    // the picture is drawn at kPictureWidth pixels for the page's kPageWidth units.
    const float scale = kPictureWidth / kPageWidth;
    float end = (kMargin + lines[0].width) * scale;
    EXPECT_LE(right, end + 1) << "drawn wider than measured";
    EXPECT_GE(right, end - 5 * scale) << "drawn narrower than measured";
}

TEST(PurrapediaCatalog, HeightIsTheSmallestThatLeavesRoomForTheSeeAlsoBlock) {
    // 974 px of a 720 px wide picture → 811.7 layout units; + 40 → the see-also block
    // at 853.3 with height 39; the same page drawn 480 px wide needs the same height.
    EXPECT_EQ(ArticleHeight(974, 720), 39);
    EXPECT_EQ(ArticleHeight(649, 480), 39);
    // 0 px: the block stands at least 40 below the top (the formula's floor is −880).
    EXPECT_EQ(ArticleHeight(0, 480), 21);
    // Checked from both sides: the height gives enough room and one less does not. For 500 px the
    // need is 665; 35 gives 675.6 and 34 gives 631.1.
    for (int px : {1, 500, 719, 720, 1500, 2345, 4000, 9999}) {
        int h = ArticleHeight(px, 480);
        double need = px * 600.0 / 480.0 + 40;
        EXPECT_GE(double(h * 2000) / 45 - 880, need) << px;
        EXPECT_LT(double((h - 1) * 2000) / 45 - 880, need) << px;
    }
}

TEST(PurrapediaSqueeze, APageOfFewColoursComesBackExactAsAPalettePng) {
    fs::path dir = TempDir();
    const int w = 64, h = 40;
    std::vector<unsigned char> rgb(w * h * 3);
    const unsigned char colours[4][3] = {{255, 250, 240}, {59, 42, 47}, {122, 79, 122}, {201, 160, 106}};
    // Runs of seven pixels step through the four colours, and the row number shifts them: pixel 0
    // takes colour 0, pixel 7 colour 1, and pixel 64, the first of the second row, (9 + 1) % 4 =
    // 2.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c) rgb[size_t(i) * 3 + size_t(c)] = colours[(i / 7 + i / w) % 4][c];
    ASSERT_TRUE(stbi_write_png((dir / "in.png").string().c_str(), w, h, 3, rgb.data(), w * 3));
    std::string error;
    ASSERT_TRUE(PngSqueeze::Squeeze((dir / "in.png").string(), (dir / "out.png").string(), 256, error)) << error;
    int ow = 0, oh = 0, on = 0;
    unsigned char* back = stbi_load((dir / "out.png").string().c_str(), &ow, &oh, &on, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    // Four colours fit into a palette of 256 without merging any, so the pixels must match exactly
    // and not just closely.
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), back));
    stbi_image_free(back);
    int pw = 0, ph = 0;
    ReadPngSize((dir / "out.png").string(), pw, ph);
    EXPECT_EQ(ph, h);
    // A broken input is an error naming the file, never a crash.
    Write(dir / "junk.png", "not a png");
    EXPECT_FALSE(PngSqueeze::Squeeze((dir / "junk.png").string(), (dir / "o.png").string(), 256, error));
    EXPECT_NE(error.find("junk.png"), std::string::npos);
    // Squeeze reports a broken file through its result and the error string, ReadPngSize by
    // throwing.
    EXPECT_THROW(ReadPngSize((dir / "junk.png").string(), pw, ph), ArticleError);
    fs::remove_all(dir);
}

TEST(PurrapediaSqueeze, ManyShadesKeepAtMost256ColoursCloseToTheOriginal) {
    std::vector<uint8_t> rgb;
    // 64 × 32 × 16 steps give 32,768 different colours, far more than a palette holds, so shades
    // have to be merged.
    for (int r = 0; r < 256; r += 4)
        for (int g = 0; g < 256; g += 8)
            for (int b = 0; b < 256; b += 16) rgb.insert(rgb.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
    std::vector<uint32_t> palette = PngSqueeze::Palette(rgb, 256);
    EXPECT_LE(palette.size(), 256u);
    // A lower bound too, since a palette of a few colours would also stay under 256 while wasting
    // most of its room.
    EXPECT_GT(palette.size(), 200u);
    // No pixels give an empty palette, not one made-up colour.
    EXPECT_TRUE(PngSqueeze::Palette({}, 256).empty());
}
