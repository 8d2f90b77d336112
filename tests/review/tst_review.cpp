// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/fsrs.h"
#include "core/review/plan.h"
#include "core/review/progress.h"
#include "core/review/schedule.h"
#include "core/review/today.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace kivora;

namespace {

struct Grading {
    int day; // days after the first grading
    bool right;
};

constexpr Day kDay0 = 2461046; // 2026-01-05

} // namespace

class TestReview : public QObject {
    Q_OBJECT
private slots:
    void matchesReference_data();
    void matchesReference();
    void retestsTheSameDayDoNotMove();
    void intervalsStayInOrder();
    void dueTermsCountOnceLowestRecallFirst();
    void dayLinesCount();
    void todayFromTheSeam();
    void regularExamDays();
    void planToTheExam();
    void coverageLineEndsAtTheCounts();
    void examTimedReview_data();
    void examTimedReview();
    void examReviewsKeepTheDailyLimitByPoints();
    void planKeepsToTheDailyLimit();
    void planSaysWhatItCanDo_data();
    void planSaysWhatItCanDo();
    void todaysTermsStayAllDay();
    void answersSumWithoutOverflow();
    void daysStayInTheFile();
    void farExamDay();
    void dayEstimateFromThePace();
    void dayClose();
};

// Reference values computed with ts-fsrs 5.4.2 (FSRS-6, default parameters),
// fsrs({request_retention: 0.9, enable_fuzz: false, enable_short_term: false}),
// one Good (right) or Again (wrong) per listed day, at noon UTC.
void TestReview::matchesReference_data()
{
    QTest::addColumn<std::vector<Grading>>("history");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<int>("dueDay");

    struct Row {
        const char *name;
        std::vector<Grading> history;
        double stability, difficulty;
        int due;
    };
    const Row rows[] = {
        {"right once", {{0, true}}, 2.3065, 2.11810397, 3},
        {"wrong once", {{0, false}}, 0.212, 6.4133, 1},
        {"right twice", {{0, true}, {3, true}}, 13.82690327, 2.11121424, 17},
        {"right on schedule", {{0, true}, {3, true}, {14, true}, {50, true}}, 147.86432439, 2.09745544, 198},
        {"wrong then right", {{0, false}, {1, false}, {2, true}, {4, true}}, 2.37309488, 8.77916217, 7},
        {"a lapse", {{0, true}, {3, false}, {4, true}, {6, true}, {12, true}}, 14.69606789, 7.35804083, 27},
        {"late review", {{0, true}, {30, true}}, 37.42063886, 2.11121424, 67},
        {"every day", {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}}, 24.75951045, 2.08372413, 30},
        {"always wrong", {{0, false}, {10, false}, {20, false}}, 0.1027985, 9.59286876, 21},
        {"long mixed",
         {{0, true}, {3, true}, {14, false}, {15, true}, {18, true}, {40, true}, {100, false}, {101, true}},
         3.54490645,
         9.10220451,
         105},
        {"forgotten after long", {{0, true}, {200, true}, {220, false}}, 2.93544462, 7.39223814, 223},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.history << r.stability << r.difficulty << r.due;
}

void TestReview::matchesReference()
{
    QFETCH(std::vector<Grading>, history);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QFETCH(int, dueDay);

    // Through the record, as a grading does it.
    LearnerRecord record;
    for (const Grading &g : history) {
        recordReview(record, Quiz::Tone, 7, g.right, kDay0 + g.day);
        recordAnswer(record, Quiz::Tone, 7, g.right);
    }
    const ReviewCard &card = record.card(scheduleIndex(Quiz::Tone), 7);
    QCOMPARE(card.stability, stability);
    QCOMPARE(card.difficulty, difficulty);
    QCOMPARE(card.lastDay, kDay0 + history.back().day);
    QCOMPARE(card.dueDay - kDay0, Day(dueDay));
    // Other terms and quizzes are untouched.
    QVERIFY(!record.card(scheduleIndex(Quiz::Tone), 8).reviewed());
    QVERIFY(!record.card(scheduleIndex(Quiz::Pinyin), 7).reviewed());
}

