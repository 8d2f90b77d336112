// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan.h"

#include "schedule.h"

#include <algorithm>
#include <utility>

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

namespace {

// Answers already given today, in every quiz.
int answersOn(const LearnerRecord &record, Day day)
{
    const auto it = record.days.find(day);
    int n = 0;
    if (it != record.days.end()) {
        for (const QuizDay &q : it->second)
            n += std::max(q.answers, 0);
    }
    return n;
}

// Answers the review asks for on day: one a quiz a term is due in, the
// exam-timed ones included; with overdue, also those left from before.
int dueAnswers(const ScheduleCards &cards, Day examDay, Day day, bool overdue = true)
{
    int n = 0;
    if (examDay != 0 && day >= examDay - kExamReach) {
        for (const ExamReview &r : examReviews(cards, examDay, day))
            n += r.day == day ? 1 : 0;
    }
    for (const std::vector<ReviewCard> &list : cards) {
        for (size_t t = 1; t < list.size(); ++t)
            n += list[t].reviewed() && (list[t].dueDay == day || (overdue && list[t].dueDay < day)) ? 1 : 0;
    }
    return n;
}

// Room for new terms on day, answersSoFar given or still due: what the day
// holds, and what tomorrow holds besides the reviews already due then, as a
// new term answered wrong comes back the next day.
int roomForNew(const ScheduleCards &cards, Day examDay, Day day, int answersSoFar)
{
    const int room = kDailyAnswers - answersSoFar;
    if (day + 1 >= examDay)
        return room;
    return std::min(room, kDailyAnswers - dueAnswers(cards, examDay, day + 1, false));
}

struct DayShare {
    int share = 0;    // new terms for the whole day
    int newTerms = 0; // still to start, within what the day holds
};

// An even share over the days that leave room for two reviews before the
// exam; past them, everything left at once. Either way no more than the day
// holds after its reviews, so the first days take what fits and the rest
// follows as the reviews allow.
DayShare shareOn(int left, int startedThatDay, int daysLeft, int room)
{
    static const int secondReview = daysToSecondReview();
    const int startDays = daysLeft - secondReview;
    const int total = left + startedThatDay;
    DayShare d;
    d.share = startDays >= 1 ? (total + startDays - 1) / startDays : total;
    d.newTerms = std::clamp(d.share - startedThatDay, 0, std::min(left, std::max(room, 0)));
    return d;
}

std::vector<int> byExamPoints(std::vector<int> terms)
{
    std::stable_sort(terms.begin(), terms.end(), [](int a, int b) { return examPoints(a) > examPoints(b); });
    return terms;
}

constexpr int kLastReviewTerms = 20;

} // namespace

int minutesFor(int answers)
{
    return (std::max(answers, 0) * kSecondsPerAnswer + 59) / 60;
}

int termsGradedOn(const LearnerRecord &record, int quizIndex, const std::vector<int> &terms, Day day)
{
    int n = 0;
    for (int t : terms)
        n += record.card(quizIndex, t).lastDay == day ? 1 : 0;
    return n;
}

