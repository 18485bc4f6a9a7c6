/*
 * Cuts integers, floats and doubles from the bits of one locked Mersenne Twister, which starts
 * from the system's random device until Seed sets it.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace Engine::Random {
namespace {

struct Source {
    std::mutex mutex;
    std::mt19937_64 generator{std::random_device{}()};
};

Source& Shared() {
    static Source source;
    return source;
}

}  // namespace

void Seed(uint64_t seed) {
    const std::lock_guard lock(Shared().mutex);
    Shared().generator.seed(seed);
}

uint64_t NextBits() {
    const std::lock_guard lock(Shared().mutex);
    return Shared().generator();
}

// The standard distributions differ between libraries; these give the same draws for a seed everywhere.
int Range(int min, int max) {
    // A width of 0 cannot divide; this case uses up no draw.
    if (min == max) return min;
    // In 64 bits, as the distance may not fit an int. Range(5, 2) has width -3, so step is 0 to 2
    // and the result 5, 4 or 3.
    const int64_t width = int64_t{max} - min;
    const auto step = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(std::abs(width)));
    return static_cast<int>(width > 0 ? min + step : min - step);
}

float Range(float min, float max) {
    return std::clamp(min + (max - min) * Value(), std::min(min, max), std::max(min, max));
}

float Value() {
    // A float holds 24 bits exactly.
    constexpr uint64_t largest = (1 << 24) - 1;
    return static_cast<float>(NextBits() & largest) / largest;
}

double NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }

}  // namespace Engine::Random
