// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/record/learnerrecord.h"

#include <QDate>

#include <array>
#include <vector>

namespace kivora {

// Today in local time, whole days. KIVORA_TODAY=YYYY-MM-DD stands in for it
// (tests start the program on any day they like); a value that is not such
// a date is ignored. Bounded as boundedToday does.
QDate localToday();

// conf.ini holds four-digit years. Today is kept to 1900-01-01..9998-12-31,
// so that every day it leads to (a review due later, an exam day) still fits
// a file that reads back; an invalid date is the system's today.
QDate boundedToday(QDate date);
// The last day a review may fall due: 9999-12-31.
Day lastDueDay();

// The card after a grading on day: right is rated Good, wrong Again. Only
// the first grading of a day moves it; later ones that day (retests) and one
// dated before the last review leave it as it is.
ReviewCard reviewed(const ReviewCard &card, Day day, bool right);

// Predicted probability of recall on day (1 for a card never reviewed).
double recallOn(const ReviewCard &card, Day day);

// One graded answer of term tkey on day: moves the term's card in the quiz's
// schedule and counts the answer in the day's line. Call it before
// recordAnswer, which counts the right answer it uses to see a term answered
// right for the first time.
void recordReview(LearnerRecord &record, Quiz quiz, int tkey, bool right, Day day);

// One finished grading on day, in the day's line.
void recordStudyGrading(LearnerRecord &record, Quiz quiz, Day day);

// How much one day may ask: about half an hour, at 8 s an answer until the
// learner's own pace is known.
inline constexpr int kDailyMinutes = 30;
inline constexpr int kSecondsPerAnswer = 8;
inline constexpr int kDailyAnswers = kDailyMinutes * 60 / kSecondsPerAnswer;
// Recall on exam morning the exam-timed reviews aim above.
inline constexpr double kExamRecall = 0.9;
// How far before the exam a review may be moved for it.
inline constexpr int kExamReach = 30;

// A term's exam points (the term table's point field), by tkey.
int examPoints(int tkey);

// With an exam day after `today`: the cards whose recall on exam morning
// would be below kExamRecall and whose next review comes too late to lift
// it, each with the day it is moved to: the last day but one before the
// exam on which one right answer lifts it above (a wrong answer there still
// comes back the next day), or failing that the day before the exam. A day
// holds at most kDailyAnswers answers, the regular reviews included; where
// the reviews for the exam do not fit, the terms with the most exam points
// keep the later days and the others move earlier, and what fits nowhere
// keeps its regular day.
struct ExamReview {
    int tkey = 0;
    int quiz = 0; // schedule index
    Day day = 0;
};
using ScheduleCards = std::array<std::vector<ReviewCard>, kScheduledQuizCount>;
std::vector<ExamReview> examReviews(const ScheduleCards &cards, Day examDay, Day today);

// A term due on day in at least one quiz.
struct DueTerm {
    int tkey = 0;
    double recall = 1; // lowest over the quizzes it is due in
    std::array<bool, kScheduledQuizCount> quizzes{};
    bool forExam = false; // due only because of the exam day
};

// The terms due on day or before, lowest predicted recall first (then by
// key), each once however many quizzes it is due in. With an exam day ahead,
// the exam-timed reviews falling on day are due too.
std::vector<DueTerm> dueTerms(const LearnerRecord &record, Day day);

// How many terms dueTerms would give, without sorting.
int dueCount(const LearnerRecord &record, Day day);

// The first day after `day` on which some term falls due, and how many terms
// do then; {0, 0} when no term is scheduled.
struct NextDue {
    Day day = 0;
    int terms = 0;
};
NextDue nextDue(const LearnerRecord &record, Day day);

} // namespace kivora