void TestReview::retestsTheSameDayDoNotMove()
{
    const ReviewCard first = reviewed({}, kDay0, true);
    // A retest the same day, right or wrong, and a grading dated before.
    QCOMPARE(reviewed(first, kDay0, false), first);
    QCOMPARE(reviewed(first, kDay0, true), first);
    QCOMPARE(reviewed(first, kDay0 - 1, false), first);

    LearnerRecord record;
    recordReview(record, Quiz::Translation, 3, false, kDay0);
    recordReview(record, Quiz::Translation, 3, true, kDay0);
    const ReviewCard &card = record.card(scheduleIndex(Quiz::Translation), 3);
    QCOMPARE(card, reviewed({}, kDay0, false));
    const QuizDay &line = record.days.at(kDay0)[size_t(scheduleIndex(Quiz::Translation))];
    QCOMPARE(line.answers, 2);
    QCOMPARE(line.right, 1);
}

void TestReview::intervalsStayInOrder()
{
    // A fresh card's raw intervals are 1, 1, 2, 8: kept apart they become 1, 2, 3, 8.
    std::array<fsrs::MemoryState, 4> after;
    for (int g = 1; g <= 4; ++g)
        after[size_t(g - 1)] = fsrs::initial(fsrs::Rating(g));
    QCOMPARE(fsrs::intervals(after), (std::array<int, 4>{1, 2, 3, 8}));
    // Equal stabilities still give strictly rising days.
    const std::array<fsrs::MemoryState, 4> same{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}};
    QCOMPARE(fsrs::intervals(same), (std::array<int, 4>{5, 6, 7, 8}));
}

void TestReview::dueTermsCountOnceLowestRecallFirst()
{
    LearnerRecord record;
    const int tone = scheduleIndex(Quiz::Tone);
    const int translation = scheduleIndex(Quiz::Translation);
    // Term 1 due in two quizzes; term 2 wrong long ago (low recall); term 3
    // right recently, due later; term 4 never seen.
    record.card(tone, 1) = reviewed({}, kDay0, true);              // due kDay0 + 3
    record.card(translation, 1) = reviewed({}, kDay0 + 1, false);  // due kDay0 + 2
    record.card(translation, 2) = reviewed({}, kDay0 - 20, false); // due kDay0 - 19
    record.card(tone, 3) = reviewed({}, kDay0 + 2, true);          // due kDay0 + 5

    QCOMPARE(dueCount(record, kDay0 - 20), 0);
    QCOMPARE(dueCount(record, kDay0), 1);
    QCOMPARE(dueCount(record, kDay0 + 2), 2);
    QCOMPARE(dueCount(record, kDay0 + 3), 2);
    QCOMPARE(dueCount(record, kDay0 + 5), 3);

    const std::vector<DueTerm> due = dueTerms(record, kDay0 + 3);
    QCOMPARE(due.size(), size_t(2));
    QCOMPARE(due[0].tkey, 2);
    QCOMPARE(due[1].tkey, 1);
    QVERIFY(due[1].quizzes[size_t(tone)] && due[1].quizzes[size_t(translation)]);
    QVERIFY(!due[0].quizzes[size_t(tone)] && due[0].quizzes[size_t(translation)]);
    QVERIFY(due[0].recall < due[1].recall);
}

void TestReview::dayLinesCount()
{
    LearnerRecord record;
    // Term 5 already answered right before: not right for the first time.
    recordAnswer(record, Quiz::Pinyin, 5, true);
    recordReview(record, Quiz::Pinyin, 5, true, kDay0);
    recordReview(record, Quiz::Pinyin, 6, true, kDay0);
    recordAnswer(record, Quiz::Pinyin, 6, true);
    recordReview(record, Quiz::Pinyin, 7, false, kDay0);
    recordStudyGrading(record, Quiz::Pinyin, kDay0);
    // A retest: term 6 again, right, no longer for the first time.
    recordReview(record, Quiz::Pinyin, 6, true, kDay0);
    recordStudyGrading(record, Quiz::Pinyin, kDay0);
    // Without a day nothing is kept.
    recordReview(record, Quiz::Pinyin, 8, true, 0);

    QCOMPARE(record.days.size(), size_t(1));
    const QuizDay &line = record.days.at(kDay0)[size_t(scheduleIndex(Quiz::Pinyin))];
    QCOMPARE(line, (QuizDay{2, 4, 3, 1}));
    QVERIFY(!record.card(scheduleIndex(Quiz::Pinyin), 8).reviewed());
}

