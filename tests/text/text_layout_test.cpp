/*
 * Checks text layout against independent numbers: widths from stb_truetype's tables, heights from
 * the font's ascent and descent, and breaks from lists of expected lines. Several tests measure a
 * text first and feed the result back as a wrap width or box offset, so a wrong measure upsets
 * them too. Glyph counts, faces and glyph indices cover the tags and the missing characters.
 */
#include <stb_truetype.h>

#include <algorithm>

#include "tests/text/text_fixture.hpp"

namespace {

// The unwrapped width of plain text straight from stb_truetype's own tables: the
// oracle for the layout's advances and kerning.
float StbWidth(const FontFace& face, const std::u32string& text, float fontSize) {
    const stbtt_fontinfo& info = face.info();
    // Maps one em to fontSize, the same convention the layout uses, so at size 40 a font unit of a
    // 2048-unit em is 40 / 2048.
    float scale = stbtt_ScaleForMappingEmToPixels(&info, fontSize);
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&info, int(text[i]), &adv, &lsb);
        w += adv * scale;
        // Kerning belongs to a pair, so the last character adds none and a one-character string
        // gives its bare advance.
        if (i + 1 < text.size()) w += stbtt_GetCodepointKernAdvance(&info, int(text[i]), int(text[i + 1])) * scale;
    }
    return w;
}

// A wrapWidth of 0 means no wrapping; lines then end only at a newline.
TextSettings Size(float fontSize, float wrapWidth = 0) {
    TextSettings s;
    s.fontSize = fontSize;
    s.wrapWidth = wrapWidth;
    return s;
}

}  // namespace

TEST_F(TextTest, PreferredSizeOfAKnownString) {
    TextSettings s = Size(40);
    // "Tomate" has kerning pairs (T-o), so a width without kerning would differ.
    float width = PreferredWidth(*fonts, "Tomate", s);
    EXPECT_NEAR(width, StbWidth(fonts->Face(Regular), U"Tomate", 40), 1e-3f);
    float unkerned = 0;
    // Summing one-character strings leaves out the kerning, which must make the real width smaller
    // by more than 1 at size 40.
    for (char32_t c : std::u32string(U"Tomate")) unkerned += StbWidth(fonts->Face(Regular), std::u32string(1, c), 40);
    EXPECT_LT(width, unkerned - 1);
    // DejaVu Sans: ascent 1901 and descent -483 font units of 2048 per em, no line gap.
    EXPECT_NEAR(PreferredHeight(*fonts, "Tomate", s), 40 * 2384.0f / 2048.0f, 1e-3f);
    EXPECT_NEAR(PreferredHeight(*fonts, "eins\nzwei\ndrei", s), 3 * 40 * 2384.0f / 2048.0f, 1e-3f);
    s.lineSpacing = 1.5f;
    // Line spacing stretches the step between lines but not the first line: 1 + 1.5 = 2.5 line
    // heights of 46.56, about 116.4.
    EXPECT_NEAR(PreferredHeight(*fonts, "eins\nzwei", s), 40 * 2384.0f / 2048.0f * 2.5f, 1e-3f);
    EXPECT_EQ(PreferredWidth(*fonts, "", s), 0);
    EXPECT_EQ(PreferredHeight(*fonts, "", s), 0);
}

TEST_F(TextTest, PreferredWidthIgnoresWrappingAndHeightFollowsIt) {
    const char* text = "Der Kater schläft auf dem warmen Fensterbrett.";
    float unwrapped = PreferredWidth(*fonts, text, Size(10));
    // Compared exactly: the wrap width must not enter the preferred width at all.
    EXPECT_EQ(PreferredWidth(*fonts, text, Size(10, unwrapped / 3)), unwrapped);
    float oneLine = PreferredHeight(*fonts, text, Size(10));
    float wrapped = PreferredHeight(*fonts, text, Size(10, unwrapped / 3));
    EXPECT_GE(wrapped, 3 * oneLine);
    // Exactly as wide as the text itself is still one line.
    EXPECT_EQ(PreferredHeight(*fonts, text, Size(10, unwrapped)), oneLine);
    // Scaling the font scales both sizes.
    EXPECT_NEAR(PreferredWidth(*fonts, text, Size(20)), 2 * unwrapped, 1e-3f);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWordsByCharacters) {
    float ten = 10;
    auto width = [&](const char* t) { return PreferredWidth(*fonts, t, Size(ten)); };
    float eins = width("eins zwei");
    // Just below the narrower of the two word pairs, so neither pair fits and each word gets its
    // own line.
    float narrow = std::min(eins, width("zwei drei")) - 0.1f;
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"eins zwei drei", eins + 0.1f, {"eins zwei", "drei"}},
        {"eins zwei drei", narrow, {"eins", "zwei", "drei"}},
        {"eins    zwei", std::max(width("eins"), width("zwei")) + 1, {"eins", "zwei"}},  // spaces vanish at the break
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb\n", 0, {"a", "", "b", ""}},
        {"eins zwei\ndrei vier", std::max(eins, width("drei vier")) + 0.1f, {"eins zwei", "drei vier"}},
        {"Grüße", 1, {"G", "r", "ü", "ß", "e"}},  // narrower than any letter: one each
    };
    for (const Case& c : cases) {
        TextLayout layout = Layout(c.text, Size(ten, c.width));
        // LineTexts trims trailing spaces but not leading ones, so a space carried over to the
        // next line would fail here.
        EXPECT_EQ(LineTexts(c.text, layout), c.lines) << c.text << " at " << c.width;
    }
}

