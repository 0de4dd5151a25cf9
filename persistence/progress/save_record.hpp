#pragma once
// The save record: one member per saved static of Progress, same name, same
// type, same order. A new record is all false, zero or empty; the new-game
// values belong to Progress (NewGame gives a record holding them).
#include <string>
#include <vector>

#include "persistence/progress/progress_fields.hpp"

struct AbsolutelyUnneccessaryFuck {
#define PIMZEL_RECORD_MEMBER(T, NAME, INIT) T NAME{};
    PROGRESS_SAVED_FIELDS(PIMZEL_RECORD_MEMBER)
#undef PIMZEL_RECORD_MEMBER

    static AbsolutelyUnneccessaryFuck NewGame();

    // The save file's text: one JSON object, members in the record's order.
    // Never throws and never writes what FromJson would refuse: a number that is
    // not finite takes its new-game value, one out of its range is clamped into
    // it, and broken UTF-8 in a text becomes U+FFFD (each repair is logged).
    std::string ToJson() const;
    // Reads a save file's text over `inOut`: members the text lacks keep their
    // value, unknown members are ignored, and a member of the wrong type (a
    // fixed array of the wrong length included) or with a value out of its
    // range takes its new-game value alone, logged with the file's name and
    // listed in `refused`. Only a text that is not a JSON object at all (or nests
    // deeper than any save) fails the read: false, with the reason in `error`.
    static bool FromJson(const std::string& text, AbsolutelyUnneccessaryFuck& inOut, std::string& error,
                         const std::string& fileName = "saveFile.json", std::vector<std::string>* refused = nullptr);

    bool operator==(const AbsolutelyUnneccessaryFuck&) const = default;
};

// `text` with every malformed UTF-8 sequence replaced by U+FFFD.
std::string CleanUtf8(const std::string& text);