void TestReview::todayFromTheSeam()
{
    const QByteArray saved = qgetenv("KIVORA_TODAY");
    qputenv("KIVORA_TODAY", "2027-06-27");
    QCOMPARE(localToday(), QDate(2027, 6, 27));
    for (const char *bad : {"2027-02-30", "27-06-2027", "tomorrow", ""}) {
        qputenv("KIVORA_TODAY", bad);
        // Read around the call, so that a run across midnight still passes.
        const QDate before = QDate::currentDate();
        const QDate got = localToday();
        QVERIFY(got == before || got == QDate::currentDate());
    }
    if (saved.isNull())
        qunsetenv("KIVORA_TODAY");
    else
        qputenv("KIVORA_TODAY", saved);
}

void TestReview::regularExamDays()
{
    const std::vector<QDate> next = regularExamDates(QDate(2026, 1, 8));
    QCOMPARE(next, (std::vector<QDate>{{2026, 3, 22}, {2026, 6, 28}, {2026, 11, 22}}));
    // The exam day itself is no longer ahead; the year turns.
    QCOMPARE(regularExamDates(QDate(2026, 11, 22), 2), (std::vector<QDate>{{2027, 3, 28}, {2027, 6, 27}}));
}

void TestReview::planToTheExam()
{
    const Content content = buildContent();
    LearnerRecord record;
    const Day today = QDate(2026, 1, 8).toJulianDay();
    QCOMPARE(daysToSecondReview(), 17); // right: 3 days, then 14 more
    QCOMPARE(planFor(record, content, today).daysLeft, -1);
    record.examDay = today - 1;
    QCOMPARE(planFor(record, content, today).daysLeft, -1);

    // 73 days: terms started up to 56 days from now can be reviewed twice.
    record.examDay = QDate(2026, 3, 22).toJulianDay();
    StudyPlan plan = planFor(record, content, today);
    QCOMPARE(plan.daysLeft, 73);
    QCOMPARE(plan.remaining, 517);
    QCOMPARE(plan.newToday, 10);
    const std::vector<int> order = newTermsInExamOrder(record, content);
    QCOMPARE(plan.newTerms, std::vector<int>(order.begin(), order.begin() + 10));
    const auto points = [&](int t) { return content.term(t).point; };
    QVERIFY(std::is_sorted(plan.newTerms.begin(), plan.newTerms.end(),
                           [&](int a, int b) { return points(a) > points(b); }));

    // A started term leaves the new ones, whichever quiz it was graded in.
    const int first = plan.newTerms[0];
    record.card(scheduleIndex(Quiz::Translation), first) = reviewed({}, today, false);
    plan = planFor(record, content, today);
    QCOMPARE(plan.remaining, 516);
    QVERIFY(std::find(plan.newTerms.begin(), plan.newTerms.end(), first) == plan.newTerms.end());

    // Today's share goes down as terms are started today: 10 in all.
    QCOMPARE(plan.newToday, 9);
    QCOMPARE(plan.startedToday, 1);
    for (int i = 1; i < 10; ++i)
        record.card(scheduleIndex(Quiz::Tone), plan.newTerms[size_t(i - 1)]) = reviewed({}, today, true);
    QCOMPARE(planFor(record, content, today).newToday, 0);
    // The planned line goes on at 10 a day once today's share is done.
    const std::vector<PlannedPoint> line = plannedCoverage(record, content, today);
    QCOMPARE(int(line.size()), 74);
    QCOMPARE(line[0].terms, 10);
    QCOMPARE(line[1].terms, 20);
    QCOMPARE(line[51].terms, 517);
    // A term graded yesterday and again today was not started today.
    const Day yesterday = today - 1;
    const int last = order.back();
    record.card(scheduleIndex(Quiz::Pinyin), last) = reviewed(reviewed({}, yesterday, true), today, true);
    QVERIFY(!termStartedOn(record, last, today));
    QVERIFY(!termStartedOn(record, order[order.size() - 2], today));

    // Too close for two reviews: as much as a day holds, at once, less the
    // one review already due tomorrow (a new term answered wrong comes back
    // then too).
    record.examDay = today + 5;
    QCOMPARE(planFor(record, content, today).newToday, kDailyAnswers - 1);
}

