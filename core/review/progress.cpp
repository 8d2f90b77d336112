// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "plan.h"

#include <algorithm>

namespace kivora {

namespace {

// At most about maxPoints of the points, evenly spaced, the first and the
// last kept: a chart has no more pixels than that to draw them on.
template <class Point> void thin(std::vector<Point> &points, int maxPoints)
{
    const size_t most = size_t(std::max(maxPoints, 2));
    if (points.size() <= most)
        return;
    const size_t step = (points.size() + most - 2) / (most - 1);
    std::vector<Point> kept;
    kept.reserve(most + 1);
    for (size_t i = 0; i + 1 < points.size(); i += step)
        kept.push_back(points[i]);
    kept.push_back(points.back());
    points = std::move(kept);
}

} // namespace

std::vector<DayAnswers> answersPerDay(const LearnerRecord &record, Day today, int days)
{
    std::vector<DayAnswers> out;
    out.reserve(size_t(std::max(days, 0)));
    for (Day d = today - days + 1; d <= today; ++d) {
        DayAnswers a;
        a.day = d;
        const auto it = record.days.find(d);
        if (it != record.days.end()) {
            for (const QuizDay &q : it->second) {
                a.right += q.right;
                a.wrong += std::max<qint64>(qint64(q.answers) - q.right, 0);
            }
        }
        out.push_back(a);
    }
    return out;
}

std::vector<CoveragePoint> coverageOverTime(const LearnerRecord &record, Day today, int maxPoints)
{
    // Walk back from today's counts, taking off each day's first right answers.
    CoveragePoint now;
    now.day = today;
    for (int q = 0; q < kScheduledQuizCount; ++q)
        now.terms[size_t(q)] = termsAnsweredRight(record, kQuizzes[size_t(q)]);
    std::vector<CoveragePoint> out{now};
    CoveragePoint running = now;
    for (auto it = record.days.rbegin(); it != record.days.rend(); ++it) {
        if (it->first > today)
            continue;
        if (it->first < today) {
            running.day = it->first;
            out.push_back(running);
        }
        for (int q = 0; q < kScheduledQuizCount; ++q)
            running.terms[size_t(q)] = std::max(running.terms[size_t(q)] - it->second[size_t(q)].firstRight, 0);
    }
    // Where the record's days begin, from the day before the first one.
    if (!record.days.empty() && record.days.begin()->first <= today) {
        running.day = record.days.begin()->first - 1;
        out.push_back(running);
    }
    std::reverse(out.begin(), out.end());
    thin(out, maxPoints);
    return out;
}

std::vector<int> duePerDay(const LearnerRecord &record, Day today, int days)
{
    std::vector<int> out(size_t(std::max(days, 0)), 0);
    for (int t = 1; t <= kTermCount; ++t) {
        std::array<Day, kScheduledQuizCount> counted{}; // days this term already counts on
        int n = 0;
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            const ReviewCard &card = record.card(q, t);
            if (!card.reviewed())
                continue;
            const Day at = std::max(card.dueDay, today) - today;
            if (at < days && std::find(counted.begin(), counted.begin() + n, at) == counted.begin() + n) {
                counted[size_t(n++)] = at;
                ++out[size_t(at)];
            }
        }
    }
    return out;
}

std::vector<PlannedPoint> plannedCoverage(const LearnerRecord &record, const Content &content, Day today, int maxPoints)
{
    const StudyPlan plan = planFor(record, content, today);
    if (plan.daysLeft < 0)
        return {};
    // Today ends with its share taken on; every later day adds a full share,
    // however much of today's is done already.
    const int endOfToday = kTermCount - plan.remaining + plan.newToday;
    const auto point = [&](int i) {
        return PlannedPoint{today + i, int(std::min<qint64>(kTermCount, endOfToday + qint64(plan.dailyShare) * i))};
    };
    // Only the days drawn are computed, however far the exam.
    const int most = std::max(maxPoints, 2);
    const int step = plan.daysLeft < most ? 1 : (plan.daysLeft + most - 2) / (most - 1);
    std::vector<PlannedPoint> out;
    for (int i = 0; i < plan.daysLeft; i += step)
        out.push_back(point(i));
    out.push_back(point(plan.daysLeft));
    return out;
}

} // namespace kivora
