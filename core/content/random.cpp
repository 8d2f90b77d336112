// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

#include <chrono>
#include <cmath>

namespace kivora {

RandomSource::RandomSource()
{
    std::random_device rd;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Mixes device entropy with both halves of the clock count, so the seed still changes between
    // runs even if random_device repeats.
    std::seed_seq seq{rd(), rd(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    gen_.seed(seq);
}

RandomSource::RandomSource(std::uint64_t seed) : gen_(seed) {}

double RandomSource::next()
{
    return std::generate_canonical<double, 53>(gen_);
}

int randomInt(RandomSource &rng, int upper, int lower)
{
    double r = rng.next();
    if (r >= 1.0) // generate_canonical may round up to 1 on some libraries
        r = std::nextafter(1.0, 0.0);
    // E.g. upper 6, lower 1, r 0.5: floor(6 * 0.5 + 1) = 4; keeping r below 1 keeps the result at
    // most upper.
    return static_cast<int>(std::floor((double(upper) - lower + 1) * r + lower));
}

std::optional<std::vector<int>> randomSample(RandomSource &rng, int upper, int lower, int count, bool distinct)
{
    const long long range = static_cast<long long>(upper) - lower + 1;
    // Rejected: a negative count, more distinct values than the range holds, or any draw from an
    // empty range; a count of 0 gives an empty list.
    if (count < 0 || (distinct && count > range) || (count > 0 && range <= 0))
        return std::nullopt;
    std::vector<int> candidates;
    candidates.reserve(size_t(range));
    for (int v = lower; v <= upper; ++v)
        candidates.push_back(v);
    std::vector<int> result;
    result.reserve(size_t(count));
    for (int g = 0; g < count; ++g) {
        const int m = int(candidates.size());
        // A 1-based position among the remaining candidates; erasing it in distinct mode shrinks
        // the pool so no value repeats.
        const int k = randomInt(rng, m, 1);
        result.push_back(candidates[size_t(k - 1)]);
        if (distinct)
            candidates.erase(candidates.begin() + (k - 1));
    }
    return result;
}

} // namespace kivora
