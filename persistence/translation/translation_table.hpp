#pragma once
// The translation table "translation_1.1": cells separated by ";", read as one
// flat run (line ends are no separators), four cells to a row: object, state or
// time (both ignored), German, English. Each row in the file ends with an empty
// fifth cell, so that its line end and the next row's first cell fall into the
// ignored first column. A cell of two or more characters that starts and ends
// with a double quote loses both; nothing else is unescaped. German cells lose
// their line breaks; English cells are used as they are. A last partial group of
// cells still counts as a row.
#include <string>
#include <string_view>
#include <vector>

struct TranslationTable {
    std::vector<std::string> de, en;  // one entry per row
};

TranslationTable ParseTranslationTable(std::string_view text);
// s without its carriage returns and line feeds.
std::string WithoutLineBreaks(std::string_view s);
