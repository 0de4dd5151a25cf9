#include "engine/core/log.hpp"

#include <cstdio>

namespace {
bool capturing = false, quietCapture = false;
std::vector<std::string> captured;
}  // namespace

void Log::Write(const std::string& line) {
    if (capturing) captured.push_back(line);
    if (!capturing || !quietCapture) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::StartCapture(bool quiet) {
    captured.clear();
    capturing = true;
    quietCapture = quiet;
}

std::vector<std::string> Log::StopCapture() {
    capturing = false;
    return std::move(captured);
}

const std::vector<std::string>& Log::Captured() { return captured; }

bool Log::Contains(const std::string& part) {
    for (const auto& l : captured)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
