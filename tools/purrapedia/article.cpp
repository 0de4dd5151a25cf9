/*
 * Reads article sources and the article index, and refuses anything outside their small markup
 * with an error that names file and line. SplitLines comes first for both formats: it checks size,
 * encoding and control characters, so the later steps can work on bytes without meeting broken
 * UTF-8. ParseArticle sorts the lines into blocks and hands the text of each to ParseInline, which
 * splits it at the star marks. ParseIndex reads one article per line and checks the see-also names
 * once the whole list is known. The first error ends the parse; no partial result is returned.
 */
#include "tools/purrapedia/article.hpp"

#include <fstream>
#include <set>
#include <sstream>

// A line of 0 stands for the file as a whole and is left out: "cats.txt:12: message" with a line,
// "cats.txt: message" without.
ArticleError::ArticleError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

// ParseArticle also calls this while it is still building the article, to refuse a second picture.
bool Article::HasIllustration() const {
    for (const auto& b : blocks)
        if (b.kind == ArticleBlock::Kind::Illustration) return true;
    return false;
}

namespace {

// Byte length of the well-formed UTF-8 sequence at `pos`, or 0 when it is broken
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
size_t Utf8SequenceAt(std::string_view s, size_t pos) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp, minimum;
    // The lead byte gives the length and the first bits; minimum is the smallest code point that
    // needs that length. For ü, the bytes C3 BC give 3, then 3 * 64 + 0x3C = 0xFC.
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, minimum = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, minimum = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, minimum = 0x10000;
    else return 0;
    // This must come before the loop, which reads n - 1 bytes further on.
    if (pos + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        unsigned char d = static_cast<unsigned char>(s[pos + i]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // C0 80 decodes to 0, which is below 0x80 and therefore overlong, although its bits have the
    // right pattern.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// An empty line counts as blank too.
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// Strips spaces and tabs. The result is a view into the same text and lives no longer than that
// text does.
std::string_view Trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The source split into lines, checked for encoding, control characters and length.
std::vector<std::string_view> SplitLines(std::string_view text, const std::string& file) {
    if (text.size() > kMaxSourceBytes)
        throw ArticleError(file, 1, "the file is larger than " + std::to_string(kMaxSourceBytes) + " bytes");
    // A byte order mark is dropped, as it would otherwise stand before the # of the title.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The comparison includes the end, so empty text still gives one empty line and text ending in
    // a newline gives an empty last one, which is taken off below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Windows line ends lose their carriage return here. One in the middle of a line stays and
        // is refused as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        int number = int(lines.size()) + 1;
        if (line.size() > kMaxSourceLine)
            throw ArticleError(file, number, "line longer than " + std::to_string(kMaxSourceLine) + " bytes");
        // Moves on by whole characters, so the control character test sees single-byte characters
        // and not the inside of longer ones.
        for (size_t i = 0; i < line.size();) {
            size_t n = Utf8SequenceAt(line, i);
            if (n == 0) throw ArticleError(file, number, "invalid UTF-8 at byte " + std::to_string(i + 1) + " of the line");
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (n == 1 && c < 0x20 && c != '\t')
                throw ArticleError(file, number, "control character " + std::to_string(int(c)) + " in the text");
            i += n;
        }
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    // A file ending in a newline has no extra empty line.
    if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
    // The lines are views into the caller's text, which must outlive them.
    return lines;
}

// A paragraph's text with the source line of every byte, so that an inline error
// (an unclosed star) names the line it started on.
struct Gathered {
    std::string text;
    // Holds exactly one entry per byte of text, so both must grow together; ParseInline looks up
    // lineOf with its position in text.
    std::vector<int> lineOf;
    void Add(std::string_view part, int line) {
        // Source lines are joined by one space, which counts as part of the new line. Nothing is
        // put before the first part.
        if (!text.empty()) {
            text += ' ';
            lineOf.push_back(line);
        }
        text.append(part);
        lineOf.insert(lineOf.end(), part.size(), line);
    }
};

// Stars switch emphasis on and off, and each stretch between them becomes a run with the state it
// was written in. "a **b** c" gives "a ", then "b" as strong, then " c".
std::vector<TextRun> ParseInline(const Gathered& g, const std::string& file) {
    std::vector<TextRun> runs;
    bool em = false, strong = false;
    int emLine = 0, strongLine = 0;
    std::string current;
    // Two marks in a row leave nothing between them, and no empty run is made.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, em, strong});
        current.clear();
    };
    const std::string& s = g.text;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '*') {
            // The text so far belongs to the old state, so it is stored before the switch changes.
            flush();
            // A double star is looked for first; otherwise it would switch emphasis on and
            // straight off again.
            if (i + 1 < s.size() && s[i + 1] == '*') {
                strong = !strong;
                // Set on closing as well, but read only if the mark is still open at the end, when
                // it holds the line of the last opening.
                strongLine = g.lineOf[i];
                ++i;
            } else {
                em = !em;
                emLine = g.lineOf[i];
            }
            continue;
        }
        if (c == '`') throw ArticleError(file, g.lineOf[i], "unknown markup: ` (code marks are not part of an article)");
        // A single underscore is ordinary text.
        if (c == '_' && i + 1 < s.size() && s[i + 1] == '_')
            throw ArticleError(file, g.lineOf[i], "unknown markup: __ (strong runs are written **strong**)");
        // Brackets are allowed in running text; it is the "](" of a link that is refused.
        if (c == ']' && i + 1 < s.size() && s[i + 1] == '(')
            throw ArticleError(file, g.lineOf[i], "unknown markup: [text](link) (articles carry no links)");
        current += c;
    }
    flush();
    // If both kinds are still open, the strong one is reported.
    if (strong) throw ArticleError(file, strongLine, "** opened here is never closed");
    if (em) throw ArticleError(file, emLine, "* opened here is never closed");
    // Whitespace only between two marks (as in "**a** *b*") stays a plain space run.
    return runs;
}

}  // namespace

