#pragma once
// The save record: one member per saved static of Progress, same name, same
// type, same order. A new record is all false, zero or empty; the new-game
// values belong to Progress (NewGame gives a record holding them).
#include <string>

#include "persistence/progress/progress_fields.hpp"

struct AbsolutelyUnneccessaryFuck {
#define PIMZEL_RECORD_MEMBER(T, NAME, INIT) T NAME{};
    PROGRESS_SAVED_FIELDS(PIMZEL_RECORD_MEMBER)
#undef PIMZEL_RECORD_MEMBER

    static AbsolutelyUnneccessaryFuck NewGame();

    // The save file's text: one JSON object, members in the record's order.
    std::string ToJson() const;
    // Reads a save file's text over `base`: members the text lacks keep the
    // base's value, unknown members are ignored. Any member of the wrong type
    // (or a fixed array of the wrong length), or a text that is not a JSON
    // object, fails the whole read: false, with the reason in `error`.
    static bool FromJson(const std::string& text, AbsolutelyUnneccessaryFuck& inOut, std::string& error);

    bool operator==(const AbsolutelyUnneccessaryFuck&) const = default;
};