TEST_F(TextTest, ALongWordBreaksIntoPiecesThatFit) {
    const std::string word = "Donaudampfschifffahrtsgesellschaftskapitän";
    float width = PreferredWidth(*fonts, "Donaudampf", Size(10));
    TextLayout layout = Layout("Ein " + word + " kommt", Size(10, width));
    std::vector<std::string> lines = LineTexts("Ein " + word + " kommt", layout);
    // "Ein", at least three pieces of the long word, and the line that ends in "kommt".
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines.front(), "Ein");
    EXPECT_EQ(lines.back().substr(lines.back().size() - 5), "kommt");
    std::string joined;
    for (size_t i = 1; i + 1 < lines.size(); ++i) joined += lines[i];
    // The whole word must lie between the first and the last line, so its tail may not share the
    // line with "kommt".
    EXPECT_EQ(joined.substr(0, word.size()), word);
    for (const TextLine& l : layout.lines) EXPECT_LE(l.width, width * 1.0001f);
}

TEST_F(TextTest, AlignsLinesInTheBox) {
    TextSettings s = Size(10);
    s.box = {100, 50};
    float w = PreferredWidth(*fonts, "Hallo", s);
    float h = PreferredHeight(*fonts, "Hallo", s);
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        Vector2 origin;  // lower left of the text block
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, {0, 50 - h}},
        {HorizontalAlign::Center, VerticalAlign::Middle, {(100 - w) / 2, (50 - h) / 2}},
        {HorizontalAlign::Right, VerticalAlign::Bottom, {100 - w, 0}},
    };
    for (const Case& c : cases) {
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        TextLayout layout = Layout("Hallo", s);
        EXPECT_NEAR(layout.origin.x, c.origin.x, 1e-3f);
        EXPECT_NEAR(layout.origin.y, c.origin.y, 1e-3f);
        EXPECT_NEAR(layout.glyphs.front().x, c.origin.x, 1e-3f);
        // A glyph's y is its baseline: the top of the block, origin plus h, less the ascent, which
        // the family gives for font size 1 and so is multiplied by 10.
        EXPECT_NEAR(layout.glyphs.front().y, c.origin.y + h - fonts->ascent() * 10, 1e-3f);
    }
    // Centred lines of different widths share a centre.
    s.horizontal = HorizontalAlign::Center;
    TextLayout two = Layout("i\nWWW", s);
    for (const TextLine& l : two.lines)
        EXPECT_NEAR(two.glyphs[size_t(l.firstGlyph)].x + l.width / 2, 50, 1e-3f);
}

TEST_F(TextTest, BoldAndItalicPickTheirFaces) {
    // The nested part checks that tags count: the inner closing tag ends one level of bold, so c
    // is still bold and d is the first regular letter after it.
    TextLayout layout = Layout("<b>B</b><i>I</i><b><i>X</i></b>R<b>a<b>b</b>c</b>d");
    std::vector<FontStyle> expected = {Bold, Italic, BoldItalic, Regular, Bold, Bold, Bold, Regular};
    ASSERT_EQ(layout.glyphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(layout.glyphs[i].face, &fonts->Face(expected[i])) << i;
    for (FontStyle s : {Regular, Bold, Italic, BoldItalic}) EXPECT_TRUE(fonts->HasOwnFace(s));
    EXPECT_GT(PreferredWidth(*fonts, "<b>Hallo</b>", {}), PreferredWidth(*fonts, "Hallo", {}));
}

TEST_F(TextTest, UnknownTagsAndPlainTextShowAsTyped) {
    // An unknown tag keeps its characters: 3 for the opening tag, 1 for x and 4 for the closing
    // tag make 8.
    EXPECT_EQ(Layout("<u>x</u>").glyphs.size(), 8u);
    EXPECT_EQ(Layout("a <3 b").glyphs.size(), 6u);
    TextSettings plain;
    plain.richText = false;
    TextLayout layout = Layout("<b>x</b>", plain);
    EXPECT_EQ(layout.glyphs.size(), 8u);
    for (const LaidOutGlyph& g : layout.glyphs) EXPECT_EQ(g.face, &fonts->Face(Regular));
    // A closing tag that closes nothing is dropped.
    EXPECT_EQ(Layout("a</b>b").glyphs.size(), 2u);
}

TEST_F(TextTest, GermanCharactersHaveRealGlyphsInEveryFace) {
    const std::string german = "äöüÄÖÜß „Grüße“ … ‚x‘ – é";
    for (const char* tag : {"", "b", "i"}) {
        // The empty tag stands for plain text; the bold italic face needs two tags and is checked
        // after the loop.
        std::string text = *tag ? std::string("<") + tag + ">" + german + "</" + tag + ">" : german;
        TextLayout layout = Layout(text);
        EXPECT_EQ(layout.missingGlyphs, 0) << tag;
        // Glyph index 0 is the font's own "missing" glyph, so a character the face lacks would
        // show up here as well as in missingGlyphs.
        for (const LaidOutGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0) << tag;
    }
    TextLayout both = Layout("<b><i>" + german + "</i></b>");
    EXPECT_EQ(both.missingGlyphs, 0);
    // A character DejaVu Sans does not have is counted, and drawn as the box.
    TextLayout cjk = Layout("猫");
    EXPECT_EQ(cjk.missingGlyphs, 1);
    EXPECT_EQ(cjk.glyphs.at(0).glyph, 0);
}

TEST_F(TextTest, EllipsisIsOneGlyphNotThreeDots) {
    TextLayout layout = Layout("…");
    ASSERT_EQ(layout.glyphs.size(), 1u);
    EXPECT_EQ(layout.glyphs[0].glyph, fonts->Face(Regular).GlyphIndex(0x2026));
    // Guards against a layout that replaces the ellipsis with a full stop.
    EXPECT_NE(layout.glyphs[0].glyph, fonts->Face(Regular).GlyphIndex('.'));
}
