#pragma once
// The readers that take text from outside, each behind one entry point that the
// libFuzzer harnesses (fuzz_main.cpp, PIMZEL_FUZZ=ON) and the regression test
// (fuzz_regression_test.cpp, the normal test build) both call. An entry returns
// when the reader refused the input or took it and everything after it held;
// anything else is a crash: a sanitizer report, an exception nobody catches, or
// an abort from FuzzCheck naming the broken promise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzEntries {
using Entry = void (*)(const uint8_t* data, size_t size);

// A save's text read over the new game into Progress, written back and read
// again: the same state, and the writer never writes what the reader refuses.
void SaveRoundTrip(const uint8_t* data, size_t size);
// A scene file (text with "objects") or else a template, loaded and woken,
// three frames run, the world cleared.
void SceneLoad(const uint8_t* data, size_t size);
// A clip parsed, sampled on an object tree with its targets and its events
// asked for over a few time ranges under every wrap mode.
void ClipRead(const uint8_t* data, size_t size);
// The translation table parsed: as many English cells as German ones.
void TranslationTable(const uint8_t* data, size_t size);
// An input script parsed and replayed into Input with a recorder; what the
// recorder wrote reads back as the same events.
void InputScriptRead(const uint8_t* data, size_t size);

// ending.json as the game finds it in the data folder: read within its limit,
// where the ending stands and the mask's place (always one the stroke can reach).
void EndingRead(const uint8_t* data, size_t size);
// elf.png as the game finds it: read and decoded by the mirror's own loader
// within its limits; a picture it takes is whole and within them.
void ElfPhotoRead(const uint8_t* data, size_t size);
// A story script read, parsed, and every phase it names played through.
void StoryScriptRead(const uint8_t* data, size_t size);
// A cat name as a save may hold it, read back, put into a message and laid out
// as the rich text of a bubble: no longer than the name field lets a name be.
void CatNameInRichText(const uint8_t* data, size_t size);

struct Harness {
    const char* name;  // the folder under tests/fixtures/fuzz/ and the fuzz_<name> executable
    Entry entry;
};
const std::vector<Harness>& Harnesses();
}  // namespace FuzzEntries
