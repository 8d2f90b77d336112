// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan.h"

#include "schedule.h"

#include <algorithm>

namespace kivora {

namespace {

QDate fourthSunday(int year, int month)
{
    QDate d(year, month, 1);
    const int toSunday = (7 - d.dayOfWeek()) % 7; // dayOfWeek: Monday 1 .. Sunday 7
    return d.addDays(toSunday + 21);
}

} // namespace

std::vector<QDate> regularExamDates(QDate after, int count)
{
    std::vector<QDate> dates;
    for (int year = after.year(); int(dates.size()) < count; ++year) {
        for (int month : {3, 6, 11}) {
            const QDate d = fourthSunday(year, month);
            if (d > after && int(dates.size()) < count)
                dates.push_back(d);
        }
    }
    return dates;
}

QDate lastExamDate(QDate today)
{
    // Never a year of five digits, which conf.ini could not hold.
    return std::min(today.addYears(3), QDate(9999, 12, 31));
}

int daysToSecondReview()
{
    const ReviewCard first = reviewed({}, 1, true);
    const ReviewCard second = reviewed(first, first.dueDay, true);
    return int(second.dueDay - first.lastDay);
}

bool termStarted(const LearnerRecord &record, int tkey)
{
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        if (record.card(q, tkey).reviewed())
            return true;
    }
    return false;
}

std::vector<int> newTermsInExamOrder(const LearnerRecord &record, const Content &content)
{
    std::vector<int> terms;
    for (int t = 1; t <= kTermCount; ++t) {
        if (!termStarted(record, t))
            terms.push_back(t);
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [&](int a, int b) { return content.term(a).point > content.term(b).point; });
    return terms;
}

namespace {

// A card graded once has the first grading's state exactly; any later review
// would have moved it.
bool onlyGradedOnce(const LearnerRecord &record, int tkey, const ReviewCard &right, const ReviewCard &wrong)
{
    bool any = false;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const ReviewCard &card = record.card(q, tkey);
        if (!card.reviewed())
            continue;
        if (card != right && card != wrong)
            return false;
        any = true;
    }
    return any;
}

} // namespace

bool termStartedOn(const LearnerRecord &record, int tkey, Day day)
{
    return onlyGradedOnce(record, tkey, reviewed({}, day, true), reviewed({}, day, false));
}

StudyPlan planFor(const LearnerRecord &record, const Content &content, Day today)
{
    StudyPlan plan;
    const bool inReach =
        record.examDay >= today && record.examDay <= lastExamDate(QDate::fromJulianDay(today)).toJulianDay();
    plan.daysLeft = inReach ? int(record.examDay - today) : -1;
    if (plan.daysLeft < 0)
        return plan;
    std::vector<int> fresh = newTermsInExamOrder(record, content);
    plan.remaining = int(fresh.size());
    // A term started on day d has its second review on d + daysToSecondReview(),
    // which must fall before the exam day; past the last such day, whatever is
    // left is taken on at once.
    const int startDays = std::max(1, plan.daysLeft - daysToSecondReview());
    // Terms started today count towards today's share, so the figure goes
    // down as the learner takes them on rather than starting over.
    int startedToday = 0;
    const ReviewCard right = reviewed({}, today, true);
    const ReviewCard wrong = reviewed({}, today, false);
    for (int t = 1; t <= kTermCount; ++t)
        startedToday += onlyGradedOnce(record, t, right, wrong) ? 1 : 0;
    plan.startedToday = startedToday;
    const int share = (plan.remaining + startedToday + startDays - 1) / startDays;
    plan.dailyShare = share;
    plan.newToday = std::max(0, share - startedToday);
    fresh.resize(size_t(plan.newToday));
    plan.newTerms = std::move(fresh);
    return plan;
}

} // namespace kivora
