// SPDX-License-Identifier: GPL-3.0-or-later
#include "today.h"

#include "plan.h"
#include "schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivora {

namespace {

// Adds in 64 bits and clamps to 0..INT32_MAX, so a huge or negative addend saturates at either end
// instead of wrapping.
qint32 addCapped(qint32 a, qint64 b)
{
    return qint32(std::clamp<qint64>(qint64(a) + b, 0, std::numeric_limits<qint32>::max()));
}

int dayAnswers(const StudyDay &day)
{
    int n = 0;
    for (const QuizDay &q : day)
        n += q.answers;
    return n;
}

} // namespace

double secondsPerAnswer(const LearnerRecord &record, Quiz quiz)
{
    const int q = scheduleIndex(quiz);
    if (q < 0)
        return kDefaultSeconds;
    const QuizPace &p = record.pace[size_t(q)];
    // Fewer than kPaceGradings timed gradings, or no answers at all, keep the default, and the
    // answers check also keeps the division below from dividing by zero; e.g. 3 gradings with 30
    // answers in 240 s give 8 s.
    if (p.gradings < kPaceGradings || p.answers < 1)
        return kDefaultSeconds;
    return double(p.seconds) / p.answers;
}

void recordPace(LearnerRecord &record, Quiz quiz, Day day, qint64 seconds, int answers)
{
    const int q = scheduleIndex(quiz);
    // A grading with no answers or a negative duration leaves every figure as it was.
    if (q < 0 || answers < 1 || seconds < 0)
        return;
    QuizPace &p = record.pace[size_t(q)];
    p.gradings = addCapped(p.gradings, 1);
    p.answers = addCapped(p.answers, answers);
    p.seconds = addCapped(p.seconds, seconds);
    if (day == 0)
        return;
    // Only one day's seconds are held: a grading on a new day first resets the sum, and closeDay
    // reads it only while paceDay is today.
    if (record.paceDay != day) {
        record.paceDay = day;
        record.paceDaySeconds = 0;
    }
    record.paceDaySeconds = addCapped(record.paceDaySeconds, seconds);
}

int DayEstimate::minutes() const
{
    // Rounds up, so 61 s is 2 minutes and 0 s is 0.
    return int(std::ceil(seconds / 60));
}

DayEstimate estimateDay(const LearnerRecord &record, const Content &content, Day today)
{
    DayEstimate e;
    const std::vector<DueTerm> due = dueTerms(record, today);
    for (const DueTerm &d : due) {
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            // Each quiz a term is due in counts as one answer at that quiz's own pace.
            if (d.quizzes[size_t(q)]) {
                ++e.reviewAnswers;
                e.seconds += secondsPerAnswer(record, kQuizzes[size_t(q)]);
            }
        }
    }
    const StudyPlan plan = planFor(record, content, today);
    // A negative daysLeft means no plan, so nothing new is added.
    e.newTerms = plan.daysLeft >= 0 ? plan.newToday : 0;
    e.seconds += e.newTerms * (secondsPerAnswer(record, Quiz::Tone) + secondsPerAnswer(record, Quiz::Translation));
    // What is reviewed or started today, heard once more; what was studied
    // already today counts in.
    std::vector<int> heard = termsStudiedOn(record, today);
    for (const DueTerm &d : due)
        heard.push_back(d.tkey);
    // Only the first newTerms of the plan's list are taken, capped at the list's size so the slice
    // never runs past its end.
    heard.insert(heard.end(), plan.newTerms.begin(),
                 plan.newTerms.begin() + std::min<std::ptrdiff_t>(e.newTerms, std::ssize(plan.newTerms)));
    // Sorting then unique leaves each term once, even when it was studied, is due and is new all
    // at the same time.
    std::sort(heard.begin(), heard.end());
    e.listening = int(std::unique(heard.begin(), heard.end()) - heard.begin());
    e.seconds += e.listening * secondsPerAnswer(record, Quiz::Listening);
    return e;
}

std::vector<int> termsStudiedOn(const LearnerRecord &record, Day day)
{
    std::vector<int> out;
    for (int t = 1; t <= kTermCount; ++t) {
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            // The break keeps a term graded in several quizzes that day to one entry.
            if (record.card(q, t).lastDay == day) {
                out.push_back(t);
                break;
            }
        }
    }
    return out;
}

int studyStreak(const LearnerRecord &record, Day today)
{
    const auto studied = [&](Day d) {
        const auto it = record.days.find(d);
        return it != record.days.end() && dayAnswers(it->second) > 0;
    };
    // With no answers yet today the streak is counted from yesterday; e.g. study on the two
    // previous days and none today gives 2.
    Day d = studied(today) ? today : today - 1;
    int n = 0;
    while (studied(d)) {
        ++n;
        --d;
    }
    return n;
}

DayClose closeDay(const LearnerRecord &record, const Content &content, Day today)
{
    DayClose c;
    if (const auto it = record.days.find(today); it != record.days.end()) {
        for (const QuizDay &q : it->second) {
            c.answers += q.answers;
            c.right += q.right;
        }
    }
    for (int t = 1; t <= kTermCount; ++t)
        c.started += termStartedOn(record, t, today) ? 1 : 0;
    // Rounds to the nearest minute, so 89 s is 1; pace seconds kept for another day count 0.
    c.minutes = record.paceDay == today ? int(std::lround(record.paceDaySeconds / 60.0)) : 0;
    c.tomorrowReviews = dueCount(record, today + 1);
    // Tomorrow's share comes from the plan as it would stand on today + 1.
    const StudyPlan plan = planFor(record, content, today + 1);
    c.tomorrowNew = plan.daysLeft >= 0 ? plan.newToday : 0;
    c.streak = studyStreak(record, today);
    return c;
}

} // namespace kivora
