// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/record/learnerrecord.h"

#include <vector>

namespace kivora {

// Until a quiz has this many timed gradings its answers count kDefaultSeconds.
inline constexpr int kPaceGradings = 3;
inline constexpr double kDefaultSeconds = 8;

// Seconds one answer takes in quiz: the learner's own mean over their timed
// gradings, kDefaultSeconds until there are kPaceGradings of them.
double secondsPerAnswer(const LearnerRecord &record, Quiz quiz);

// A timed grading of `answers` answers, `seconds` after the quiz opened, on
// day (0: no day, kept in the quiz's figures only).
void recordPace(LearnerRecord &record, Quiz quiz, Day day, qint64 seconds, int answers);

// The day's road: today's review, today's new terms, then a listening round
// of both.
struct DayEstimate {
    int reviewAnswers = 0; // one per term and quiz due
    int newTerms = 0;      // today's share of the plan, each in the tone and translation quizzes
    int listening = 0;     // the terms of the listening round
    double seconds = 0;
    int minutes() const; // rounded up
};
DayEstimate estimateDay(const LearnerRecord &record, const Content &content, Day today);

// The terms graded on day in any scheduled quiz, by key.
std::vector<int> termsStudiedOn(const LearnerRecord &record, Day day);

// What the day came to, and what tomorrow holds.
struct DayClose {
    int answers = 0;
    int right = 0;
    int started = 0; // terms graded for the first time
    int minutes = 0; // timed gradings, rounded
    int tomorrowReviews = 0;
    int tomorrowNew = 0; // the plan's share, 0 without one
    int streak = 0;      // days studied in a row up to today
};
DayClose closeDay(const LearnerRecord &record, const Content &content, Day today);

// Days with answers in a row, ending today (or yesterday when today has
// none yet).
int studyStreak(const LearnerRecord &record, Day today);

} // namespace kivora
