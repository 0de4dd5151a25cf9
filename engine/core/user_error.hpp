#pragma once
// Checks for misuse of the engine by the game's own code (a parent loop, a ninth
// mask, a typo in a scene file), in the manner of an assert that lets the game go
// on. PIMZEL_USER_ERROR(cond, subsystem, message) yields cond; when it is false
// the current handler hears of it and the caller recovers:
//
//     if (!PIMZEL_USER_ERROR(!loop, "SCENE", "cannot parent an object under itself")) return;
//
// The handler the game installs (LogOnce) writes one error line per call site and
// returns. The default one throws UserError, so a test (or a tool) that misuses
// the engine fails right where it does; a test that means to provoke the check
// expects the exception. message is only built when the check fails.
//
// Content from outside (a save file, a file the player names) is no misuse: it
// gets a logged error naming the file, never this check.
#include <stdexcept>
#include <string>

struct UserError : std::logic_error {
    UserError(std::string subsystem, const std::string& message)
        : std::logic_error(subsystem + ": " + message), subsystem(std::move(subsystem)) {}
    std::string subsystem;
};

namespace UserErrors {
// One per call site of the macro.
struct Site {
    const char* file;
    int line;
    bool reported = false;
};
using Handler = void (*)(Site& site, const char* subsystem, const std::string& message);

// Throws UserError (the default).
void Throw(Site& site, const char* subsystem, const std::string& message);
// The game's: an error line the first time a site fails, with the place in the source.
void LogOnce(Site& site, const char* subsystem, const std::string& message);

Handler SetHandler(Handler handler);  // returns the previous one
Handler CurrentHandler();
// Hands the failure to the handler; false, so the macro yields the condition.
bool Report(Site& site, const char* subsystem, const std::string& message);

// Installs a handler for a scope (tests that play the game's part).
class ScopedHandler {
public:
    explicit ScopedHandler(Handler h) : previous_(SetHandler(h)) {}
    ~ScopedHandler() { SetHandler(previous_); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler previous_;
};
}  // namespace UserErrors

#define PIMZEL_USER_ERROR(cond, subsystem, message)                                  \
    (static_cast<bool>(cond) || [&]() -> bool {                                      \
        static ::UserErrors::Site pimzel_site_{__FILE__, __LINE__};                  \
        return ::UserErrors::Report(pimzel_site_, subsystem, std::string(message)); \
    }())
