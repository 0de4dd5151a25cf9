/*
 * Keeps one shared state of four words that each draw advances, so results depend on the seed and
 * on the number and order of draws. Nothing locks the state.
 */
#include "engine/core/math/random.hpp"

namespace {
// xoshiro128** : small, fast, and the same on every platform and standard library.
uint32_t s[4];

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Seeds during static initialisation, so a run that never calls InitState still gets a fixed
// sequence.
struct Seeder {
    Seeder() { Random::InitState(12345); }
} seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
    // SplitMix turns distinct inputs into distinct outputs, so a and b can't both be 0, a state
    // the generator could never leave.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s[0] = uint32_t(a); s[1] = uint32_t(a >> 32); s[2] = uint32_t(b); s[3] = uint32_t(b >> 32);
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::Range(int lo, int hi) {
    // An empty or reversed range returns lo without using up a draw.
    if (hi <= lo) return lo;
    uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    // The top half of the product scales the draw: for 0..10, a draw of 2^31 gives 5.
    return int(int64_t(lo) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}