// Works line by line with at most one open block, a paragraph or a bullet, whose text gathers
// until something closes it. Headings and the illustration are complete on their own line. The
// order of the checks matters: each kind of markup is recognised or refused before the rest is
// taken as plain text.
Article ParseArticle(std::string_view text, const std::string& file) {
    std::vector<std::string_view> lines = SplitLines(text, file);
    if (lines.empty() || IsBlank(lines[0])) throw ArticleError(file, 1, "the first line must be the title: # Title");
    std::string_view first = lines[0];
    // "## Title" already fails the first test; the second refuses "# # Title".
    if (first.substr(0, 2) != "# " || first.substr(0, 3) == "# #")
        throw ArticleError(file, 1, "the first line must be the title: # Title");
    Article article;
    article.file = file;
    article.title = std::string(Trim(first.substr(2)));
    if (article.title.empty()) throw ArticleError(file, 1, "the title is empty");
    if (article.title.find('*') != std::string::npos) throw ArticleError(file, 1, "the title cannot carry * marks");

    Gathered open;
    ArticleBlock::Kind openKind = ArticleBlock::Kind::Paragraph;
    // The line on which the open block began; 0 means none is open.
    int openLine = 0;
    auto close = [&] {
        // Nothing may be open, as after a blank line or a heading, so callers need not check
        // first.
        if (openLine == 0) return;
        ArticleBlock b;
        b.kind = openKind;
        b.line = openLine;
        b.runs = ParseInline(open, file);
        // "- " with no text on its line or below it ends up here, and the error names the bullet's
        // line, not the line that closed it.
        if (b.runs.empty()) throw ArticleError(file, openLine, "empty bullet item");
        article.blocks.push_back(std::move(b));
        open = Gathered{};
        openLine = 0;
    };

    for (size_t i = 1; i < lines.size(); ++i) {
        int number = int(i) + 1;
        std::string_view line = lines[i];
        std::string_view trimmed = Trim(line);
        if (trimmed.empty()) {
            close();
            continue;
        }
        // Tested on the untrimmed line, so a heading must start in the first column. An indented
        // one falls through to the error below, and so does "## # x".
        if (line.substr(0, 3) == "## " && line.substr(0, 4) != "## #") {
            close();
            ArticleBlock b;
            b.kind = ArticleBlock::Kind::Heading;
            b.line = number;
            Gathered g;
            g.Add(Trim(line.substr(3)), number);
            // Checked before the inline parse, so a bare "## " gets its own message.
            if (g.text.empty()) throw ArticleError(file, number, "empty heading");
            b.runs = ParseInline(g, file);
            article.blocks.push_back(std::move(b));
            continue;
        }
        // Whatever still starts with # is wrong: a second title, deeper levels such as ###, a #
        // without a space, or an indented heading.
        if (trimmed[0] == '#') {
            if (line.substr(0, 2) == "# ") throw ArticleError(file, number, "a second title: only the first line is # Title");
            throw ArticleError(file, number, "unknown markup: " + std::string(trimmed.substr(0, trimmed.find(' '))) +
                                                 " (headings are written ## Heading)");
        }
        if (trimmed == "[illustration]") {
            // The picture may follow a paragraph without a blank line, so that paragraph is stored
            // first to keep the blocks in order.
            close();
            if (article.HasIllustration()) throw ArticleError(file, number, "a second [illustration]: an article has one picture");
            article.blocks.push_back({ArticleBlock::Kind::Illustration, {}, number});
            continue;
        }
        // Comes after the one known tag, so a misspelt tag is an error and does not turn up as
        // text in the article.
        if (trimmed[0] == '[' && trimmed.back() == ']')
            throw ArticleError(file, number, "unknown markup: " + std::string(trimmed) + " (only [illustration] is known)");
        if (line.substr(0, 2) == "- ") {
            // Each bullet closes the one before it, so list items need no blank lines between
            // them.
            close();
            openKind = ArticleBlock::Kind::Bullet;
            openLine = number;
            open.Add(Trim(line.substr(2)), number);
            continue;
        }
        // "* " needs its space here, so a paragraph may still begin with *emphasis* or **strong**
        // text.
        if (trimmed == "-" || trimmed.substr(0, 2) == "* " || trimmed.substr(0, 2) == "+ " || trimmed[0] == '>' ||
            trimmed[0] == '|' || trimmed[0] == '<')
            throw ArticleError(file, number, "unknown markup at the start of the line: " + std::string(trimmed.substr(0, 2)) +
                                                 " (bullets start with \"- \")");
        // A line under a bullet continues the item; otherwise it opens or continues a paragraph.
        if (openLine == 0) {
            openKind = ArticleBlock::Kind::Paragraph;
            openLine = number;
        }
        open.Add(trimmed, number);
    }
    // The last block has no blank line after it to close it.
    close();
    return article;
}