// Terms answered right before the record kept days stand at the start; each
// day adds its first right answers; the line ends at today's counts.
void TestReview::coverageLineEndsAtTheCounts()
{
    LearnerRecord record;
    const int tone = scheduleIndex(Quiz::Tone);
    for (int t = 1; t <= 5; ++t)
        recordAnswer(record, Quiz::Tone, t, true); // counted before any day line
    for (int t = 6; t <= 9; ++t) {
        const Day day = t < 8 ? kDay0 : kDay0 + 2;
        recordReview(record, Quiz::Tone, t, true, day);
        recordAnswer(record, Quiz::Tone, t, true);
    }
    const std::vector<CoveragePoint> line = coverageOverTime(record, kDay0 + 3);
    std::vector<std::pair<Day, int>> seen;
    for (const CoveragePoint &p : line)
        seen.emplace_back(p.day - kDay0, p.terms[size_t(tone)]);
    QCOMPARE(seen, (std::vector<std::pair<Day, int>>{{-1, 5}, {0, 7}, {2, 9}, {3, 9}}));
}

// One term's tone card, right on day 0 and again on each later day listed;
// an exam `exam` days after day 0.
void TestReview::examTimedReview_data()
{
    QTest::addColumn<std::vector<int>>("rightOn");
    QTest::addColumn<int>("exam");
    QTest::addColumn<int>("movedTo"); // -1: stays where the schedule put it

    // Right once: stability 2.31, due on day 3.
    // Moved to the day before the day before, so that a wrong answer there
    // still comes back before the exam.
    QTest::newRow("due on the exam day, below 90 % that morning") << std::vector<int>{0} << 3 << 1;
    QTest::newRow("due after the exam, recall above 90 % that morning") << std::vector<int>{0} << 2 << -1;
    QTest::newRow("due before the exam") << std::vector<int>{0} << 10 << -1;
    // Right twice: stability 13.83, due on day 17.
    QTest::newRow("long interval ending on the exam day") << std::vector<int>{0, 3} << 17 << 15;
    QTest::newRow("long interval, exam the day before it") << std::vector<int>{0, 3} << 16 << -1;
    QTest::newRow("no exam day") << std::vector<int>{0} << 0 << -1;
}

void TestReview::examTimedReview()
{
    QFETCH(std::vector<int>, rightOn);
    QFETCH(int, exam);
    QFETCH(int, movedTo);

    LearnerRecord record;
    for (int d : rightOn)
        recordReview(record, Quiz::Tone, 7, true, kDay0 + d);
    const ReviewCard card = record.card(scheduleIndex(Quiz::Tone), 7);
    const ReviewCard before = card;
    record.examDay = exam == 0 ? 0 : kDay0 + exam;
    // Day by day from the last review: the term is due on the regular day,
    // or on the day moved to for the exam, marked so, never later.
    std::vector<int> dueOn;
    bool markedForExam = false;
    for (Day d = card.lastDay + 1; d < card.dueDay + 2; ++d) {
        const std::vector<DueTerm> due = dueTerms(record, d);
        QCOMPARE(dueCount(record, d), int(due.size()));
        if (!due.empty() && dueOn.empty()) {
            dueOn.push_back(int(d - kDay0));
            markedForExam = due[0].forExam;
        }
    }
    QCOMPARE(record.card(scheduleIndex(Quiz::Tone), 7), before); // the card itself is never touched
    QVERIFY(!dueOn.empty());
    if (movedTo < 0) {
        QCOMPARE(dueOn[0], int(card.dueDay - kDay0));
        QVERIFY(!markedForExam);
        return;
    }
    QCOMPARE(dueOn[0], movedTo);
    QVERIFY(markedForExam);
    QVERIFY(recallOn(card, record.examDay) < kExamRecall);
    QVERIFY(recallOn(reviewed(card, kDay0 + movedTo, true), record.examDay) > kExamRecall);
}

