/*
 * Implements several seeded pseudo-random generators and the conversions from their raw 32-bit
 * draws to bytes, ranges and fractions. A generator supplies NextUInt32, and RandomBase builds the
 * wider and narrower results on it. Each draw changes the generator's state without a lock, so an
 * instance shared between threads needs one from its user, as ConditionalFail shows. The same seed
 * and the same order of calls give the same sequence, so changing how many draws a method takes
 * changes what follows it.
 */
#include "net/zentrel/toolbox/Random.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>

#include "net/zentrel/base/PreValidations.h"

namespace Zentrel {

/// SL2 and SR2 shift a whole 128-bit word by bytes; SL1 and SR1 shift each of its four parts by bits.
struct RandomSFMT::Parameters {
    // MEXP is the exponent that selects a set and sizes the state. POS1 is a distance in 128-bit
    // words.
    int MEXP, POS1, SL1, SL2, SR1, SR2;
    std::array<uint32_t, 4> MSK;
    std::array<uint32_t, 4> PARITY;
};

namespace {

using Word128 = unsigned __int128;

// The values are matched to the fields of Parameters by position, so the two orders must change
// together.
constexpr RandomSFMT::Parameters SfmtParameterSets[] = {
    {607,
     2,
     15,
     3,
     13,
     3,
     {0xfdff37ff, 0xef7f3f7d, 0xff777b7d, 0x7ff7fb2f},
     {0x00000001, 0x00000000, 0x00000000, 0x5986f054}},
    {1279,
     7,
     14,
     3,
     5,
     1,
     {0xf7fefffd, 0x7fefcfff, 0xaff3ef3f, 0xb5ffff7f},
     {0x00000001, 0x00000000, 0x00000000, 0x20000000}},
    {2281,
     12,
     19,
     1,
     5,
     1,
     {0xbff7ffbf, 0xfdfffffe, 0xf7ffef7f, 0xf2f7cbbf},
     {0x00000001, 0x00000000, 0x00000000, 0x41dfa600}},
    {4253,
     17,
     20,
     1,
     7,
     1,
     {0x9f7bffff, 0x9fffff5f, 0x3efffffb, 0xfffff7bb},
     {0xa8000001, 0xaf5390a3, 0xb740b3f8, 0x6c11486d}},
    {11213,
     68,
     14,
     3,
     7,
     3,
     {0xeffff7fb, 0xffffffef, 0xdfdfbfff, 0x7fffdbfd},
     {0x00000001, 0x00000000, 0xe8148000, 0xd0c7afa3}},
    {19937,
     122,
     18,
     1,
     11,
     1,
     {0xdfffffef, 0xddfecb7f, 0xbffaffff, 0xbffffff6},
     {0x00000001, 0x00000000, 0x00000000, 0x13c9e684}},
    {44497,
     330,
     5,
     3,
     9,
     3,
     {0xeffffffb, 0xdfbebfff, 0xbfbf7bef, 0x9ffd7bff},
     {0x00000001, 0x00000000, 0xa3ac4000, 0xecc1327a}},
    {86243,
     366,
     6,
     7,
     19,
     1,
     {0xfdbffbff, 0xbff7ff3f, 0xfd77efff, 0xbf9ff3ff},
     {0x00000001, 0x00000000, 0x00000000, 0xe9528d85}},
    {132049,
     110,
     19,
     1,
     21,
     1,
     {0xffffbb5f, 0xfb6ebf95, 0xfffefffa, 0xcff77fff},
     {0x00000001, 0x00000000, 0xcb520000, 0xc7e91c7d}},
    {216091,
     627,
     11,
     3,
     10,
     1,
     {0xbff7bff7, 0xbfffffff, 0xbffffa7f, 0xffddfbfb},
     {0xf8000001, 0x89e80709, 0x3bd2b64b, 0x0c64b1e4}},
};

// Serves as a mask for the low bits, as the one value that Next31Bits refuses and as the divisor
// of NextDouble. Its complement picks out the top bit.
constexpr uint32_t Low31Bits = 0x7FFFFFFF;

/// The seeding that the Mersenne Twister's relatives share.
void FillFromSeed(std::span<uint32_t> words, int seed) {
    words[0] = static_cast<uint32_t>(seed);
    // Adding the index keeps a seed of 0 from filling the state with zeros: the second word is
    // then 1. The product wraps at 32 bits by design of unsigned arithmetic.
    for (uint32_t i = 1; i < words.size(); ++i) words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
}

/// 0 <= r < 2^31 - 1.
int Next31Bits(RandomBase& random) {
    for (;;) {
        if (const uint32_t draw = random.NextUInt32() & Low31Bits; draw != Low31Bits) return static_cast<int>(draw);
    }
}

void CheckOrdered(double minValue, double maxValue) {
    if (minValue > maxValue) throw ArgumentOutOfRangeException("minValue", "minValue is greater than maxValue.");
}

// Atomic, so that the chance can be read and set without the lock that ConditionalFail takes for
// its generator.
std::atomic<double> failureChance = 0;

}  // namespace

uint64_t RandomBase::NextUInt64() {
    // Drawn in a statement of its own, because the order in which the two sides of an operator are
    // evaluated is not fixed; the first draw is always the high half.
    const uint64_t high = NextUInt32();
    return high << 32 | NextUInt32();
}

void RandomBase::NextBytes(MutableByteSpan buffer) {
    uint32_t draw = 0;
    for (size_t index = 0; index < buffer.size(); ++index, draw >>= 8) {
        // One draw serves four bytes, lowest first. Five bytes take two draws, and the rest of the
        // second is dropped.
        if (index % sizeof(draw) == 0) draw = NextUInt32();
        buffer[index] = static_cast<uint8_t>(draw);
    }
}

// The largest draw is one less than the divisor, so the result stays below 1.
double RandomBase::NextDouble() { return Next31Bits(*this) * (1.0 / Low31Bits); }

int RandomBase::TickCount() {
    // Dividing two durations gives a plain count. The cast keeps its low 32 bits, so the result
    // wraps, and can be negative, after about 25 days.
    return static_cast<int>(std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1));
}

