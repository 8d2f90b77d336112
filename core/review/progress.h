// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/record/learnerrecord.h"

#include <array>
#include <vector>

namespace kivora {

// The figures behind the progress pictures, all from the record.

// Summed over the quizzes in 64 bits: each day's counts may reach 2^31 - 1.
struct DayAnswers {
    Day day = 0;
    qint64 right = 0;
    qint64 wrong = 0;
};
// Answers of all quizzes on each of the `days` days ending with `today`,
// oldest first, days without study included as zeros.
std::vector<DayAnswers> answersPerDay(const LearnerRecord &record, Day today, int days = 90);

struct CoveragePoint {
    Day day = 0;
    std::array<int, kScheduledQuizCount> terms{}; // answered right at least once, per quiz
};
// Terms answered right at least once, per quiz, at the end of each day
// studied, ending with today at today's figures. Terms counted before the
// record kept days stand at the start: the line ends at the record's counts.
// Beyond maxPoints days (a chart's width) evenly spaced ones stand for them,
// the first and the last always among them.
std::vector<CoveragePoint> coverageOverTime(const LearnerRecord &record, Day today, int maxPoints = 1000);

// Terms due on each of the `days` days starting with today (today's figure
// takes in what is overdue); a term due in several quizzes that day counts
// once.
std::vector<int> duePerDay(const LearnerRecord &record, Day today, int days = 30);

// Terms started (graded in any quiz) by the end of each day from today to
// the exam day if today's plan is kept every day; empty without a plan.
// Beyond maxPoints days evenly spaced ones stand for them, the exam day last.
struct PlannedPoint {
    Day day = 0;
    int terms = 0;
};
std::vector<PlannedPoint> plannedCoverage(const LearnerRecord &record, const Content &content, Day today,
                                          int maxPoints = 1000);

} // namespace kivora
