#pragma once
// An encyclopedia article as its writers type it: a small line-based markup
// (# title, ## headings, paragraphs with *emphasis* and **strong** runs, "- "
// bullets, one [illustration] line). The reader is strict on purpose: anything it
// does not know is a build error naming the file and line, so a typo never ends up
// printed on the page.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A build error in one input file; what() reads "file:line: message".
class ArticleError : public std::runtime_error {
public:
    ArticleError(const std::string& file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

struct TextRun {
    std::string text;
    bool emphasis = false;
    bool strong = false;
    bool operator==(const TextRun&) const = default;
};

struct ArticleBlock {
    enum class Kind { Heading, Paragraph, Bullet, Illustration };
    Kind kind = Kind::Paragraph;
    std::vector<TextRun> runs;  // empty for the illustration
    int line = 0;               // where the block starts in its source
};

struct Article {
    std::string file;  // the source it was read from, for errors found later
    std::string title;
    std::vector<ArticleBlock> blocks;
    std::string masthead = "Purrapedia";  // the name over the title on the screen page
    bool HasIllustration() const;
};

// Longest line and largest file a source may have: far above any real article,
// low enough that a runaway file fails fast instead of laying out megabytes.
inline constexpr size_t kMaxSourceLine = 4000;
inline constexpr size_t kMaxSourceBytes = 512 * 1024;

// Parses a source held in memory; `file` names it in errors.
Article ParseArticle(std::string_view text, const std::string& file);
// Reads and parses a source file.
Article ReadArticle(const std::string& path);

// Reads a whole file; throws an ArticleError naming it when it cannot be read or is
// larger than `maxBytes`.
std::string ReadWholeFile(const std::string& path, size_t maxBytes);

// One line of content/purrapedia/index.txt: the article's name and the names it
// points to under "see also".
struct IndexEntry {
    std::string name;
    std::vector<std::string> seeAlso;
    int line = 0;
};
// Parses the index; names must be plain (lower-case letters, digits, single inner
// spaces), appear once, and every see-also name must be listed itself.
std::vector<IndexEntry> ParseIndex(std::string_view text, const std::string& file);