// 300 terms all below 90 % on exam morning: the day before the day before
// the exam takes as many as a day holds, the most exam points first, and the
// rest go to the day before the exam.
void TestReview::examReviewsKeepTheDailyLimitByPoints()
{
    LearnerRecord record;
    for (int t = 1; t <= 300; ++t)
        record.card(scheduleIndex(Quiz::Tone), t) = reviewed({}, kDay0, true); // due kDay0 + 3
    const Day exam = kDay0 + 3;
    const std::vector<ExamReview> moved = examReviews(record.cards, exam, kDay0 + 1);
    QCOMPARE(int(moved.size()), 300);
    int lowestFirst = std::numeric_limits<int>::max(), highestLater = 0, onFirst = 0;
    for (const ExamReview &r : moved) {
        QVERIFY(r.day == exam - 1 || r.day == exam - 2);
        if (r.day == exam - 2) {
            ++onFirst;
            lowestFirst = std::min(lowestFirst, examPoints(r.tkey));
        } else {
            highestLater = std::max(highestLater, examPoints(r.tkey));
        }
    }
    QCOMPARE(onFirst, kDailyAnswers);
    QVERIFY(lowestFirst >= highestLater);
    QVERIFY(highestLater > 0);
    // In today's review; a day skipped, the next takes what it holds.
    record.examDay = exam;
    QCOMPARE(dueCount(record, kDay0 + 1), kDailyAnswers);
    QCOMPARE(dueCount(record, kDay0 + 2), kDailyAnswers);
    // Without an exam day none of them is due before its day.
    record.examDay = 0;
    QCOMPARE(dueCount(record, kDay0 + 2), 0);
}

void TestReview::planKeepsToTheDailyLimit()
{
    const Content content = buildContent();
    LearnerRecord record;
    const Day today = QDate(2026, 1, 8).toJulianDay();
    record.examDay = today + 7;
    StudyPlan plan = planFor(record, content, today);
    QCOMPARE(plan.newToday, kDailyAnswers);
    const std::vector<int> order = newTermsInExamOrder(record, content);
    QCOMPARE(plan.newTerms, std::vector<int>(order.begin(), order.begin() + kDailyAnswers));
    QCOMPARE(minutesFor(kDailyAnswers), kDailyMinutes);
    // Answers already given today and reviews still due take their share.
    record.days[today][0].answers = 150;
    for (int t = 1; t <= 30; ++t)
        record.card(scheduleIndex(Quiz::Listening), t) = reviewed({}, today - 3, true); // due today
    plan = planFor(record, content, today);
    QCOMPARE(plan.newToday, kDailyAnswers - 150 - 30);
    // A day that is full already asks for nothing new.
    record.days[today][0].answers = 400;
    QCOMPARE(planFor(record, content, today).newToday, 0);
}

// Each kind of day with an empty record: far, close, the exam day, after.
// %1 in the text is the busiest day's minutes, said only when short.
void TestReview::planSaysWhatItCanDo_data()
{
    QTest::addColumn<int>("daysLeft");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("started");
    QTest::addColumn<QString>("text");
    QTest::newRow("far") << 73 << int(PlanKind::Promise) << kTermCount
                         << QStringLiteral(
                                "試験日 2026年3月22日（日） まで、あと 73 日です。まだ始めていない 517 語を、"
                                "出題の多い順に今日は 10 語始めましょう。毎日続けると、試験の前にどの単語も"
                                "正解して 2 回以上復習できます。");
    QTest::newRow("17 days") << 17 << int(PlanKind::Short) << kTermCount
                             << QStringLiteral(
                                    "試験日 2026年3月22日（日） まで、あと 17 日です。まだ始めていない 517 語を、"
                                    "出題の多い順に今日は 225 語始めましょう。毎日続けると、試験の前にどの単語も"
                                    " 1 回は解答できます。出題の多い 225 語は 2 回以上復習できます。"
                                    "解答 1 種類で 1 日 %1 分ほどです。");
    QTest::newRow("two days") << 2 << int(PlanKind::Short) << 2 * kDailyAnswers
                              << QStringLiteral(
                                     "試験日 2026年3月22日（日） まで、あと 2 日です。まだ始めていない 517 語を、"
                                     "出題の多い順に今日は 225 語始めましょう。毎日続けると、試験の前に出題の多い "
                                     "450 語を始められます。残りの 67 語は、1 日 30 分の中では試験までに始められ"
                                     "ません。解答 1 種類で 1 日 %1 分ほどです。");
    QTest::newRow("exam day") << 0 << int(PlanKind::ExamDay) << 0 << QStringLiteral("今日は試験日です。");
    QTest::newRow("after") << -1 << int(PlanKind::Past) << 0
                           << QStringLiteral("試験日 2026年3月22日（日） は過ぎました。次の試験日を決めましょう。");
}

