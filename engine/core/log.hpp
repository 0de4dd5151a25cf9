#pragma once
// The engine's log. Every line has a level and the subsystem it comes from and
// prints as "WARNING: SCENE: message", so a developer can filter by either.
// Info lines and above go to the log file (once one is open), the terminal shows
// warnings and errors (everything with --verbose), and tests capture every line.
#include <cstdio>
#include <string>
#include <vector>

namespace Log {
enum class Level { Debug, Info, Warning, Error };
const char* LevelName(Level level);  // "DEBUG", "INFO", "WARNING", "ERROR"

struct Line {
    Level level;
    std::string subsystem;  // SCENE, SAVE, AUDIO, RENDER, ANIM, ...
    std::string message;
    std::string Text() const;  // "WARNING: SCENE: message"
};

void Write(Level level, const std::string& subsystem, const std::string& message);
inline void Debug(const std::string& subsystem, const std::string& message) { Write(Level::Debug, subsystem, message); }
inline void Info(const std::string& subsystem, const std::string& message) { Write(Level::Info, subsystem, message); }
inline void Warn(const std::string& subsystem, const std::string& message) { Write(Level::Warning, subsystem, message); }
inline void Error(const std::string& subsystem, const std::string& message) { Write(Level::Error, subsystem, message); }

// The lowest level shown on the terminal (stderr); Warning unless --verbose.
void SetTerminalLevel(Level level);
Level TerminalLevel();
// Info lines and above are also written to this file, open for writing (the log
// takes it over and closes it); null: to the terminal only. Storage::OpenLogFile
// opens the data folder's.
void UseFile(std::FILE* file);
void CloseFile();

// While capturing, every line is kept whatever its level (and still goes to the
// terminal unless quiet).
void StartCapture(bool quiet = true);
std::vector<Line> StopCapture();
const std::vector<Line>& Captured();
// Captured lines of this level and subsystem whose message contains part.
int Count(Level level, const std::string& subsystem, const std::string& part = "");
inline bool Has(Level level, const std::string& subsystem, const std::string& part = "") {
    return Count(level, subsystem, part) > 0;
}
}  // namespace Log

// The short form game components use, like Debug.Log: chatter for the developer.
inline void Debug(const std::string& line) { Log::Debug("GAME", line); }
