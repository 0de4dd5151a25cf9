#pragma once
// What a careless or hostile hand may leave in the data folder where the game
// keeps a file: a named pipe (reading it blocks for ever), a link to /dev/zero
// (read without end), a folder, a file far larger than its kind. Every reader
// must refuse each of them, and every writer must leave a link's target alone.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace HostileFiles {
// A named pipe nobody writes into.
void Pipe(const std::filesystem::path& at);
// A link to `target` (which need not exist).
void LinkTo(const std::filesystem::path& at, const std::filesystem::path& target);
// A file of `bytes` bytes that takes no room on the disk (a hole).
void Huge(const std::filesystem::path& at, size_t bytes);

struct Kind {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    const char* why;  // part of the reason the game gives for refusing it
};
// Each thing that stands in the place of a file of the given size limit.
std::vector<Kind> InPlaceOfAFile(size_t limit);

// The file's bytes read straight, without the game's reader (empty when none).
std::string Slurp(const std::filesystem::path& p);
}  // namespace HostileFiles

// Ends the test program with a message when the scope takes longer than its
// seconds: a read that blocks on a named pipe would otherwise hang the test run.
class HangGuard {
public:
    HangGuard(int seconds, std::string what);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    struct State;
    State* state_;
};