void TestReview::planSaysWhatItCanDo()
{
    QFETCH(int, daysLeft);
    QFETCH(int, kind);
    QFETCH(int, started);
    QFETCH(QString, text);
    const Content content = buildContent();
    LearnerRecord record;
    const QDate exam(2026, 3, 22);
    record.examDay = exam.toJulianDay();
    const PlanOutlook outlook = planOutlook(record, content, record.examDay - daysLeft);
    QCOMPARE(int(outlook.today.kind), kind);
    QVERIFY(outlook.today.daysLeft >= -1); // never a negative count on screen
    QCOMPARE(outlook.started, started);
    if (daysLeft > 0) {
        QCOMPARE(int(outlook.startedBy.size()), daysLeft);
        QVERIFY(minutesFor(outlook.busiestAnswers) <= kDailyMinutes);
        if (kind == int(PlanKind::Short))
            text = text.arg(minutesFor(outlook.busiestAnswers));
    }
    QCOMPARE(planText(outlook, exam), text);
}

// The exam day's last review: started terms, the likeliest forgotten first,
// weighted by exam points; and today's set stays in every mode once started.
void TestReview::todaysTermsStayAllDay()
{
    const Content content = buildContent();
    LearnerRecord record;
    const Day today = QDate(2026, 1, 8).toJulianDay();
    record.examDay = QDate(2026, 3, 22).toJulianDay();
    const StudyPlan morning = planFor(record, content, today);
    QCOMPARE(morning.todaysTerms, morning.newTerms);
    // Graded in the tone quiz: the same terms stay today's set, those
    // graded marked in that quiz only.
    for (int t : morning.newTerms)
        recordReview(record, Quiz::Tone, t, t % 2 == 0, today);
    const StudyPlan later = planFor(record, content, today);
    QCOMPARE(later.newToday, 0);
    QCOMPARE(later.startedToday, 10);
    QCOMPARE(later.todaysTerms, morning.newTerms);
    QCOMPARE(termsGradedOn(record, scheduleIndex(Quiz::Tone), later.todaysTerms, today), 10);
    QCOMPARE(termsGradedOn(record, scheduleIndex(Quiz::Translation), later.todaysTerms, today), 0);
    // Done in a second quiz as well, still the same set; the next day a new one.
    for (int t : morning.newTerms)
        recordReview(record, Quiz::Translation, t, true, today);
    QCOMPARE(planFor(record, content, today).todaysTerms, morning.newTerms);
    const StudyPlan tomorrow = planFor(record, content, today + 1);
    QCOMPARE(tomorrow.startedToday, 0);
    for (int t : tomorrow.todaysTerms)
        QVERIFY(std::find(morning.newTerms.begin(), morning.newTerms.end(), t) == morning.newTerms.end());

    // On the exam day, the forgotten ones with points first.
    const Day exam = record.examDay;
    const StudyPlan examDay = planFor(record, content, exam);
    QCOMPARE(examDay.kind, PlanKind::ExamDay);
    QCOMPARE(examDay.newToday, 0);
    QCOMPARE(int(examDay.lastReview.size()), 10);
    const auto risk = [&](int t) {
        double r = 1;
        for (int q = 0; q < kScheduledQuizCount; ++q)
            r = std::min(r, recallOn(record.card(q, t), exam));
        return (1 - r) * std::max(examPoints(t), 1);
    };
    for (size_t i = 1; i < examDay.lastReview.size(); ++i)
        QVERIFY(risk(examDay.lastReview[i - 1]) >= risk(examDay.lastReview[i]));
    QCOMPARE(planText(planOutlook(record, content, exam), QDate::fromJulianDay(exam)),
             QStringLiteral("今日は試験日です。最後に、忘れかけている単語を出題の多いものから 10 語見直しましょう。"));
}

