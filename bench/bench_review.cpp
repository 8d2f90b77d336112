// SPDX-License-Identifier: GPL-3.0-or-later
// Ten years of daily study: 3,650 day lines and every term reviewed 50 times
// in each scheduled quiz. Times reading and writing conf.ini, the main
// menu's figures (today's review and the plan) and opening the progress
// screen. Run it on a Release build with QT_QPA_PLATFORM=offscreen; it
// prints the mean and the slowest round of each. Goals: read + write within
// 20 ms, the menu's figures within 1 ms, the progress screen within 40 ms.
#include "core/review/plan.h"
#include "core/review/schedule.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/progress/progressscreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace kivora;

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall time, and the processor time the work took: on a busy machine the
// second is the one to read against the goals (it leaves out waiting for a
// processor, not waiting for the disk).
void measure(const char *what, int rounds, const std::function<void()> &work)
{
    work(); // warm up
    double total = 0, worst = 0, cpu = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        work();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        cpu += cpuMs() - c;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-44s mean %8.3f ms   max %8.3f ms   cpu %8.3f ms   (%d rounds)\n", what, total / rounds, worst,
                cpu / rounds, rounds);
}

constexpr int kYears = 10;
constexpr int kDays = 365 * kYears;
constexpr int kReviews = 50;

// Every term reviewed kReviews times per quiz, each review on the day it
// fell due, one in seven wrong; a line for each of the kDays days.
LearnerRecord tenYears(Day first)
{
    LearnerRecord record;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const Quiz quiz = kQuizzes[size_t(q)];
        for (int t = 1; t <= kTermCount; ++t) {
            ReviewCard card;
            Day day = first + (t * 7 + q) % 300;
            for (int n = 0; n < kReviews; ++n) {
                const bool right = (t + n) % 7 != 0;
                card = reviewed(card, day, right);
                recordAnswer(record, quiz, t, right);
                // Long intervals are cut so the fifty fit in the ten years.
                day = std::min(card.dueDay, card.lastDay + (kDays - 300) / kReviews);
            }
            record.card(q, t) = card;
        }
    }
    for (Day d = first; d < first + kDays; ++d) {
        StudyDay line{};
        for (int q = 0; q < kScheduledQuizCount; ++q)
            line[size_t(q)] = {2, 40 + int(d % 17), 30 + int(d % 11), int(d % 3)};
        record.days.emplace(d, line);
    }
    return record;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setupFonts();
    const Day first = QDate(2016, 1, 4).toJulianDay();
    const Day today = first + kDays - 1;

    Context ctx;
    ctx.record = tenYears(first);
    ctx.record.examDay = today + 84;
    ctx.clock = [today] { return QDate::fromJulianDay(today); };
    ctx.content.buildCharTable();
    ctx.content.buildTermTable();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf.ini"));
    writeSettings(ctx.record, path);
    std::printf("conf.ini: %lld bytes, %zu day lines\n", QFileInfo(path).size(), ctx.record.days.size());

    LearnerRecord back;
    measure("write conf.ini", 50, [&] { writeSettings(ctx.record, path); });
    measure("read conf.ini", 50, [&] { readSettings(back, path); });
    measure("read + write conf.ini", 50, [&] {
        readSettings(back, path);
        writeSettings(back, path);
    });
    if (!(back == ctx.record))
        std::printf("!! the record read back differs from the one written\n");

    int sink = 0;
    measure("menu figures (due today, plan)", 2000, [&] {
        sink += dueCount(ctx.record, today);
        sink += planFor(ctx.record, ctx.content, today).newToday;
    });
    // The plan's heaviest case: no term started, all 517 ordered.
    LearnerRecord fresh;
    fresh.examDay = today + 84;
    measure("menu figures, nothing started yet", 2000, [&] {
        sink += dueCount(fresh, today);
        sink += planFor(fresh, ctx.content, today).newToday;
    });
    measure("today's review, sorted", 500, [&] { sink += int(dueTerms(ctx.record, today).size()); });
    measure("open the progress screen (built, painted)", 20, [&] {
        ProgressScreen screen(ctx, nullptr);
        screen.show();
        sink += screen.grab().width();
    });
    std::printf("(%d)\n", sink % 7);
    return 0;
}
