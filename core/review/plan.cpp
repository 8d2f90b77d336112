#include "plan.h"

#include "schedule.h"

#include "core/content/textnum.h"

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
    std::stable_sort(terms.begin(), terms.end(), [&](int a, int b) {
        return leadingNumber(content.term(a, Point)) > leadingNumber(content.term(b, Point));
    });
    return terms;
}

StudyPlan planFor(const LearnerRecord &record, const Content &content, Day today)
{
    StudyPlan plan;
    plan.daysLeft = record.examDay == 0 ? -1 : int(record.examDay - today);
    if (plan.daysLeft < 0)
        return plan;
    std::vector<int> fresh = newTermsInExamOrder(record, content);
    plan.remaining = int(fresh.size());
    // A term started on day d has its second review on d + daysToSecondReview(),
    // which must fall before the exam day; past the last such day, whatever is
    // left is taken on at once.
    const int startDays = std::max(1, plan.daysLeft - daysToSecondReview());
    plan.newToday = (plan.remaining + startDays - 1) / startDays;
    fresh.resize(size_t(plan.newToday));
    plan.newTerms = std::move(fresh);
    return plan;
}

} // namespace kivora
