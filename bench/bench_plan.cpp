// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated learner through the program's own record, schedule and plan:
// starting with an empty record N days before the exam, each day today's
// review in every quiz a term is due in, then the plan's new terms in the
// tone quiz. A review is answered right with the predicted recall R(t, S),
// a new term with the first-sight probability p. On exam morning: the share
// of terms at >= 90 % predicted recall, the mean recall, the answers a day
// and the minutes a day at 8 s an answer, as min / median / max over the
// seeds. The baseline is the same learner studying each day the 40 terms
// with the most wrong answers instead. Deterministic for a seed.
//
//     ./bench_plan [seeds [days]]   (200 seeds and every row by default; build
//                                   it with Release flags)
#include "core/content/random.h"
#include "core/review/plan.h"
#include "core/review/schedule.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>

using namespace kivora;

namespace {

const Day kExam = QDate(2028, 3, 26).toJulianDay(); // a regular exam day
constexpr int kBaselineTerms = 40;

struct Run {
    double atGoal = 0;  // share of the terms at >= kExamRecall on exam morning, %
    double mean = 0;    // mean predicted recall on exam morning, %
    double answers = 0; // a day, mean
    int busiest = 0;    // answers on the heaviest day
    int busiestDay = 0; // days before the exam
    // What the plan screen said on the first day, and what came of it.
    PlanKind said = PlanKind::NoExam;
    int saidStarted = 0, saidTwice = 0, saidMinutes = 0;
    int started = 0, twice = 0, answeredRight = 0;
};

double recallAt(const LearnerRecord &record, int t, Day day)
{
    double r = 1;
    bool any = false;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const ReviewCard &card = record.card(q, t);
        if (card.reviewed()) {
            r = std::min(r, recallOn(card, day));
            any = true;
        }
    }
    return any ? r : 0;
}

void answer(LearnerRecord &record, Quiz quiz, int t, bool right, Day day)
{
    recordReview(record, quiz, t, right, day);
    recordAnswer(record, quiz, t, right);
}

Run simulate(const Content &content, int days, double p, std::uint64_t seed, bool baseline)
{
    RandomSource rng(seed);
    LearnerRecord record;
    record.examDay = kExam;
    std::vector<int> reviews(size_t(kTermCount + 1), 0);
    Run run;
    std::vector<int> perDay;
    for (Day d = kExam - days; d < kExam; ++d) {
        int answers = 0;
        if (baseline) {
            // The weak-point search: most wrong answers first, terms never
            // graded counting as weakest among the rest.
            std::vector<int> terms(kTermCount);
            std::iota(terms.begin(), terms.end(), 1);
            const auto wrong = [&](int t) { return record.list(P2_NOGPT).count(t) - record.list(P2_NORPT).count(t); };
            const auto rate = [&](int t) { return correctRate(record, Quiz::Tone, t).value_or(0); };
            std::stable_sort(terms.begin(), terms.end(), [&](int a, int b) {
                return wrong(a) != wrong(b) ? wrong(a) > wrong(b) : rate(a) < rate(b);
            });
            for (int i = 0; i < kBaselineTerms; ++i) {
                const int t = terms[size_t(i)];
                const ReviewCard &card = record.card(scheduleIndex(Quiz::Tone), t);
                const double r = card.reviewed() ? recallOn(card, d) : p;
                answer(record, Quiz::Tone, t, rng.next() < r, d);
                ++answers;
            }
        } else {
            for (const DueTerm &due : dueTerms(record, d)) {
                ++reviews[size_t(due.tkey)];
                for (int q = 0; q < kScheduledQuizCount; ++q) {
                    if (!due.quizzes[size_t(q)])
                        continue;
                    const double r = recallOn(record.card(q, due.tkey), d);
                    answer(record, kQuizzes[size_t(q)], due.tkey, rng.next() < r, d);
                    ++answers;
                }
            }
            if (d == kExam - days) {
                const PlanOutlook said = planOutlook(record, content, d);
                run.said = said.today.kind;
                run.saidStarted = said.started;
                run.saidTwice = said.reviewedTwice;
                run.saidMinutes = minutesFor(said.busiestAnswers);
            }
            for (int t : planFor(record, content, d).newTerms) {
                answer(record, Quiz::Tone, t, rng.next() < p, d);
                ++answers;
            }
        }
        perDay.push_back(answers);
    }
    int atGoal = 0;
    double sum = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        const double r = recallAt(record, t, kExam);
        atGoal += r >= kExamRecall ? 1 : 0;
        sum += r;
        run.started += termStarted(record, t) ? 1 : 0;
        run.twice += reviews[size_t(t)] >= 2 ? 1 : 0;
        run.answeredRight += record.list(P2_NORPT).count(t) > 0 ? 1 : 0;
    }
    run.atGoal = 100.0 * atGoal / kTermCount;
    run.mean = 100.0 * sum / kTermCount;
    run.answers = double(std::accumulate(perDay.begin(), perDay.end(), 0)) / double(perDay.size());
    const auto most = std::max_element(perDay.begin(), perDay.end());
    run.busiest = *most;
    run.busiestDay = days - int(most - perDay.begin());
    return run;
}