RandomSFMT::RandomSFMT(int seed, int mexp) : parameters(std::ranges::find(SfmtParameterSets, mexp, &Parameters::MEXP)) {
    PreValidations::CheckArgument(parameters != std::end(SfmtParameterSets));
    // Enough 128-bit words to hold mexp bits, at four parts each: 19937 / 128 + 1 = 156 words make
    // 624 parts.
    sfmt.resize(4 * (mexp / 128 + 1));
    // Marks the block as used up, so the first draw regenerates it and the raw seeding is not
    // handed out.
    idx = sfmt.size();
    FillFromSeed(sfmt, seed);
    CertifyPeriod();
}

uint32_t RandomSFMT::NextUInt32() {
    if (idx >= sfmt.size()) {
        Regenerate();
        idx = 0;
    }
    return sfmt[idx++];
}

/// The full period needs an odd inner product with the parity vector; if it is even, one bit is flipped.
void RandomSFMT::CertifyPeriod() {
    const auto& parity = parameters->PARITY;
    int ones = 0;
    // Only whether the total is odd matters, so the bits of the four parts can simply be added up.
    for (size_t i = 0; i < parity.size(); ++i) ones += std::popcount(sfmt[i] & parity[i]);
    if (ones % 2 == 1) return;
    const auto first = std::ranges::find_if(parity, [](uint32_t part) { return part != 0; });
    // The flipped bit is one that the parity vector selects, so the count changes by exactly one
    // and becomes odd.
    sfmt[first - parity.begin()] ^= 1u << std::countr_zero(*first);
}

void RandomSFMT::Regenerate() {
    const Parameters& p = *parameters;
    const size_t count = sfmt.size() / 4;
    // The index wraps round the state, and the span is a view, so writing through it changes the
    // state itself.
    const auto parts = [&](size_t word) { return std::span(sfmt).subspan(word % count * 4, 4); };
    const auto whole = [&](size_t word) {
        Word128 value = 0;
        // Builds the word from the highest part down, which leaves part 0 in the lowest bits.
        for (int part = 3; part >= 0; --part) value = value << 32 | parts(word)[part];
        return value;
    };
    for (size_t word = 0; word < count; ++word) {
        // Computed before the loop below, which overwrites the word that it reads. The words one
        // and two places back have already been renewed in this pass, except at the start, where
        // they wrap to the end of the old block.
        const Word128 shifted = (whole(word) << (8 * p.SL2)) ^ (whole(word + count - 2) >> (8 * p.SR2));
        for (int part = 0; part < 4; ++part) {
            parts(word)[part] ^= static_cast<uint32_t>(shifted >> (32 * part)) ^
                                 ((parts(word + p.POS1)[part] >> p.SR1) & p.MSK[part]) ^
                                 (parts(word + count - 1)[part] << p.SL1);
        }
    }
}

RandomWell::RandomWell(int seed) { FillFromSeed(state, seed); }

uint32_t RandomWell::NextUInt32() {
    constexpr size_t M1 = 70, M2 = 179, M3 = 449;
    const size_t last = state.size() - 1;
    // Offsets count from the moving index, so the state is a ring and no words have to be shifted
    // along.
    const auto at = [&](size_t offset) -> uint32_t& { return state[(index + offset) % state.size()]; };

    // Joins the top bit of one word to the low 31 bits of its neighbour.
    const uint32_t z0 = (at(last) & ~Low31Bits) | (at(last - 1) & Low31Bits);
    const uint32_t z1 = (at(0) ^ (at(0) << 25)) ^ (at(M1) ^ (at(M1) >> 27));
    const uint32_t z2 = (at(M2) >> 9) ^ (at(M3) ^ (at(M3) >> 1));
    // The old word at offset 0 went into z1 above, so it can be overwritten here.
    const uint32_t z3 = at(0) = z1 ^ z2;
    uint32_t y = at(last) = z0 ^ (z1 ^ (z1 << 9)) ^ (z2 ^ (z2 << 21)) ^ (z3 ^ (z3 >> 21));
    // Adding the size less one steps back by one place, so the word just written at the last
    // offset is at offset 0 in the next call.
    index = (index + last) % state.size();

    // The remaining steps alter the returned value only; the state keeps the word as it was.
    y ^= (y << 7) & 0x12345678;
    return y ^ ((y << 15) & 0x87654321);
}