// A day at the edge of 32 bits in every quiz sums in 64 bits.
void TestReview::answersSumWithoutOverflow()
{
    constexpr qint32 most = std::numeric_limits<qint32>::max();
    LearnerRecord record;
    StudyDay &day = record.days[kDay0];
    day.fill(QuizDay{1, most, most, 0});
    day[size_t(scheduleIndex(Quiz::Pinyin))] = {1, most, 0, 0};
    const std::vector<DayAnswers> days = answersPerDay(record, kDay0 + 1, 3);
    QCOMPARE(days.size(), size_t(3));
    QCOMPARE(days[1].day, kDay0);
    QCOMPARE(days[1].right, (kScheduledQuizCount - 1) * qint64(most));
    QCOMPARE(days[1].wrong, qint64(most));
    QCOMPARE(days[2].right + days[2].wrong, qint64(0));
}

// Whatever the clock says, today and the days it leads to are days conf.ini
// holds: a record graded on the last today reads back whole.
void TestReview::daysStayInTheFile()
{
    const QByteArray saved = qgetenv("KIVORA_TODAY");
    const auto restore = qScopeGuard([&] {
        if (saved.isNull())
            qunsetenv("KIVORA_TODAY");
        else
            qputenv("KIVORA_TODAY", saved);
    });
    const QDate last(9998, 12, 31);
    for (const auto &[seam, today] : std::vector<std::pair<const char *, QDate>>{
             {"9999-12-31", last}, {"9998-12-31", last}, {"0001-01-01", {1900, 1, 1}}, {"2026-01-05", {2026, 1, 5}}}) {
        qputenv("KIVORA_TODAY", seam);
        QCOMPARE(localToday(), today);
    }
    QCOMPARE(boundedToday(QDate(10000, 1, 2)), last);

    // A long-remembered term due past 9999 is due on its last day.
    const ReviewCard strong{36000, 1, last.toJulianDay() - 1, last.toJulianDay()};
    QCOMPARE(reviewed(strong, last.toJulianDay(), true).dueDay, QDate(9999, 12, 31).toJulianDay());

    LearnerRecord record;
    for (const Quiz quiz : kQuizzes) {
        record.card(scheduleIndex(quiz), 2) = strong;
        recordReview(record, quiz, 1, true, last.toJulianDay());
        recordReview(record, quiz, 2, true, last.toJulianDay());
        recordAnswer(record, quiz, 1, true);
    }
    record.examDay = QDate(9999, 12, 31).toJulianDay();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf.ini"));
    QVERIFY(writeSettings(record, path));
    LearnerRecord back;
    readSettings(back, path);
    QVERIFY(back == record);
}

// An exam day more than three years off is no exam day; up to three years
// the plan's line is drawn with as many points as asked, whatever the span.
void TestReview::farExamDay()
{
    const Content content = buildContent();
    LearnerRecord record;
    const QDate today(2026, 1, 8);
    const Day day = today.toJulianDay();
    QCOMPARE(lastExamDate(today), QDate(2029, 1, 8));
    QCOMPARE(lastExamDate(QDate(9998, 12, 31)), QDate(9999, 12, 31));
    record.examDay = QDate(2029, 1, 9).toJulianDay();
    QCOMPARE(planFor(record, content, day).daysLeft, -1);
    QVERIFY(plannedCoverage(record, content, day).empty());
    record.examDay = QDate(9999, 12, 31).toJulianDay();
    QCOMPARE(planFor(record, content, day).daysLeft, -1);

    record.examDay = QDate(2029, 1, 8).toJulianDay();
    QCOMPARE(planFor(record, content, day).daysLeft, 1096);
    const std::vector<PlannedPoint> line = plannedCoverage(record, content, day, 100);
    QVERIFY2(line.size() <= 100, qPrintable(QString::number(line.size())));
    QCOMPARE(line.front().day, day);
    QCOMPARE(line.back().day, record.examDay);
    QCOMPARE(line.back().terms, kTermCount);
    QVERIFY(std::is_sorted(line.begin(), line.end(),
                           [](const PlannedPoint &a, const PlannedPoint &b) { return a.day < b.day; }));

    // A hundred years of days studied: as many points as asked, ending today.
    for (Day d = kDay0 - 36500; d < kDay0; ++d)
        record.days[d][0] = {1, 1, 1, 0};
    const std::vector<CoveragePoint> studied = coverageOverTime(record, kDay0, 100);
    QVERIFY2(studied.size() <= 100, qPrintable(QString::number(studied.size())));
    QCOMPARE(studied.back().day, kDay0);
    QCOMPARE(studied.front().day, kDay0 - 36501);
}

