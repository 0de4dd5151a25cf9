/*
 * Sends each log line to up to three places: the log file, stderr and an in-memory capture list.
 * Write formats the line first, then takes the mutex it shares with the setters and the capture
 * calls, so the file can't be closed in the middle of a write. StartCapture and StopCapture
 * bracket the period in which lines are kept.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace {
// The audio thread logs too.
std::mutex mutex;
Log::Level terminalLevel = Log::Level::Warning;
std::FILE* file = nullptr;
bool capturing = false, quietCapture = false;
std::vector<Log::Line> captured;
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO";
    case Level::Warning: return "WARNING";
    case Level::Error: return "ERROR";
    }
    return "?";
}

std::string Log::Line::Text() const { return std::string(LevelName(level)) + ": " + subsystem + ": " + message; }

void Log::Write(Level level, const std::string& subsystem, const std::string& message) {
    Line line{level, subsystem, message};
    std::string text = line.Text();
    std::lock_guard<std::mutex> lock(mutex);
    if (file && level >= Level::Info) {
        std::fprintf(file, "%s\n", text.c_str());
        std::fflush(file);  // a crash right after must not lose the line that explains it
    }
    // A quiet capture silences the terminal only; the file above still gets its line.
    if (level >= terminalLevel && (!capturing || !quietCapture)) std::fprintf(stderr, "%s\n", text.c_str());
    if (capturing) captured.push_back(std::move(line));
}

void Log::SetTerminalLevel(Level level) {
    std::lock_guard<std::mutex> lock(mutex);
    terminalLevel = level;
}

Log::Level Log::TerminalLevel() { return terminalLevel; }

void Log::UseFile(std::FILE* f) {
    // Done before taking the lock: CloseFile locks the same non-recursive mutex, so calling it
    // while holding the lock would deadlock.
    CloseFile();
    std::lock_guard<std::mutex> lock(mutex);
    file = f;
}

void Log::CloseFile() {
    std::lock_guard<std::mutex> lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
}

void Log::StartCapture(bool quiet) {
    std::lock_guard<std::mutex> lock(mutex);
    captured.clear();
    capturing = true;
    quietCapture = quiet;
}

std::vector<Log::Line> Log::StopCapture() {
    std::lock_guard<std::mutex> lock(mutex);
    capturing = false;
    std::vector<Log::Line> lines = std::move(captured);
    // A moved-from vector is left in an unspecified state, so it is emptied explicitly.
    captured.clear();
    return lines;
}

const std::vector<Log::Line>& Log::Captured() { return captured; }

// An empty part matches every message, since find returns 0 for it. After StopCapture the list is
// empty, so the count is 0.
int Log::Count(Level level, const std::string& subsystem, const std::string& part) {
    std::lock_guard<std::mutex> lock(mutex);
    int n = 0;
    for (const Line& l : captured)
        if (l.level == level && l.subsystem == subsystem && l.message.find(part) != std::string::npos) ++n;
    return n;
}
