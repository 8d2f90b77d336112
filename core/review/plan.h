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

// What to take on today so that, kept up, every term has been answered right
// and reviewed twice before the exam day.
struct StudyPlan {
    int daysLeft = 0;          // until the exam day (0: the exam is today)
    int newToday = 0;          // new terms to start today
    std::vector<int> newTerms; // those terms, in exam-frequency order
    int remaining = 0;         // terms not yet started
    int startedToday = 0;      // terms whose first grading was today
    int dailyShare = 0;        // new terms a day, today's started ones included
};

// No plan (daysLeft < 0) without an exam day, when it has passed or when it
// lies after lastExamDate.
StudyPlan planFor(const LearnerRecord &record, const Content &content, Day today);

// The terms not started yet, highest importance points first (then by key).
std::vector<int> newTermsInExamOrder(const LearnerRecord &record, const Content &content);

} // namespace kivora