uint32_t RandomXorshift::NextUInt32() {
    // The oldest word goes into the new one and drops out as the others move up. Four zero words
    // would yield nothing but zeros.
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    return w ^= (w >> 19) ^ t ^ (t >> 8);
}

RandomRanrotB::RandomRanrotB(int seed) {
    constexpr int WarmUpDraws = 9;
    auto s = static_cast<uint32_t>(seed);
    for (uint32_t& word : randbuffer) word = s = 1 - s * 1403630843u;
    // Discards the first draws, which still lie close to the seeding.
    for (int draw = 0; draw < WarmUpDraws; ++draw) NextUInt32();
}

uint32_t RandomRanrotB::NextUInt32() {
    const uint32_t x = randbuffer[p1] = std::rotl(randbuffer[p2], 13) + std::rotl(randbuffer[p1], 9);
    // Both positions step down together and wrap from 0 to the last word, so the distance between
    // them stays the same.
    for (size_t* pointer : {&p1, &p2}) *pointer = (*pointer == 0 ? randbuffer.size() : *pointer) - 1;
    return x;
}

RandomMotherOfAll::RandomMotherOfAll(int seed) {
    constexpr int WarmUpDraws = 19;
    auto s = static_cast<uint32_t>(seed);
    for (uint32_t* word : {&x, &y, &z, &w, &carry}) *word = s = s * 29943829u - 1;
    for (int draw = 0; draw < WarmUpDraws; ++draw) NextUInt32();
}

uint32_t RandomMotherOfAll::NextUInt32() {
    // The multipliers add up to less than 2^31, so the sum with the carry fits in 64 bits. Its low
    // half is the new word and its high half the next carry.
    const uint64_t sum = 2111111111ull * w + 1492ull * z + 1776ull * y + 5115ull * x + carry;
    w = z;
    z = y;
    y = x;
    carry = static_cast<uint32_t>(sum >> 32);
    return x = static_cast<uint32_t>(sum);
}

int RandomExtensions::Next(RandomBase& random) { return static_cast<int>(std::abs(int64_t{random.NextInt32()})); }

int RandomExtensions::Next(RandomBase& random, int maxValue) {
    if (maxValue < 0) throw ArgumentOutOfRangeException("maxValue", "maxValue is less than 0.");
    return Next(random, 0, maxValue);
}

int RandomExtensions::Next(RandomBase& random, int minValue, int maxValue) {
    CheckOrdered(minValue, maxValue);
    // Worked out as a double, because the distance can exceed an int. For -5 to 5 and a fraction
    // of 0.73 the offset is 7.3, cut to 7, which gives 2; equal bounds give minValue.
    const double range = static_cast<double>(maxValue) - minValue;
    return static_cast<int>(minValue + static_cast<int64_t>(random.NextDouble() * range));
}

double RandomExtensions::Next(RandomBase& random, double minValue, double maxValue) {
    CheckOrdered(minValue, maxValue);
    return (maxValue - minValue) * random.NextDouble() + minValue;
}

int CompatilizedRandom::Next() { return Next31Bits(inner); }

int CompatilizedRandom::Next(int minValue, int maxValue) {
    if (maxValue < minValue) throw ArgumentOutOfRangeException();
    const uint32_t range = static_cast<uint32_t>(maxValue) - static_cast<uint32_t>(minValue);
    // Must come before the remainders below, which would divide by zero.
    if (range == 0) return maxValue;
    // This is 2^32 modulo the range, the number of draws to refuse so that the rest divide evenly.
    // For a range of 10 it is 6: draws 0 to 5 are repeated, and 28 gives the offset (28 - 6) % 10
    // = 2.
    const uint32_t threshold = (0u - range) % range;
    uint32_t draw = inner.NextUInt32();
    while (draw < threshold) draw = inner.NextUInt32();
    return static_cast<int>(static_cast<uint32_t>(minValue) + (draw - threshold) % range);
}

double RandomFailure::Chance() { return failureChance; }

void RandomFailure::SetChance(double value) { failureChance = value; }

void RandomFailure::ConditionalFail() {
    // Guards the generator below, which all callers share and each draw alters.
    static std::mutex lock;
    static RandomMT random;
    const std::scoped_lock guard(lock);
    // The chance is read once, so both comparisons see the same value even if SetChance runs
    // meanwhile. At 0 or below no number is drawn.
    if (const double chance = failureChance; chance > 0 && chance > random.NextDouble())
        throw Exception("Random failure");
}

}  // namespace Zentrel
