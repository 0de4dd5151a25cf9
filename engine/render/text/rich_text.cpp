#include "engine/render/text/rich_text.hpp"

bool ConsumeRichTextTag(std::string_view text, size_t& pos, RichTextState& state) {
    std::string_view rest = text.substr(pos);
    if (rest.size() < 3 || rest[0] != '<') return false;
    bool closing = rest[1] == '/';
    size_t nameAt = closing ? 2 : 1;
    if (rest.size() < nameAt + 2 || rest[nameAt + 1] != '>') return false;
    int* depth = nullptr;
    switch (rest[nameAt]) {
        case 'b': case 'B': depth = &state.bold; break;
        case 'i': case 'I': depth = &state.italic; break;
        default: return false;
    }
    // A closing tag without its opening one is dropped rather than shown, as
    // people expect from a typo in a long message.
    if (closing) {
        if (*depth > 0) --*depth;
    } else {
        ++*depth;
    }
    pos += nameAt + 2;
    return true;
}

std::string ShownAsTyped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += "\xE2\x80\x8B";  // U+200B
    }
    return out;
}