StudyPlan planFor(const LearnerRecord &record, const Content &content, Day today)
{
    StudyPlan plan;
    const bool inReach =
        record.examDay >= today && record.examDay <= lastExamDate(QDate::fromJulianDay(today)).toJulianDay();
    plan.daysLeft = inReach ? int(record.examDay - today) : -1;
    if (plan.daysLeft < 0) {
        // One too far off reads as none, as on the menu.
        plan.kind = record.examDay != 0 && record.examDay < today ? PlanKind::Past : PlanKind::NoExam;
        return plan;
    }
    std::vector<int> fresh = newTermsInExamOrder(record, content);
    plan.remaining = int(fresh.size());
    if (plan.daysLeft == 0) {
        // The last look before the exam: the terms most likely forgotten,
        // weighted by how often the exam asks for them.
        plan.kind = PlanKind::ExamDay;
        std::vector<std::pair<double, int>> risk;
        for (int t = 1; t <= kTermCount; ++t) {
            double recall = 1;
            for (int q = 0; q < kScheduledQuizCount; ++q)
                recall = std::min(recall, recallOn(record.card(q, t), today));
            if (recall < 1)
                risk.emplace_back((1 - recall) * std::max(examPoints(t), 1), t);
        }
        std::stable_sort(risk.begin(), risk.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (size_t i = 0; i < risk.size() && i < size_t(kLastReviewTerms); ++i)
            plan.lastReview.push_back(risk[i].second);
        plan.todaysTerms = plan.lastReview;
        return plan;
    }
    // Terms started today count towards today's share, so the figure goes
    // down as the learner takes them on rather than starting over.
    std::vector<int> startedToday;
    const ReviewCard right = reviewed({}, today, true);
    const ReviewCard wrong = reviewed({}, today, false);
    for (int t = 1; t <= kTermCount; ++t) {
        if (onlyGradedOnce(record, t, right, wrong))
            startedToday.push_back(t);
    }
    plan.startedToday = int(startedToday.size());
    const int room = roomForNew(record.cards, record.examDay, today,
                                answersOn(record, today) + dueAnswers(record.cards, record.examDay, today));
    const DayShare day = shareOn(plan.remaining, plan.startedToday, plan.daysLeft, room);
    plan.kind = plan.daysLeft > daysToSecondReview() ? PlanKind::Promise : PlanKind::Short;
    plan.dailyShare = day.share;
    plan.newToday = day.newTerms;
    fresh.resize(size_t(plan.newToday));
    plan.newTerms = std::move(fresh);
    plan.todaysTerms = byExamPoints(startedToday);
    plan.todaysTerms.insert(plan.todaysTerms.end(), plan.newTerms.begin(), plan.newTerms.end());
    return plan;
}

namespace {

// The plan played forward day by day, every answer right.
struct Lookahead {
    ScheduleCards cards;
    std::vector<int> reviews; // so far: gradings in a quiz after the first, the busiest quiz's
    std::vector<bool> started;
    int startedCount = 0;
    std::vector<bool> seen; // reviewed on the day being played

    explicit Lookahead(const LearnerRecord &record)
        : cards(record.cards), reviews(size_t(kTermCount + 1), 0), started(size_t(kTermCount + 1), false),
          seen(size_t(kTermCount + 1))
    {
        for (auto &list : cards)
            list.resize(size_t(kStatItems));
        for (int t = 1; t <= kTermCount; ++t) {
            for (const Quiz quiz : kQuizzes)
                reviews[size_t(t)] = std::max(reviews[size_t(t)], record.list(nogList(quiz)).count(t) - 1);
            started[size_t(t)] = termStarted(record, t);
            startedCount += started[size_t(t)] ? 1 : 0;
        }
    }

    void review(int q, int t, Day d)
    {
        ReviewCard &card = cards[size_t(q)][size_t(t)];
        card = reviewed(card, d, true);
        if (!seen[size_t(t)]) {
            seen[size_t(t)] = true;
            ++reviews[size_t(t)];
        }
    }

    // Day d's reviews, those moved for the exam first; the answers they take.
    int reviewDay(Day d, Day exam)
    {
        std::fill(seen.begin(), seen.end(), false);
        int answers = 0;
        if (d >= exam - kExamReach) {
            for (const ExamReview &r : examReviews(cards, exam, d)) {
                if (r.day == d) {
                    review(r.quiz, r.tkey, d);
                    ++answers;
                }
            }
        }
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            for (int t = 1; t <= kTermCount; ++t) {
                const ReviewCard &card = cards[size_t(q)][size_t(t)];
                if (card.reviewed() && card.dueDay <= d && card.lastDay < d) {
                    review(q, t, d);
                    ++answers;
                }
            }
        }
        return answers;
    }

    void start(int t, Day d)
    {
        cards[size_t(scheduleIndex(Quiz::Tone))][size_t(t)] = reviewed({}, d, true);
        started[size_t(t)] = true;
        ++startedCount;
    }

    int reviewedTwice() const
    {
        int n = 0;
        for (int t = 1; t <= kTermCount; ++t)
            n += started[size_t(t)] && reviews[size_t(t)] >= 2 ? 1 : 0;
        return n;
    }
};

} // namespace

