// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule.h"

#include "fsrs.h"

#include <QByteArray>

#include <algorithm>
#include <limits>

namespace kivora {

namespace {

qint32 plusOne(qint32 v)
{
    return v == std::numeric_limits<qint32>::max() ? v : v + 1;
}

bool dueOn(const ReviewCard &card, Day day)
{
    return card.reviewed() && card.dueDay <= day;
}

} // namespace

QDate localToday()
{
    const QByteArray seam = qgetenv("KIVORA_TODAY");
    if (seam.size() == 10) {
        const QDate date = QDate::fromString(QString::fromLatin1(seam), Qt::ISODate);
        if (date.isValid())
            return boundedToday(date);
    }
    return boundedToday(QDate::currentDate());
}

QDate boundedToday(QDate date)
{
    if (!date.isValid())
        date = QDate::currentDate();
    return std::clamp(date, QDate(1900, 1, 1), QDate(9998, 12, 31));
}

Day lastDueDay()
{
    return QDate(9999, 12, 31).toJulianDay();
}

ReviewCard reviewed(const ReviewCard &card, Day day, bool right)
{
    if (card.reviewed() && day <= card.lastDay)
        return card;
    const bool first = !card.reviewed();
    const fsrs::MemoryState before{card.stability, card.difficulty};
    const double elapsed = first ? 0 : double(day - card.lastDay);
    // All four ratings: the intervals are kept in order across them.
    std::array<fsrs::MemoryState, 4> after;
    for (int g = fsrs::Again; g <= fsrs::Easy; ++g) {
        const auto rating = fsrs::Rating(g);
        after[size_t(g - 1)] = first ? fsrs::initial(rating) : fsrs::next(before, elapsed, rating);
    }
    const std::array<int, 4> days = fsrs::intervals(after);
    const size_t pick = right ? fsrs::Good - 1 : fsrs::Again - 1;
    // Past the last day the file can hold, it is due on that day.
    return {after[pick].stability, after[pick].difficulty, day, std::min(day + days[pick], lastDueDay())};
}

double recallOn(const ReviewCard &card, Day day)
{
    if (!card.reviewed())
        return 1;
    return fsrs::retrievability(double(std::max<Day>(day - card.lastDay, 0)), card.stability);
}

void recordReview(LearnerRecord &record, Quiz quiz, int tkey, bool right, Day day)
{
    const int q = scheduleIndex(quiz);
    if (q < 0 || day == 0)
        return;
    QuizDay &line = record.days[day][size_t(q)];
    line.answers = plusOne(line.answers);
    if (right)
        line.right = plusOne(line.right);
    if (tkey < 1 || tkey > kTermCount)
        return;
    if (right && statCount(record.list(norList(quiz)), tkey) == 0)
        line.firstRight = plusOne(line.firstRight);
    ReviewCard &card = record.card(q, tkey);
    card = reviewed(card, day, right);
}

void recordStudyGrading(LearnerRecord &record, Quiz quiz, Day day)
{
    const int q = scheduleIndex(quiz);
    if (q < 0 || day == 0)
        return;
    QuizDay &line = record.days[day][size_t(q)];
    line.gradings = plusOne(line.gradings);
}

std::vector<DueTerm> dueTerms(const LearnerRecord &record, Day day)
{
    std::vector<DueTerm> due;
    for (int t = 1; t <= kTermCount; ++t) {
        DueTerm term;
        term.tkey = t;
        bool any = false;
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            const ReviewCard &card = record.card(q, t);
            if (!dueOn(card, day))
                continue;
            any = true;
            term.quizzes[size_t(q)] = true;
            term.recall = std::min(term.recall, recallOn(card, day));
        }
        if (any)
            due.push_back(term);
    }
    std::stable_sort(due.begin(), due.end(), [](const DueTerm &a, const DueTerm &b) { return a.recall < b.recall; });
    return due;
}

int dueCount(const LearnerRecord &record, Day day)
{
    int n = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            if (dueOn(record.card(q, t), day)) {
                ++n;
                break;
            }
        }
    }
    return n;
}

NextDue nextDue(const LearnerRecord &record, Day day)
{
    Day first = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            const ReviewCard &card = record.card(q, t);
            if (card.reviewed() && card.dueDay > day && (first == 0 || card.dueDay < first))
                first = card.dueDay;
        }
    }
    return {first, first == 0 ? 0 : dueCount(record, first) - dueCount(record, day)};
}

} // namespace kivora
