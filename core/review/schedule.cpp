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

const ReviewCard &cardAt(const ScheduleCards &cards, int q, int tkey)
{
    static const ReviewCard never;
    const std::vector<ReviewCard> &list = cards[size_t(q)];
    return size_t(tkey) < list.size() ? list[size_t(tkey)] : never;
}

// One right answer on day lifts recall on exam morning above the aim.
bool liftsForExam(const ReviewCard &card, Day day, Day examDay)
{
    return recallOn(reviewed(card, day, true), examDay) > kExamRecall;
}

// The exam-timed reviews falling on day.
std::vector<ExamReview> examReviewsOn(const LearnerRecord &record, Day day)
{
    std::vector<ExamReview> on;
    if (record.examDay == 0 || day < record.examDay - kExamReach)
        return on; // nothing is moved that far ahead of the exam
    for (const ExamReview &r : examReviews(record.cards, record.examDay, day)) {
        if (r.day == day)
            on.push_back(r);
    }
    return on;
}

} // namespace

int examPoints(int tkey)
{
    static const std::vector<int> points = [] {
        Content content;
        content.buildTermTable();
        std::vector<int> p(size_t(kTermCount + 1), 0);
        for (int t = 1; t <= kTermCount && t <= int(content.terms.size()); ++t)
            p[size_t(t)] = content.term(t).point;
        return p;
    }();
    return tkey >= 1 && tkey <= kTermCount ? points[size_t(tkey)] : 0;
}

namespace {

// A card that needs a review before the exam: due from floor, best on last.
struct ExamCandidate {
    int tkey, quiz;
    Day last, floor;
};

// The day one right answer lifts the card above the exam's recall from: the
// day before the day before the exam where it can be, so that a wrong answer
// still comes back once before the exam; else the day before. Below floor
// when no day from floor can.
Day examReviewDay(const ReviewCard &card, Day floor, Day examDay)
{
    Day last = examDay - 2;
    while (last >= floor && !liftsForExam(card, last, examDay))
        --last;
    if (last < floor && examDay - 1 >= floor && liftsForExam(card, examDay - 1, examDay))
        last = examDay - 1;
    return last;
}

// The candidates, most exam points first, each on the latest day that lifts
// it and still has room; a day already full sends it a day earlier.
std::vector<ExamReview> placeExamReviews(std::vector<ExamCandidate> candidates, const ScheduleCards &cards,
                                         std::vector<int> load, Day first, Day examDay)
{
    std::stable_sort(candidates.begin(), candidates.end(), [](const ExamCandidate &a, const ExamCandidate &b) {
        return examPoints(a.tkey) > examPoints(b.tkey);
    });
    std::vector<ExamReview> moved;
    for (const ExamCandidate &c : candidates) {
        const ReviewCard &card = cardAt(cards, c.quiz, c.tkey);
        const auto take = [&](Day d) {
            int &n = load[size_t(d - first)];
            if (n >= kDailyAnswers)
                return false;
            ++n;
            moved.push_back({c.tkey, c.quiz, d});
            return true;
        };
        bool placed = false;
        for (Day d = c.last; d >= c.floor && !placed; --d) {
            if (d < c.last && !liftsForExam(card, d, examDay))
                break;
            placed = take(d);
        }
        // Full days before: the day before the exam is still better than none.
        if (!placed && c.last < examDay - 1 && liftsForExam(card, examDay - 1, examDay))
            take(examDay - 1);
    }
    return moved;
}

} // namespace

std::vector<ExamReview> examReviews(const ScheduleCards &cards, Day examDay, Day today)
{
    if (examDay == 0 || examDay <= today)
        return {};
    const Day first = std::max(today, examDay - kExamReach);
    std::vector<ExamCandidate> candidates;
    std::vector<int> load(size_t(examDay - first), 0); // regular reviews on each day first..examDay-1
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        for (int t = 1; t <= kTermCount; ++t) {
            const ReviewCard &card = cardAt(cards, q, t);
            if (!card.reviewed())
                continue;
            const Day due = std::max(card.dueDay, today);
            if (due >= first && due < examDay)
                ++load[size_t(due - first)];
            if (card.lastDay >= examDay - 1 || recallOn(card, examDay) >= kExamRecall)
                continue;
            const Day floor = std::max(first, card.lastDay + 1);
            const Day last = examReviewDay(card, floor, examDay);
            // A regular review on or before that day comes first; the card is
            // looked at again after it.
            if (last >= floor && card.dueDay > last)
                candidates.push_back({t, q, last, floor});
        }
    }
    return placeExamReviews(std::move(candidates), cards, std::move(load), first, examDay);
}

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
    if (right && record.list(norList(quiz)).count(tkey) == 0)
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
    std::vector<std::array<bool, kScheduledQuizCount>> forExam(size_t(kTermCount + 1));
    for (const ExamReview &r : examReviewsOn(record, day))
        forExam[size_t(r.tkey)][size_t(r.quiz)] = true;
    for (int t = 1; t <= kTermCount; ++t) {
        DueTerm term;
        term.tkey = t;
        bool regular = false, exam = false;
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            const ReviewCard &card = record.card(q, t);
            const bool onTime = dueOn(card, day);
            if (!onTime && !forExam[size_t(t)][size_t(q)])
                continue;
            (onTime ? regular : exam) = true;
            term.quizzes[size_t(q)] = true;
            term.recall = std::min(term.recall, recallOn(card, day));
        }
        term.forExam = exam && !regular;
        if (regular || exam)
            due.push_back(term);
    }
    std::stable_sort(due.begin(), due.end(), [](const DueTerm &a, const DueTerm &b) { return a.recall < b.recall; });
    return due;
}

int dueCount(const LearnerRecord &record, Day day)
{
    std::vector<bool> forExam(size_t(kTermCount + 1), false);
    for (const ExamReview &r : examReviewsOn(record, day))
        forExam[size_t(r.tkey)] = true;
    int n = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        bool due = forExam[size_t(t)];
        for (int q = 0; q < kScheduledQuizCount && !due; ++q)
            due = dueOn(record.card(q, t), day);
        n += due ? 1 : 0;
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
