/*
 * Holds one process-wide handler for failed misuse checks and passes each failure to it. Report
 * loads the handler, calls it and then returns false; Throw leaves by exception instead, so its
 * caller never sees that false.
 */
#include "engine/core/user_error.hpp"

#include <atomic>

#include "engine/core/log.hpp"

namespace {
std::atomic<UserErrors::Handler> handler{&UserErrors::Throw};

std::string BaseName(const char* path) {
    std::string p = path ? path : "";
    size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}
}  // namespace

void UserErrors::Throw(Site& site, const char* subsystem, const std::string& message) {
    throw UserError(subsystem, message + " (" + BaseName(site.file) + ":" + std::to_string(site.line) + ")");
}

void UserErrors::LogOnce(Site& site, const char* subsystem, const std::string& message) {
    if (site.reported) return;
    site.reported = true;
    Log::Error(subsystem, message + " (" + BaseName(site.file) + ":" + std::to_string(site.line) + ")");
}

// A null h installs Throw, so the stored pointer is never null and Report can call it without a
// check.
UserErrors::Handler UserErrors::SetHandler(Handler h) { return handler.exchange(h ? h : &Throw); }

UserErrors::Handler UserErrors::CurrentHandler() { return handler.load(); }

bool UserErrors::Report(Site& site, const char* subsystem, const std::string& message) {
    handler.load()(site, subsystem, message);
    return false;
}
