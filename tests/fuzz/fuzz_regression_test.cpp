// Every input the fuzzers once crashed on (tests/fixtures/fuzz/<harness>/) goes
// through the same entry again, in the normal test build, so it stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/fuzz_entries.hpp"

namespace fs = std::filesystem;

class FuzzRegression : public ::testing::TestWithParam<FuzzEntries::Harness> {};

TEST_P(FuzzRegression, EveryKeptInputStaysHarmless) {
    const FuzzEntries::Harness& h = GetParam();
    fs::path dir = fs::path(PIMZEL_TEST_DIR) / "fixtures" / "fuzz" / h.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir << ": each harness keeps its inputs there";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        std::ifstream in(f, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string data = bytes.str();
        // A crash ends the program with the file named on the line before.
        std::fprintf(stderr, "replaying %s\n", f.string().c_str());
        h.entry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzRegression, ::testing::ValuesIn(FuzzEntries::Harnesses()),
                         [](const auto& info) { return std::string(info.param.name); });
