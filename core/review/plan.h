// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/record/learnerrecord.h"

#include <QDate>

#include <vector>

namespace kivora {

// The regular exam days after `after` (not on it): the fourth Sunday of
// March, June and November, the next `count` of them.
std::vector<QDate> regularExamDates(QDate after, int count = 3);

// The last exam day a plan is made for: three years from today, 9999-12-31 at
// the latest. An exam day further off (or already past) reads as none; the
// file keeps it.
QDate lastExamDate(QDate today);

// Days from a term's first right answer to its second review, when each is
// answered right on the day it falls due.
int daysToSecondReview();

// A term is started once it has been graded in any scheduled quiz.
bool termStarted(const LearnerRecord &record, int tkey);
// Its only gradings so far were on day.
bool termStartedOn(const LearnerRecord &record, int tkey, Day day);

// Which kind of day the plan speaks of.
enum class PlanKind {
    NoExam,  // no exam day set
    Promise, // kept up, every term answered right and reviewed twice before the exam
    Short,   // less than that: what can still be done is said in figures
    ExamDay, // the exam is today
    Past,    // the exam day has gone by
};

// What to take on today so that, kept up, every term has been answered right
// and reviewed twice before the exam day; when there is no longer time for
// that, as much as a day can hold (kDailyAnswers), most exam points first.
struct StudyPlan {
    PlanKind kind = PlanKind::NoExam;
    int daysLeft = 0;          // until the exam day (0: the exam is today); -1 without one ahead
    int newToday = 0;          // new terms to start today
    std::vector<int> newTerms; // those terms, in exam-frequency order
    int remaining = 0;         // terms not yet started
    int startedToday = 0;      // terms whose first grading was today
    int dailyShare = 0;        // new terms a day, today's started ones included
    // Today's set, offered in every study mode until the day ends: the terms
    // started today, then those still to start, each in exam-frequency order.
    std::vector<int> todaysTerms;
    // On the exam day: a last short review of the terms most likely
    // forgotten, weighted by their exam points.
    std::vector<int> lastReview;
};

// No plan (daysLeft < 0) without an exam day, when it has passed or when it
// lies after lastExamDate. The kind is Promise or Short only after
// planOutlook has looked ahead.
StudyPlan planFor(const LearnerRecord &record, const Content &content, Day today);

// The plan kept every day from today to the exam, each answer right: new
// terms in one study mode, the reviews (the exam-timed ones included) in
// each quiz a term is due in.
struct PlanOutlook {
    StudyPlan today;
    int started = 0;            // terms started before the exam day, today's and earlier ones included
    int reviewedTwice = 0;      // terms reviewed at least twice before the exam day
    int busiestAnswers = 0;     // answers on the heaviest day from today on
    std::vector<int> startedBy; // terms started by the end of each day, today first
};
PlanOutlook planOutlook(const LearnerRecord &record, const Content &content, Day today);

// Minutes an answer count takes at kSecondsPerAnswer, rounded up.
int minutesFor(int answers);

// Terms graded in quiz q on day (each counted once).
int termsGradedOn(const LearnerRecord &record, int quizIndex, const std::vector<int> &terms, Day day);

// What the plan screen says of the plan: the promise only when the outlook
// keeps it, otherwise what can still be done, in figures, and the time a
// day it asks.
QString planText(const PlanOutlook &outlook, QDate examDate);

// "2027年6月27日（日）"
QString japaneseDate(QDate date);

// The terms not started yet, highest importance points first (then by key).
std::vector<int> newTermsInExamOrder(const LearnerRecord &record, const Content &content);

} // namespace kivora
