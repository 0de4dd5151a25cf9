/*
 * Keeps files in one data folder whose path is a single shared setting, filled with a default on
 * first use. Names pass through PathOf, which refuses those that are not plain and creates the
 * folder on the way. Writes go through one helper that syncs to disk, either straight onto the
 * target or, in AtomicReplace, onto a temporary neighbour that is then renamed. Successful writes
 * and renames end in Flush, which does nothing outside the browser build.
 */
#include "engine/platform/storage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace {
std::string& Dir() {
    static std::string d;
    return d;
}

// An empty variable counts as unset; otherwise the folder would land at the root as "/pimzel".
std::string DefaultDir() {
#ifdef __EMSCRIPTEN__
    return "/persistent";
#else
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pimzel";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pimzel";
    return "pimzel-data";
#endif
}

bool PlainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos && n.find('\\') == std::string::npos;
}

// Writes and flushes all bytes to the disk before returning.
bool WriteDurably(const std::string& path, const std::string& bytes) {
#ifndef _WIN32
    // Truncating drops the old content before the first new byte is written, which is why
    // AtomicReplace never points this at the real file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round
        // starts at 4096 and asks for 5904.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) { ::close(fd); return false; }
        done += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    // Close comes first in the condition so that the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && ok;
#else
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    return bool(out);
#endif
}
}  // namespace

void Storage::SetDataPath(const std::string& dir) { Dir() = dir; }

// The default is chosen once and kept; setting an empty path makes the next call choose again. The
// folder is created on each call, so it comes back if removed during a run.
const std::string& Storage::DataPath() {
    if (Dir().empty()) Dir() = DefaultDir();
    std::error_code ec;
    fs::create_directories(Dir(), ec);
    return Dir();
}

std::string Storage::PathOf(const std::string& name) {
    std::string n = name;
    // Only one slash is dropped: "//elf.png" still holds one and is refused.
    if (!n.empty() && n[0] == '/') n.erase(0, 1);  // "/elf.png" names a file in the folder
    if (!PlainName(n)) return "";
    return DataPath() + "/" + n;
}

bool Storage::Exists(const std::string& name) {
    std::string p = PathOf(name);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool Storage::Present(const std::string& name) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    std::error_code ec;
    // Looks at a link itself, where Exists follows it, so a dangling link is present here but does
    // not exist there.
    fs::file_status st = fs::symlink_status(p, ec);
    // An error other than "not found" means something is there that cannot be looked at.
    if (ec) return ec != std::errc::no_such_file_or_directory;
    return st.type() != fs::file_type::not_found;
}

// The reason is set only for Unreadable, and bytes stay empty unless the result is Read.
Storage::ReadStatus Storage::ReadExisting(const std::string& name, std::string& bytes, std::string& why) {
    bytes.clear();
    std::string p = PathOf(name);
    if (p.empty()) {
        why = "not a plain file name";
        return ReadStatus::Unreadable;
    }
    std::error_code ec;
    fs::file_status st = fs::symlink_status(p, ec);
    // "Not found" can arrive as an error code or as a file type without one, so both are accepted.
    if (ec == std::errc::no_such_file_or_directory || (!ec && st.type() == fs::file_type::not_found))
        return ReadStatus::Missing;
    if (ec) {
        why = ec.message();
        return ReadStatus::Unreadable;
    }
    // POSIX lets a folder be opened for reading and fails only at the read, so it is caught here
    // with a clearer reason.
    if (fs::is_directory(p, ec)) {
        why = "a folder is in its place";
        return ReadStatus::Unreadable;
    }
#ifndef _WIN32
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) {
        why = std::strerror(errno);
        return ReadStatus::Unreadable;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            // The reason is taken before closing, which may change errno.
            why = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return ReadStatus::Unreadable;
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return ReadStatus::Read;
#else
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return ReadStatus::Unreadable;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    bytes = ss.str();
    return ReadStatus::Read;
#endif
}

// A refused name and a file that cannot be opened both give no value, while an empty file gives an
// empty string. ReadExisting tells such cases apart.
std::optional<std::string> Storage::ReadFile(const std::string& name) {
    std::string p = PathOf(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Overwrites in place, so an interrupted write can leave a shortened file; AtomicReplace avoids
// that.
bool Storage::WriteFile(const std::string& name, const std::string& bytes) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    bool ok = WriteDurably(p, bytes);
    if (!ok) Log::Error("STORAGE", "could not write " + p);
    else Flush();
    return ok;
}

bool Storage::DeleteFile(const std::string& name) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    std::error_code ec;
    fs::remove(p, ec);
    Flush();
    // Success is judged by absence, because remove reports false for a file that was never there.
    return !fs::exists(p, ec);
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    std::string a = PathOf(from), b = PathOf(to);
    if (a.empty() || b.empty()) return false;
    if (std::rename(a.c_str(), b.c_str()) != 0) return false;
    Flush();
    return true;
}

bool Storage::AtomicReplace(const std::string& name, const std::string& bytes) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    // "save" is written as "save.tmp" in the same folder, since a rename cannot cross file
    // systems.
    std::string tmp = p + ".tmp";
    if (!WriteDurably(tmp, bytes)) {
        Log::Error("STORAGE", "could not write " + tmp);
        // The target is still untouched here, so only the partial temporary file has to go.
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), p.c_str()) != 0) {
        Log::Error("STORAGE", "could not replace " + p);
        std::remove(tmp.c_str());
        return false;
    }
#ifndef _WIN32
    // The rename itself is made durable by syncing the folder.
    int dfd = ::open(DataPath().c_str(), O_RDONLY);
    // Failing to open the folder is no error: the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
#endif
    Flush();
    return true;
}

bool Storage::OpenLogFile() { return Log::OpenFile(PathOf("log.txt")); }

#ifndef __EMSCRIPTEN__
void Storage::Flush() {}
#endif
