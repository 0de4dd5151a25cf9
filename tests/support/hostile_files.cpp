/*
 * Builds the refused files as a list of names, plant functions and expected reasons for a test to
 * loop over. The guard starts a watcher thread that ends the process unless the destructor sets a
 * flag under the mutex in time.
 */
#include "tests/support/hostile_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

void HostileFiles::Pipe(const fs::path& at) {
    if (::mkfifo(at.c_str(), 0644) != 0) throw std::runtime_error("cannot make a named pipe at " + at.string());
}

void HostileFiles::LinkTo(const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }

void HostileFiles::Huge(const fs::path& at, size_t bytes) {
    { std::ofstream(at, std::ios::binary) << "{"; }
    // Growing the file leaves the brace as its first byte, and the rest reads as zeros.
    fs::resize_file(at, bytes);
}

std::vector<HostileFiles::Kind> HostileFiles::InPlaceOfAFile(size_t limit) {
    return {
        {"a named pipe", [](const fs::path& p) { Pipe(p); }, "named pipe"},
        {"a link to /dev/zero", [](const fs::path& p) { LinkTo(p, "/dev/zero"); }, "link"},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             std::ofstream(p / "inside.txt") << "kept";
         },
         "folder"},
        {"a file over the limit", [limit](const fs::path& p) { Huge(p, limit + 1); }, "larger than"},
    };
}

std::string HostileFiles::Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct HangGuard::State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watcher;
};

HangGuard::HangGuard(int seconds, std::string what) : state_(new State) {
    State* s = state_;
    s->watcher = std::thread([s, seconds, what] {
        std::unique_lock<std::mutex> lock(s->mutex);
        // The predicate catches a finish that came before this wait began, and ignores spurious
        // wakeups.
        if (s->done.wait_for(lock, std::chrono::seconds(seconds), [s] { return s->finished; })) return;
        std::fprintf(stderr, "HANG: %s took longer than %d s\n", what.c_str(), seconds);
        std::fflush(stderr);
        // Ends the process without destructors, since the guarded thread may still be blocked;
        // hence the flush before it.
        std::_Exit(3);
    });
}

HangGuard::~HangGuard() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->finished = true;
    }
    state_->done.notify_all();
    // The watcher uses the state until it returns, so the join comes before the delete.
    state_->watcher.join();
    delete state_;
}
