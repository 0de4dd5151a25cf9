/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/support/temp_folder.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <vector>

TempFolder::TempFolder(const std::string& what) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("pimzel-" + what + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder like " + pattern);
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a test that failed half-way may leave anything; never throw here
    std::filesystem::remove_all(path_, ignored);
}
