/*
 * Opens a PDF at a given page by starting a viewer that accepts a page number. A table says how
 * each known viewer takes the page, and CommandFor turns a viewer name, file and page into an
 * argument list from it. On desktop Linux, OpenAtPage asks xdg-mime for the default viewer, tries
 * that first and then the table in order, until one is found on PATH and started. Elsewhere only
 * the command building works and opening reports false.
 */
#include "engine/platform/document_viewer.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define PIMZEL_DESKTOP_LINUX 1
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;
#endif

namespace DocumentViewer {

namespace {
struct Viewer {
    const char* program;  // also what its desktop entry's name contains
    enum class Form { Option, OptionWithValue, Anchor, PageAfter, Url } form;
    const char* option;
};
// How each viewer is told the page (1 = the first page), from their manuals.
const Viewer kViewers[] = {
    {"evince", Viewer::Form::OptionWithValue, "--page-index="},
    {"atril", Viewer::Form::OptionWithValue, "--page-index="},
    {"xreader", Viewer::Form::OptionWithValue, "--page-index="},
    {"okular", Viewer::Form::Option, "--page"},
    {"zathura", Viewer::Form::OptionWithValue, "--page="},
    {"qpdfview", Viewer::Form::Anchor, "#"},
    {"mupdf", Viewer::Form::PageAfter, ""},
    {"xpdf", Viewer::Form::PageAfter, ""},
    // Browsers read the page from the address, as the web build relies on.
    {"firefox", Viewer::Form::Url, "#page="},
    {"chromium", Viewer::Form::Url, "#page="},
};

// The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte can be.
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches by substring, so both "evince" and "org.gnome.Evince.desktop" find the evince row. The
// first matching row wins; null means the viewer has no known way to take a page.
const Viewer* Find(const std::string& viewer) {
    std::string name = Lower(viewer);
    for (const Viewer& v : kViewers)
        if (name.find(v.program) != std::string::npos) return &v;
    return nullptr;
}
}  // namespace

std::vector<std::string> CommandFor(const std::string& viewer, const std::string& file, const std::string& page) {
    const Viewer* v = Find(viewer);
    if (!v || file.empty() || page.empty() ||
        !std::all_of(page.begin(), page.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const std::string program = v->program;
    switch (v->form) {
        case Viewer::Form::Option: return {program, v->option, page, file};
        case Viewer::Form::OptionWithValue: return {program, v->option + page, file};
        case Viewer::Form::Anchor: return {program, file + v->option + page};
        case Viewer::Form::PageAfter: return {program, file, page};
        case Viewer::Form::Url: return {program, "file://" + file + v->option + page};
    }
    return {};
}

// Built once on first use. The order is the table's, which is also the order OpenAtPage tries them
// in.
const std::vector<std::string>& KnownViewers() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Viewer& v : kViewers) n.push_back(v.program);
        return n;
    }();
    return names;
}

#ifdef PIMZEL_DESKTOP_LINUX
namespace {
// The program's path on PATH, or empty.
std::string OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    // With "/usr/bin:/bin" the pieces are 0 to 8 and 9 to 13, then at becomes 14 and the loop
    // ends. Empty entries are skipped by the end > at test below.
    while (at <= dirs.size()) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(at, end - at)) / program;
        if (end > at && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        at = end + 1;
    }
    return {};
}

// The result points into the strings of args, so args must outlive it and stay unchanged while it
// is used. The closing null is what the exec family needs to find the end.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// The desktop's default PDF viewer's entry name ("org.gnome.Evince.desktop"), or empty.
std::string DefaultViewer() {
    std::string xdgMime = OnPath("xdg-mime");
    if (xdgMime.empty()) return {};
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its answer into the pipe. The parent has to close its own write end before
    // reading, or read would wait forever instead of reporting the end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {xdgMime, "query", "default", "application/pdf"};
    std::vector<char*> argv = Argv(args);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno; on failure there is no child
    // to read from or wait for, and the answer stays empty.
    int failed = posix_spawn(&pid, xdgMime.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string answer;
    if (failed == 0) {
        char buffer[256];
        ssize_t n;
        // A desktop entry's name is short; more is no answer worth reading.
        while (answer.size() < 1024 && (n = ::read(out[0], buffer, sizeof buffer)) > 0) answer.append(buffer, size_t(n));
        // Collects the finished child, trying again when a signal interrupts the wait.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(out[0]);
    answer.erase(std::remove_if(answer.begin(), answer.end(), [](char c) { return c == '\n' || c == '\r'; }), answer.end());
    return answer;
}

// Starts the viewer and leaves it running on its own after the game ends: a
// child that starts it and exits at once, so no finished viewer lingers as a zombie.
bool Start(std::vector<std::string> args) {
    std::string program = OnPath(args[0]);
    if (program.empty()) return false;
    // The full path must be in place before Argv takes its pointers, and the array must exist
    // before the fork, because allocating memory in the child of a threaded program can deadlock.
    args[0] = program;
    std::vector<char*> argv = Argv(args);
    pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        // Only what is safe after fork in a threaded program: fork, exec, _exit.
        pid_t viewer = ::fork();
        if (viewer == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(viewer < 0 ? 1 : 0);
    }
    // This wait is short, since the middle process exits right after its own fork. Success means
    // that the viewer process was created; a failed execv ends that process with 127, which is not
    // seen here.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool OpenAtPage(const std::string& file, const std::string& page) {
    std::string preferred = DefaultViewer();
    std::vector<std::string> candidates;
    if (!preferred.empty()) {
        // The entry name itself goes into the list; CommandFor later maps it to the program. A
        // default viewer from the table therefore appears twice, and the second try only happens
        // if the first did not start.
        if (Find(preferred)) candidates.push_back(preferred);
        else Log::Info("LINK", "the default PDF viewer " + preferred + " takes no page: trying one that does");
    }
    for (const std::string& v : KnownViewers()) candidates.push_back(v);
    for (const std::string& viewer : candidates) {
        std::vector<std::string> command = CommandFor(viewer, file, page);
        // A viewer that is not on PATH makes Start return false, and the next candidate gets its
        // turn.
        if (!command.empty() && Start(command)) {
            Log::Info("LINK", "opened " + file + " at page " + page + " with " + command[0]);
            return true;
        }
    }
    Log::Info("LINK", "no PDF viewer that takes a page is installed: the edition opens at its first page");
    return false;
}
#else
bool OpenAtPage(const std::string&, const std::string&) { return false; }
#endif

}  // namespace DocumentViewer
