// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace kivora {

// The program's one random source. Seeded once; every draw continues the
// same sequence, so draws taken within one clock tick stay independent.
class RandomSource {
public:
    RandomSource(); // seeded from random_device and the clock
    explicit RandomSource(std::uint64_t seed);
    void seed(std::uint64_t seed) { gen_.seed(seed); }
    double next(); // uniform in [0, 1)

private:
    std::mt19937_64 gen_;
};

// floor((upper - lower + 1) * r + lower): uniform over lower..upper.
int randomInt(RandomSource &rng, int upper, int lower);

// count numbers from lower..upper in random order; with distinct set none
// repeats. Nothing when distinct and count exceeds the range.
std::optional<std::vector<int>> randomSample(RandomSource &rng, int upper, int lower, int count, bool distinct);

} // namespace kivora
