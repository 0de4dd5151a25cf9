#pragma once
// The engine's log: plain text lines without levels. Tests can capture lines.
#include <string>
#include <vector>

namespace Log {
void Write(const std::string& line);
// While capturing, lines are kept (and still printed unless quiet).
void StartCapture(bool quiet = true);
std::vector<std::string> StopCapture();
const std::vector<std::string>& Captured();
bool Contains(const std::string& part);  // any captured line containing part
}  // namespace Log

// The short form components use, like Debug.Log.
inline void Debug(const std::string& line) { Log::Write(line); }
