// SPDX-License-Identifier: GPL-3.0-or-later
#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace kivora::fsrs {

namespace {

// Stability is kept between these bounds at every update, the upper one being a hundred years in
// days.
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
const auto &w = kDefaultWeights;

// Math.round: halves go up.
double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

// clamp as the reference takes it: the upper bound wins.
double bound(double x, double lo, double hi)
{
    return std::min(std::max(x, lo), hi);
}

// Multiplies by 1e8, rounds half up and divides back, so results keep eight decimals.
double round8(double x)
{
    return roundHalfUp(x * 1e8) / 1e8;
}

double decay()
{
    return -w[20];
}

// Chosen so that (1 + factor)^decay is 0.9, which makes recall exactly 0.9 once the elapsed days
// equal the stability.
double factor()
{
    return round8(std::exp(std::log(0.9) / decay()) - 1);
}

double intervalModifier()
{
    return round8((std::pow(kRetention, 1 / decay()) - 1) / factor());
}

// For Again (g = 1) the exponential is 1, leaving w[4] itself, 6.4133.
double initialDifficulty(Rating g)
{
    return round8(w[4] - std::exp((g - 1) * w[5]) + 1);
}

double nextDifficulty(double d, Rating g)
{
    // Zero for Good, so only the pull toward Easy's initial difficulty by w[7] moves it.
    const double delta = -w[6] * (g - 3);
    const double damped = d + round8(delta * (10 - d) / 9);
    const double reverted = round8(w[7] * initialDifficulty(Easy) + (1 - w[7]) * damped);
    return bound(reverted, 1.0, 10.0);
}

double recallStability(double d, double s, double r, Rating g)
{
    // Hard scales the growth by w[15], which is below 1; Easy scales it by w[16].
    const double hardPenalty = g == Hard ? w[15] : 1;
    const double easyBonus = g == Easy ? w[16] : 1;
    const double grown = s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1) *
                                      hardPenalty * easyBonus);
    return round8(bound(grown, kMinStability, kMaxStability));
}

double forgetStability(double d, double s, double r)
{
    const double after = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]);
    return round8(bound(after, kMinStability, kMaxStability));
}

int interval(double stability)
{
    return int(std::min<double>(std::max(1.0, roundHalfUp(stability * intervalModifier())), kMaximumInterval));
}

} // namespace

double retrievability(double elapsedDays, double stability)
{
    return round8(std::pow(1 + factor() * elapsedDays / stability, decay()));
}

MemoryState initial(Rating rating)
{
    // Stability is the rating's own weight, for example Good gives w[2], 2.3065, and never less
    // than 0.1.
    return {std::max(w[size_t(rating - 1)], 0.1), bound(initialDifficulty(rating), 1.0, 10.0)};
}

MemoryState next(const MemoryState &state, double elapsedDays, Rating rating)
{
    const double r = retrievability(elapsedDays, state.stability);
    double s = 0;
    // Since the upper bound wins, a lapse leaves the lower of the old stability and the forgetting
    // stability.
    if (rating == Again) // never more than before a lapse
        s = bound(round8(state.stability), kMinStability, forgetStability(state.difficulty, state.stability, r));
    else
        s = recallStability(state.difficulty, state.stability, r, rating);
    return {s, nextDifficulty(state.difficulty, rating)};
}

std::array<int, 4> intervals(const std::array<MemoryState, 4> &after)
{
    std::array<int, 4> days{};
    for (size_t i = 0; i < 4; ++i)
        days[i] = interval(after[i].stability);
    // Again is capped at Hard, then each later rating is raised to one more than the one before;
    // for example 1,1,3,3 becomes 1,2,3,4.
    days[0] = std::min(days[0], days[1]);
    days[1] = std::max(days[1], days[0] + 1);
    days[2] = std::max(days[2], days[1] + 1);
    days[3] = std::max(days[3], days[2] + 1);
    return days;
}

} // namespace kivora::fsrs