// Today's road takes each due answer, today's new terms in the tone and
// translation quizzes and a listening round of both at the learner's own
// seconds per answer, 8 until a quiz has three timed gradings.
void TestReview::dayEstimateFromThePace()
{
    const Content content = buildContent();
    LearnerRecord record;
    const Day today = QDate(2026, 1, 8).toJulianDay();
    const int tone = scheduleIndex(Quiz::Tone), translation = scheduleIndex(Quiz::Translation);
    record.card(tone, 1) = reviewed({}, today - 1, false);        // due today
    record.card(translation, 1) = reviewed({}, today - 1, false); // the same term, another quiz
    record.card(tone, 2) = reviewed({}, today - 1, false);
    DayEstimate e = estimateDay(record, content, today);
    QCOMPARE(e.reviewAnswers, 3);
    QCOMPARE(e.newTerms, 0); // no exam day, no new terms
    QCOMPARE(e.listening, 2);
    QCOMPARE(e.seconds, 5 * kDefaultSeconds);
    QCOMPARE(e.minutes(), 1);

    record.examDay = QDate(2026, 3, 22).toJulianDay();
    const int fresh = planFor(record, content, today).newToday;
    QVERIFY(fresh > 0);
    for (int i = 0; i < kPaceGradings; ++i)
        recordPace(record, Quiz::Tone, today - 1, 60, 20); // 3 s an answer
    e = estimateDay(record, content, today);
    QCOMPARE(e.newTerms, fresh);
    QCOMPARE(e.listening, 2 + fresh);
    QCOMPARE(e.seconds, 2 * 3.0 + kDefaultSeconds + fresh * (3.0 + kDefaultSeconds) + (2 + fresh) * kDefaultSeconds);
    QCOMPARE(e.minutes(), int(std::ceil(e.seconds / 60)));
}

// The day's close: its answers from the day line, terms first graded today,
// the minutes timed today, and the days in a row with answers.
void TestReview::dayClose()
{
    const Content content = buildContent();
    LearnerRecord record;
    const Day today = QDate(2026, 1, 8).toJulianDay();
    record.days[today - 3][0] = {1, 5, 5, 5};
    record.days[today - 1][0] = {1, 10, 8, 2};
    record.days[today - 2][0] = {};          // a line without answers breaks the row
    QCOMPARE(studyStreak(record, today), 1); // today not studied yet: up to yesterday
    record.days[today][0] = {2, 20, 15, 3};
    record.days[today][2] = {1, 10, 9, 4};
    record.card(0, 5) = reviewed({}, today, true);
    record.card(0, 6) = reviewed(reviewed({}, today - 1, true), today, true); // started yesterday
    recordPace(record, Quiz::Tone, today - 1, 600, 10);
    recordPace(record, Quiz::Tone, today, 400, 20);
    recordPace(record, Quiz::Translation, today, 330, 10);
    const DayClose c = closeDay(record, content, today);
    QCOMPARE(c.answers, 30);
    QCOMPARE(c.right, 24);
    QCOMPARE(c.started, 1);
    QCOMPARE(c.minutes, 12); // 730 s
    QCOMPARE(c.streak, 2);
    QCOMPARE(c.tomorrowNew, 0);
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
