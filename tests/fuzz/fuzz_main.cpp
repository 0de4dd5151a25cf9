// One libFuzzer harness: PIMZEL_FUZZ_HARNESS names its entry (fuzz_entries.hpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/fuzz/fuzz_entries.hpp"

namespace {
FuzzEntries::Entry Chosen() {
    for (const auto& h : FuzzEntries::Harnesses())
        if (std::strcmp(h.name, PIMZEL_FUZZ_HARNESS) == 0) return h.entry;
    std::fprintf(stderr, "no fuzz entry named %s\n", PIMZEL_FUZZ_HARNESS);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up once, on the first input; an unknown name aborts there.
    static const FuzzEntries::Entry entry = Chosen();
    entry(data, size);
    // Refused inputs return 0 as well, which lets libFuzzer keep them in its corpus when they
    // reach new code.
    return 0;
}
