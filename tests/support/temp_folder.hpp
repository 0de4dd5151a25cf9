#pragma once
// A fresh folder of its own for one test, removed with everything in it when the
// test is done. Two test runs on one machine (two builds, CI beside a developer)
// never share a folder, so neither sees the other's files nor deletes them.
#include <filesystem>
#include <string>

class TempFolder {
public:
    // "storage" gives <system temp>/pimzel-storage-XXXXXX, made by mkdtemp.
    explicit TempFolder(const std::string& what);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
