#include "engine/platform/storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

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
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\\') == std::string::npos && n.find('\0') == std::string::npos;
}

// What stands at a path that is not a regular file, in words.
std::string KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder is in its place";
    if (S_ISFIFO(st.st_mode)) return "a named pipe is in its place";
    if (S_ISLNK(st.st_mode)) return "a link is in its place (links are not followed)";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device is in its place";
    if (S_ISSOCK(st.st_mode)) return "a socket is in its place";
    return "not a regular file";
}

// Opens a path for reading or writing: never blocking (a pipe with nobody at
// the other end), never through a link, and only when it is a regular file.
// -1 with `why` set otherwise; errno ENOENT stays readable for "missing".
int OpenRegular(const std::string& path, int flags, std::string& why) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        // O_NOFOLLOW says ELOOP for a link; a pipe opened for writing says ENXIO.
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) why = KindOf(st);
        else why = std::strerror(error);
        errno = error;
        return -1;
    }
    struct stat st {};
    const bool looked = ::fstat(fd, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        why = looked ? KindOf(st) : std::strerror(errno);
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Makes a rename in the folder durable.
void SyncFolder() {
    int dfd = ::open(Storage::DataPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

bool IsLeftoverOf(const std::string& entry, const std::string& name) {
    const std::string tmp = name + ".tmp";
    if (entry == tmp) return true;  // the fixed name older versions used
    return entry.size() == tmp.size() + 7 && entry.compare(0, tmp.size() + 1, tmp + "-") == 0;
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
    return !p.empty() && fs::symlink_status(p, ec).type() == fs::file_type::regular;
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

Storage::ReadStatus Storage::ReadExisting(const std::string& name, std::string& bytes, std::string& why,
                                          size_t maxBytes) {
    bytes.clear();
    why.clear();
    std::string p = PathOf(name);
    if (p.empty()) {
        why = "not a plain file name";
        return ReadStatus::Unreadable;
    }
    int fd = OpenRegular(p, O_RDONLY, why);
    if (fd < 0) return errno == ENOENT && !Present(name) ? ReadStatus::Missing : ReadStatus::Unreadable;
    struct stat st {};
    const std::string tooBig = "larger than " + std::to_string(maxBytes) + " bytes";
    if (::fstat(fd, &st) == 0 && uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        why = tooBig;
        return ReadStatus::Unreadable;
    }
    // The size can grow while it is read: never more than the limit and one byte.
    std::vector<char> buffer(16384);
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            bytes.clear();
            return ReadStatus::Unreadable;
        }
        bytes.append(buffer.data(), size_t(n));
        if (bytes.size() > maxBytes) {
            ::close(fd);
            bytes.clear();
            why = tooBig;
            return ReadStatus::Unreadable;
        }
    }
    ::close(fd);
    return ReadStatus::Read;
}

std::optional<std::string> Storage::ReadFile(const std::string& name, size_t maxBytes) {
    std::string bytes, why;
    if (ReadExisting(name, bytes, why, maxBytes) != ReadStatus::Read) return std::nullopt;
    return bytes;
}

bool Storage::WriteFile(const std::string& name, const std::string& bytes) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    std::string why;
    int fd = OpenRegular(p, O_WRONLY | O_CREAT | O_TRUNC, why);
    bool ok = fd >= 0 && WriteAll(fd, bytes);
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) Log::Error("STORAGE", "could not write " + p + (why.empty() ? "" : " (" + why + ")"));
    else Flush();
    return ok;
}

bool Storage::DeleteFile(const std::string& name) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    std::error_code ec;
    fs::remove(p, ec);  // a link goes itself; what it points to stays
    Flush();
    return !Present(name);
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    std::string a = PathOf(from), b = PathOf(to);
    if (a.empty() || b.empty()) return false;
    if (std::rename(a.c_str(), b.c_str()) != 0) return false;
    Flush();
    return true;
}

std::string Storage::MoveAside(const std::string& name) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = name + ".broken-" + std::to_string(n);
        if (Present(aside)) continue;
        return Rename(name, aside) ? aside : std::string();
    }
    return {};
}

bool Storage::AtomicReplace(const std::string& name, const std::string& bytes) {
    std::string p = PathOf(name);
    if (p.empty()) return false;
    // A name of its own each time (made new, never through a link): whatever was
    // left at an earlier temporary name cannot stand in the way.
    std::vector<char> tmp(p.begin(), p.end());
    for (char c : std::string(".tmp-XXXXXX")) tmp.push_back(c);
    tmp.push_back('\0');
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        Log::Error("STORAGE", "could not make a temporary file beside " + p + " (" + std::strerror(errno) + ")");
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::Error("STORAGE", "could not write " + std::string(tmp.data()));
        ::unlink(tmp.data());
        return false;
    }
    // rename() replaces a link at the name, never what it points to.
    if (std::rename(tmp.data(), p.c_str()) != 0) {
        Log::Error("STORAGE", "could not replace " + p + " (" + std::strerror(errno) + ")");
        ::unlink(tmp.data());
        return false;
    }
    SyncFolder();
    RemoveLeftovers(name);
    Flush();
    return true;
}

void Storage::RemoveLeftovers(const std::string& name) {
    std::string n = name;
    if (!n.empty() && n[0] == '/') n.erase(0, 1);
    if (!PlainName(n)) return;
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(DataPath(), ec), end; !ec && it != end; it.increment(ec))
        if (IsLeftoverOf(it->path().filename().string(), n)) leftovers.push_back(it->path());
    // A folder of that name is no file of ours: left alone.
    for (const fs::path& p : leftovers)
        if (fs::symlink_status(p, ec).type() != fs::file_type::directory) ::unlink(p.c_str());
}

bool Storage::OpenLogFile() {
    const std::string p = PathOf("log.txt");
    std::string why;
    int fd = OpenRegular(p, O_WRONLY | O_CREAT | O_TRUNC, why);
    // A link in the log's place is replaced by the log itself (it is emptied at each start anyway).
    struct stat st {};
    if (fd < 0 && ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(p.c_str()) == 0)
        fd = OpenRegular(p, O_WRONLY | O_CREAT | O_EXCL, why);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        Log::UseFile(nullptr);
        Log::Warn("LOG", "cannot write the log file " + p + "; logging to the terminal only" +
                             (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    Log::UseFile(f);
    return true;
}

#ifndef __EMSCRIPTEN__
void Storage::Flush() {}
#endif