struct Spread {
    double min, median, max;
};
template <typename F> Spread spread(const std::vector<Run> &runs, F f)
{
    std::vector<double> v;
    for (const Run &r : runs)
        v.push_back(double(f(r)));
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void row(const char *who, int days, double p, const std::vector<Run> &runs)
{
    const Spread goal = spread(runs, [](const Run &r) { return r.atGoal; });
    const Spread mean = spread(runs, [](const Run &r) { return r.mean; });
    const Spread answers = spread(runs, [](const Run &r) { return r.answers; });
    const Spread busiest = spread(runs, [](const Run &r) { return r.busiest; });
    const Spread day = spread(runs, [](const Run &r) { return r.busiestDay; });
    std::printf("%-8s %3d  %.1f  %5.1f %5.1f %5.1f  %5.1f %5.1f %5.1f  %5.1f %5.1f %5.1f  %4.0f %4.0f %4.0f  "
                "%3.0f %3.0f %3.0f  %4.1f %4.1f\n",
                who, days, p, goal.min, goal.median, goal.max, mean.min, mean.median, mean.max, answers.min,
                answers.median, answers.max, busiest.min, busiest.median, busiest.max, day.min, day.median, day.max,
                answers.median * kSecondsPerAnswer / 60, busiest.max * kSecondsPerAnswer / 60);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0; // one row of days
    const Content content = buildContent();
    QElapsedTimer timer;
    timer.start();
    std::printf("exam %s, %d terms, %d seeds a row; recall is the predicted recall on exam morning\n",
                qPrintable(QDate::fromJulianDay(kExam).toString(Qt::ISODate)), kTermCount, seeds);
    std::printf("%-8s %3s  %3s  %-17s  %-17s  %-17s  %-14s  %-11s  %s\n", "", "days", "p", "% terms >= 90 %",
                "mean recall %", "answers/day", "busiest day", "days before", "min/day med, max");
    std::printf("%-8s %3s  %3s  %5s %5s %5s\n", "", "", "", "min", "med", "max");
    bool farGoal = true;
    int farWorstDay = 0;
    double farWorst = 100;
    int saidMismatch = 0, saidRuns = 0, overLimit = 0;
    int promised = 0, promiseKept = 0, farGotMinutes = 0;
    QString saidExample[2];
    for (int days : {90, 30, 17, 7}) {
        if (only != 0 && days != only)
            continue;
        for (double p : {0.3, 0.5, 0.7}) {
            std::vector<Run> plan, base;
            for (int s = 0; s < seeds; ++s) {
                plan.push_back(simulate(content, days, p, std::uint64_t(s + 1), false));
                base.push_back(simulate(content, days, p, std::uint64_t(s + 1), true));
            }
            row("plan", days, p, plan);
            row("baseline", days, p, base);
            for (const Run &r : plan) {
                overLimit += r.busiest > kDailyAnswers ? 1 : 0;
                if (days >= 30 && p == 0.5) {
                    farWorst = std::min(farWorst, r.atGoal);
                    farWorstDay = std::max(farWorstDay, r.busiest);
                    farGoal = farGoal && r.atGoal >= 98 && r.busiest <= kDailyAnswers;
                }
                if (days >= 30 && r.said == PlanKind::Promise) {
                    ++promised;
                    promiseKept += r.answeredRight == kTermCount && r.twice == kTermCount ? 1 : 0;
                    farGotMinutes = std::max(farGotMinutes, minutesFor(r.busiest));
                }
                if (days <= 17) {
                    // What the screen said on the first day, against what the learner got.
                    ++saidRuns;
                    const bool kept = r.started >= r.saidStarted && r.twice >= r.saidTwice &&
                                      minutesFor(r.busiest) <= r.saidMinutes &&
                                      (r.said != PlanKind::Promise || r.twice == kTermCount);
                    saidMismatch += kept ? 0 : 1;
                    saidExample[days == 17 ? 0 : 1] =
                        QStringLiteral("said: %1 started, %2 reviewed twice, %3 min a day; got: %4 started, %5 "
                                       "answered right, %6 reviewed twice, busiest day %7 min")
                            .arg(r.saidStarted)
                            .arg(r.saidTwice)
                            .arg(r.saidMinutes)
                            .arg(r.started)
                            .arg(r.answeredRight)
                            .arg(r.twice)
                            .arg(minutesFor(r.busiest));
                }
            }
        }
    }
    std::printf("\n17 days, last run: %s\n", qPrintable(saidExample[0]));
    std::printf(" 7 days, last run: %s\n", qPrintable(saidExample[1]));
    std::printf("\nGOAL 90 and 30 days, p = 0.5: >= 98 %% of terms at >= 90 %% in every run, no day over %d min: "
                "%s (worst run %.1f %%, busiest day %d answers = %d min)\n",
                kDailyMinutes, farGoal ? "MET" : "NOT MET", farWorst, farWorstDay, minutesFor(farWorstDay));
    std::printf("GOAL 17 and 7 days: what the plan screen says is what the learner got: %s (%d of %d runs "
                "differ)\n",
                saidMismatch == 0 ? "MET" : "NOT MET", saidMismatch, saidRuns);
    std::printf("90 and 30 days: the promise (every term right, reviewed twice) said in %d runs, kept in %d; "
                "the busiest day took %d min\n",
                promised, promiseKept, farGotMinutes);
    std::printf("runs with a day over %d min (all rows): %d\n", kDailyMinutes, overLimit);
    std::printf("whole matrix: %.1f s (processor time %.1f s)\n", double(timer.elapsed()) / 1000,
                double(std::clock()) / CLOCKS_PER_SEC);
    return 0;
}
