#include <gtest/gtest.h>

#include <vector>

#include "engine/render/text/utf8.hpp"

namespace {

std::vector<uint32_t> Decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t pos = 0; pos < s.size();) out.push_back(Utf8::Next(s, pos));
    return out;
}

}  // namespace

TEST(Utf8, DecodesGermanPunctuationAndUmlauts) {
    EXPECT_EQ(Decode("Grüße „Hallo“ …"),
              (std::vector<uint32_t>{'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x201E, 'H', 'a', 'l', 'l', 'o', 0x201C, ' ', 0x2026}));
    EXPECT_EQ(Decode("\xF0\x9F\x98\xBA"), (std::vector<uint32_t>{0x1F63A}));  // a four-byte cat face
}

TEST(Utf8, BrokenBytesBecomeReplacementAndDecodingGoesOn) {
    struct Case {
        const char* bytes;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"a\x80" "b", {'a', Utf8::kReplacement, 'b'}},           // stray continuation
        {"a\xC3", {'a', Utf8::kReplacement}},                    // cut off at the end
        {"\xC3(", {Utf8::kReplacement, '('}},                    // lead byte without its continuation
        {"\xC0\xAF", {Utf8::kReplacement}},                      // overlong slash
        {"\xED\xA0\x80", {Utf8::kReplacement}},                  // a surrogate
        {"\xFF" "x", {Utf8::kReplacement, 'x'}},                 // never valid
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8, AppendRoundTripsAndStepsBack) {
    std::string s;
    for (uint32_t cp : {uint32_t('A'), 0xE4u, 0x2026u, 0x1F63Au}) Utf8::Append(s, cp);
    EXPECT_EQ(Decode(s), (std::vector<uint32_t>{'A', 0xE4, 0x2026, 0x1F63A}));
    EXPECT_EQ(Utf8::Length(s), 4u);
    // Stepping back from the end lands on each character's first byte.
    size_t end = s.size();
    std::vector<size_t> starts;
    while (end > 0) starts.push_back(end = Utf8::PreviousStart(s, end));
    EXPECT_EQ(starts, (std::vector<size_t>{6, 3, 1, 0}));
}
