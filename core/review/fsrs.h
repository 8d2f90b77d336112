// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

namespace kivora {

// The FSRS-6 memory model with its 21 default parameters, as the reference
// scheduler computes it without learning steps: every grading after the first
// is at least a day after the one before, so the same-day stability rule
// never applies. Values are rounded to 8 decimals at the same steps as the
// reference, so long histories agree with it to the last digit.
namespace fsrs {

inline constexpr std::array<double, 21> kDefaultWeights{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                        0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                        1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double kRetention = 0.9;
inline constexpr int kMaximumInterval = 36500;

enum Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

// Probability of recall after elapsedDays at this stability.
double retrievability(double elapsedDays, double stability);

// The state after a first grading.
MemoryState initial(Rating rating);

// The state after a grading elapsedDays (>= 1) after the last one.
MemoryState next(const MemoryState &state, double elapsedDays, Rating rating);

// Days until the next review for each rating (index rating - 1): the
// interval at which recall falls to the retention, rounded, at least one
// day, and kept strictly increasing from Again to Easy.
std::array<int, 4> intervals(const std::array<MemoryState, 4> &after);

} // namespace fsrs
} // namespace kivora