// Reads in chunks and checks the limit after each one, so a huge file costs at most maxBytes plus
// one buffer of memory.
std::string ReadWholeFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArticleError(path, 0, "cannot be read");
    std::string bytes;
    char buffer[65536];
    // The last chunk is usually short: the read then fails, but gcount still tells how many bytes
    // arrived. An empty file gives an empty string.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, size_t(in.gcount()));
        if (bytes.size() > maxBytes) throw ArticleError(path, 0, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    return bytes;
}

Article ReadArticle(const std::string& path) { return ParseArticle(ReadWholeFile(path, kMaxSourceBytes), path); }

namespace {
// Accepts up to 64 characters such as "house cat"; "House", "house-cat" and names with two spaces
// in a row fail.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == ' ' || name.back() == ' ') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Looking at name[i - 1] is in range: a space at the front was refused above, so a space
        // found here has a character before it.
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == ' ' && name[i - 1] != ' ');
        if (!ok) return false;
    }
    return true;
}
}  // namespace

// Each line holds a name, and after a tab its see-also names separated by commas. Blank lines are
// skipped but still count for the line numbers in errors.
std::vector<IndexEntry> ParseIndex(std::string_view text, const std::string& file) {
    std::vector<std::string_view> lines = SplitLines(text, file);
    std::vector<IndexEntry> entries;
    std::set<std::string> names;
    for (size_t i = 0; i < lines.size(); ++i) {
        int number = int(i) + 1;
        std::string_view line = lines[i];
        if (IsBlank(line)) continue;
        IndexEntry e;
        e.line = number;
        size_t tab = line.find('\t');
        // Without a tab, the whole line is the name. It is not trimmed, so a space before the tab
        // is refused.
        e.name = std::string(line.substr(0, tab));
        if (!PlainName(e.name))
            throw ArticleError(file, number, "article name \"" + e.name + "\" is not plain (a-z, 0-9, single spaces)");
        // The insert does both jobs: it records the name and reports whether it was there already.
        if (!names.insert(e.name).second) throw ArticleError(file, number, "article \"" + e.name + "\" is listed twice");
        if (tab != std::string_view::npos) {
            std::string_view rest = Trim(line.substr(tab + 1));
            // One name per turn. For "a, b" the first turn takes a and leaves " b"; a comma at the
            // very end leaves nothing and ends the loop, while two commas in a row give an empty
            // name, which is refused.
            while (!rest.empty()) {
                size_t comma = rest.find(',');
                std::string name(Trim(rest.substr(0, comma)));
                if (!PlainName(name))
                    throw ArticleError(file, number, "see-also name \"" + name + "\" is not plain (a-z, 0-9, single spaces)");
                if (name == e.name) throw ArticleError(file, number, "\"" + name + "\" names itself under see also");
                e.seeAlso.push_back(name);
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) throw ArticleError(file, 1, "the index lists no article");
    // This needs a second pass, because an article may point to one that is listed further down.
    for (const auto& e : entries)
        for (const auto& s : e.seeAlso)
            if (!names.count(s)) throw ArticleError(file, e.line, "see-also name \"" + s + "\" is not an article of the index");
    return entries;
}
