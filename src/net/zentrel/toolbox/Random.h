#pragma once

#include <array>
#include <random>

#include "net/zentrel/base/Values.h"

// Generators whose seed gives the same sequence on every platform. None of them locks.
namespace Zentrel {

class RandomBase {
public:
    enum class MTPeriodType {
        MT607 = 607,
        MT1279 = 1279,
        MT2281 = 2281,
        MT4253 = 4253,
        MT11213 = 11213,
        MT19937 = 19937,
        MT44497 = 44497,
        MT86243 = 86243,
        MT132049 = 132049,
        MT216091 = 216091
    };

    virtual ~RandomBase() = default;

    virtual uint32_t NextUInt32() = 0;
    int32_t NextInt32() { return static_cast<int32_t>(NextUInt32()); }
    uint64_t NextUInt64();
    int64_t NextInt64() { return static_cast<int64_t>(NextUInt64()); }
    void NextBytes(MutableByteSpan buffer);
    /// 0 <= r < 1.
    double NextDouble();

    /// Milliseconds since the system started: the seed when none is given.
    static int TickCount();
};

/// The Mersenne Twister MT19937.
class RandomMT : public RandomBase {
public:
    explicit RandomMT(int seed = TickCount()) : engine(static_cast<uint32_t>(seed)) {}
    uint32_t NextUInt32() override { return static_cast<uint32_t>(engine()); }

private:
    std::mt19937 engine;
};

/// The SIMD-oriented Fast Mersenne Twister, with any of its ten periods.
class RandomSFMT : public RandomBase {
public:
    struct Parameters;

    explicit RandomSFMT(int seed = TickCount(), MTPeriodType period = MTPeriodType::MT19937)
        : RandomSFMT(seed, static_cast<int>(period)) {}
    RandomSFMT(int seed, int mexp);
    uint32_t NextUInt32() override;

private:
    void CertifyPeriod();
    void Regenerate();

    const Parameters* parameters;
    std::vector<uint32_t> sfmt;
    size_t idx;
};

/// WELL19937, tempered with masks of our own.
class RandomWell : public RandomBase {
public:
    explicit RandomWell(int seed = TickCount());
    uint32_t NextUInt32() override;

private:
    std::array<uint32_t, 624> state;
    size_t index = 0;
};

/// A linear congruential generator.
class RandomLCG : public RandomBase {
public:
    explicit RandomLCG(int seed = TickCount()) : RandomLCG(seed, 1664525, 1013904223) {}
    RandomLCG(int seed, uint32_t paramA, uint32_t paramC) : a(paramA), c(paramC), x(seed) {}
    uint32_t NextUInt32() override { return x = a * x + c; }

private:
    uint32_t a, c, x;
};

/// Xorshift with 128 bits of state.
class RandomXorshift : public RandomBase {
public:
    explicit RandomXorshift(int seed = TickCount()) : RandomXorshift(seed, 362436069, 521288629, 88675123) {}
    RandomXorshift(uint32_t seed1, uint32_t seed2, uint32_t seed3, uint32_t seed4)
        : x(seed1), y(seed2), z(seed3), w(seed4) {}
    uint32_t NextUInt32() override;

private:
    uint32_t x, y, z, w;
};

/// RANROT type B: a lagged Fibonacci generator with rotations.
class RandomRanrotB final : public RandomBase {
public:
    explicit RandomRanrotB(int seed = TickCount());
    uint32_t NextUInt32() override;

private:
    std::array<uint32_t, 17> randbuffer;
    size_t p1 = 0;
    size_t p2 = 10;
};

/// The "mother of all" multiply-with-carry generator.
class RandomMotherOfAll final : public RandomBase {
public:
    explicit RandomMotherOfAll(int seed = TickCount());
    uint32_t NextUInt32() override;

private:
    uint32_t x, y, z, w, carry;
};

/// Numbers in a range, which never includes its maximum.
namespace RandomExtensions {

int Next(RandomBase& random);
int Next(RandomBase& random, int maxValue);
int Next(RandomBase& random, int minValue, int maxValue);
double Next(RandomBase& random, double minValue, double maxValue);
inline int Range(RandomBase& random, int minValue, int maxValue) { return Next(random, minValue, maxValue); }
inline double Range(RandomBase& random, double minValue, double maxValue) { return Next(random, minValue, maxValue); }

}  // namespace RandomExtensions

/// Presents a generator, which must outlive it, to the standard library's distributions and shuffles.
class CompatilizedRandom {
public:
    using result_type = uint32_t;

    explicit CompatilizedRandom(RandomBase& rand) : inner(rand) {}

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return UINT32_MAX; }
    result_type operator()() { return inner.NextUInt32(); }

    int Next();
    int Next(int maxValue) { return Next(0, maxValue); }
    /// Exactly uniform, unlike RandomExtensions::Next.
    int Next(int minValue, int maxValue);
    double Sample() { return inner.NextDouble(); }
    void NextBytes(MutableByteSpan buffer) { inner.NextBytes(buffer); }

private:
    RandomBase& inner;
};

/// Injects failures, for tests. Safe from any thread.
namespace RandomFailure {

/// From 0, never, to 1, always.
double Chance();
void SetChance(double value);
void ConditionalFail();

}  // namespace RandomFailure
}  // namespace Zentrel