PlanOutlook planOutlook(const LearnerRecord &record, const Content &content, Day today)
{
    PlanOutlook out;
    out.today = planFor(record, content, today);
    const StudyPlan &plan = out.today;
    if (plan.kind != PlanKind::Promise && plan.kind != PlanKind::Short)
        return out;
    const Day exam = record.examDay;
    Lookahead run(record);
    const std::vector<int> order = newTermsInExamOrder(record, content);
    size_t next = 0;
    for (Day d = today; d < exam; ++d) {
        int answers = (d == today ? answersOn(record, today) : 0) + run.reviewDay(d, exam);
        const int left = int(order.size() - next);
        const int fresh = d == today
                              ? plan.newToday
                              : shareOn(left, 0, int(exam - d), roomForNew(run.cards, exam, d, answers)).newTerms;
        for (int i = 0; i < fresh && next < order.size(); ++i, ++next) {
            run.start(order[next], d);
            ++answers;
        }
        out.busiestAnswers = std::max(out.busiestAnswers, answers);
        out.startedBy.push_back(run.startedCount);
    }
    out.started = run.startedCount;
    out.reviewedTwice = run.reviewedTwice();
    out.today.kind = out.reviewedTwice == kTermCount ? PlanKind::Promise : PlanKind::Short;
    return out;
}

QString japaneseDate(QDate date)
{
    static const char *const weekdays[] = {"月", "火", "水", "木", "金", "土", "日"};
    return QStringLiteral("%1年%2月%3日（%4）")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(QString::fromUtf8(weekdays[date.dayOfWeek() - 1]));
}

QString planText(const PlanOutlook &outlook, QDate examDate)
{
    const StudyPlan &plan = outlook.today;
    const QString exam = japaneseDate(examDate);
    switch (plan.kind) {
    case PlanKind::NoExam:
        return QStringLiteral("試験日が決まっていません。");
    case PlanKind::Past:
        return QStringLiteral("試験日 %1 は過ぎました。次の試験日を決めましょう。").arg(exam);
    case PlanKind::ExamDay:
        if (plan.lastReview.empty())
            return QStringLiteral("今日は試験日です。");
        return QStringLiteral("今日は試験日です。最後に、忘れかけている単語を出題の多いものから %1 語"
                              "見直しましょう。")
            .arg(plan.lastReview.size());
    case PlanKind::Promise:
    case PlanKind::Short:
        break;
    }
    QString text = QStringLiteral("試験日 %1 まで、あと %2 日です。").arg(exam).arg(plan.daysLeft);
    if (plan.remaining == 0)
        text += QStringLiteral("どの単語ももう始めています。今日の復習を続けましょう。");
    else if (plan.newToday > 0)
        text += QStringLiteral("まだ始めていない %1 語を、出題の多い順に今日は %2 語始めましょう。")
                    .arg(plan.remaining)
                    .arg(plan.newToday);
    else if (plan.startedToday > 0)
        text += QStringLiteral("今日の %1 語はもう始めました。ほかの解答でも練習できます。").arg(plan.startedToday);
    else
        text += QStringLiteral("今日はもう %1 分ほど学習しました。新しい単語は明日にしましょう。").arg(kDailyMinutes);
    if (plan.kind == PlanKind::Promise)
        return text + QStringLiteral("毎日続けると、試験の前にどの単語も正解して 2 回以上復習できます。");
    const QString twice = outlook.reviewedTwice > 0
                              ? QStringLiteral("出題の多い %1 語は 2 回以上復習できます。").arg(outlook.reviewedTwice)
                              : QString();
    if (outlook.started == kTermCount)
        text += QStringLiteral("毎日続けると、試験の前にどの単語も 1 回は解答できます。") + twice;
    else
        text += QStringLiteral("毎日続けると、試験の前に出題の多い %1 語を始められます。").arg(outlook.started) +
                twice +
                QStringLiteral("残りの %1 語は、1 日 %2 分の中では試験までに始められません。")
                    .arg(kTermCount - outlook.started)
                    .arg(kDailyMinutes);
    return text + QStringLiteral("解答 1 種類で 1 日 %1 分ほどです。").arg(minutesFor(outlook.busiestAnswers));
}

} // namespace kivora
