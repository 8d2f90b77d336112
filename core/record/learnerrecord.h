// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "quizzes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kivora {

inline constexpr int kTermCount = termCount;      // coverage divides by this, always
inline constexpr int kStatItems = kTermCount + 1; // element 0 belongs to no term
inline constexpr int kStatListCount = 6;          // in [STATISTICS]
inline constexpr int kAllStatLists = 10;

inline constexpr char kStatisticsSection[] = "STATISTICS";

// A quiz's per-term lists and its place in the schedule, from its row.
inline StatList nogList(Quiz quiz) // times graded
{
    return studyMode(quiz).graded;
}
inline StatList norList(Quiz quiz) // times answered right
{
    return studyMode(quiz).right;
}
inline int scheduleIndex(Quiz quiz) // -1 for the answer list
{
    return studyMode(quiz).slot;
}

inline constexpr char kReviewSection[] = "REVIEW";
inline constexpr char kDaysSection[] = "DAYS";
inline constexpr char kExamSection[] = "EXAM";
// How long answers take, per quiz: keys by quiz code, and DAY for today's
// seconds. Its own section, which older versions keep without reading.
inline constexpr char kPaceSection[] = "PACE";

// Days are counted as Julian day numbers (QDate::toJulianDay) of the local
// calendar; 0 means none.
using Day = qint64;

// Where one term stands in one quiz's schedule. A term never reviewed
// there has lastDay 0.
struct ReviewCard {
    double stability = 0;
    double difficulty = 0;
    Day lastDay = 0;
    Day dueDay = 0;
    bool reviewed() const { return lastDay != 0; }
    friend bool operator==(const ReviewCard &, const ReviewCard &) = default;
};

// What one quiz saw on one day. Read bounded: each count at most
// 2147483647, right at most answers, firstRight at most right and 517.
struct QuizDay {
    qint32 gradings = 0;
    qint32 answers = 0;
    qint32 right = 0;
    qint32 firstRight = 0; // terms answered right for the first time in this quiz
    friend bool operator==(const QuizDay &, const QuizDay &) = default;
};
using StudyDay = std::array<QuizDay, kScheduledQuizCount>;

// One quiz's timed gradings: how many, their answers, and the seconds from
// the quiz opening (or its retest) to each grading, added up.
struct QuizPace {
    qint32 gradings = 0;
    qint32 answers = 0;
    qint32 seconds = 0;
    friend bool operator==(const QuizPace &, const QuizPace &) = default;
};

// One per-term list of conf.ini: 518 elements, element t for term t and
// element 0 for none. Each element keeps the text it was read as, so element
// 0 and odd entries (" 5", "3x") are written back as they came, and beside it
// the count it reads as, taken once when the text is set: its leading number
// when that is whole and not below 0, at most 2147483647; empty, negative
// ("-1"), fractional ("2.5") or no number at all is 0.
class TermCounts {
public:
    TermCounts(); // element 0 empty, every term "0"
    // One list text as stored: split at ",", extra elements dropped, missing
    // ones added; empty elements 1..517 become "0"; element 0 is kept as it is.
    static TermCounts fromStored(const QString &text);
    // Elements 0..517 joined with ",", as stored.
    QString stored() const;

    int size() const { return int(texts_.size()); }
    const QString &text(int index) const { return texts_.at(index); }
    const QStringList &texts() const { return texts_; }
    // 0 outside 0..517.
    qint32 count(int index) const;
    // Whether any term (1..517) counts above 0.
    bool anyCount() const;

    void set(int index, const QString &text);
    // The count plus one, written in decimal; it stops at 2147483647.
    void countUp(int index);

    friend bool operator==(const TermCounts &, const TermCounts &) = default;

private:
    QStringList texts_;
    std::vector<qint32> counts_;
};

// One learner's progress, mirrored from conf.ini.
//
// Counters are held in 32 bits and never wrap: increments stop at
// 2147483647 (the per-term counts too), the products RATE x NOG and
// rightCount x 100 are taken in 64 bits, and a counter read from the file
// that does not fit 32 bits is clamped to the 32-bit range. For values that
// fit 16 bits every result is the same as with 16-bit counters that never
// overflow.
//
// An answer counted replaces its list element by the new count in decimal;
// every other element is written back as it was read.
struct LearnerRecord {
    LearnerRecord();

    QByteArray NAME; // bytes as stored (Shift-JIS on the machines that wrote it), never decoded
    qint32 SCORE = 0;
    qint32 QUESTIONS = 0;
    qint32 RATE = 0;
    qint32 NOG = 0;
    std::array<TermCounts, kAllStatLists> lists;

    // Per scheduled quiz, per term (index tkey, kStatItems long after a read).
    std::array<std::vector<ReviewCard>, kScheduledQuizCount> cards;
    // One entry per day studied.
    std::map<Day, StudyDay> days;
    Day examDay = 0; // none set
    std::array<QuizPace, kScheduledQuizCount> pace{};
    // Seconds of timed gradings on paceDay, the last day that had one.
    Day paceDay = 0;
    qint32 paceDaySeconds = 0;

    ReviewCard &card(int quizIndex, int tkey);
    const ReviewCard &card(int quizIndex, int tkey) const;

    TermCounts &list(StatList which) { return lists[which]; }
    const TermCounts &list(StatList which) const { return lists[which]; }

    friend bool operator==(const LearnerRecord &, const LearnerRecord &) = default;
};

// " 12" for 12, "-3" for -3: one leading space or the minus sign.
QByteArray formatCounter(qint32 value);

// How a read of conf.ini went.
enum class ReadResult {
    Read,    // the file was read
    Missing, // there is no file: the record is now empty, as at a first start
    Failed,  // the file is there but cannot be read: the record is as it was
};

// Replaces the record with what conf.ini holds. A missing file, section or
// key reads as empty: NAME "", counters 0, counts 0. A file that is not a
// regular one, cannot be read or is too large leaves the record untouched.
// Reads go through the same buffers as before: NAME and the counters at most
// 254 bytes, each list at most 3499 characters (the tail of a longer list is
// lost and reads as 0), every value cut at its first NUL.
ReadResult readSettings(LearnerRecord &record, const QString &confPath);

// The review schedule, the day lines and the exam date are read from their
// own sections; a damaged card reads as never reviewed for that term only, a
// damaged day line or date as absent, and nothing in them touches
// STATISTICS.

// Writes the eleven keys, in order, into section STATISTICS of confPath, the
// listening and dictation quizzes' two into LISTENING and DICTATION (each
// once it holds a count, or when the file has the section), the schedule (REVIEW), the day lines (DAYS) and the
// exam date (EXAM) into theirs, and leaves every other section, key and
// comment of the file as it was, all in the one replacement of the file. The new
// file replaces the old one atomically, so a failed write leaves the previous
// file whole. Returns false when nothing was written; callers carry on
// silently (the record in memory is still right).
// beforeCommit, when set, runs after the new contents are complete and before
// they replace conf.ini; returning false abandons the write. Tests use it to
// stand in for a crash at that point.
bool writeSettings(const LearnerRecord &record, const QString &confPath,
                   const std::function<bool()> &beforeCommit = {});

// One graded answer of term tkey: the quiz's graded count for the term,
// QUESTIONS, and when right also SCORE and the right count. A tkey outside
// 1..517 counts in the totals only.
void recordAnswer(LearnerRecord &record, Quiz quiz, int tkey, bool right);

// One finished grading of gradedCount answers: folds the grading's percentage
// into RATE (a running average over NOG gradings) and adds 1 to NOG. The
// percentage is rightCount x 100 / gradedCount rounded down for the pinyin
// and tone quizzes, and rightCount x 90 / gradedCount (not rounded) for the
// four-choice translation and listening quizzes; RATE = floor((p + RATE x NOG) / (NOG + 1)).
// Only RATE and NOG change. The caller then writes the file and refreshes the
// coverage labels, in this order:
//     recordGrading(...); writeSettings(...); /* update pinyinCoverage, translationCoverage */
// gradedCount < 1 changes nothing; a negative NOG (a damaged file) counts as 0.
void recordGrading(LearnerRecord &record, Quiz quiz, int rightCount, int gradedCount);

struct Coverage {
    int pinyin = 0;      // shown in pinyinCoverage
    int translation = 0; // shown in translationCoverage
    int tone = 0;        // the tone quiz's own share, which opens the pinyin quiz
    int listening = 0;   // the listening quiz's share, shown beside the others
    // Behind the figures: terms answered right at least once in each quiz.
    int pinyinTerms = 0;
    int toneTerms = 0;
    int translationTerms = 0;
    int listeningTerms = 0;
    bool listened = false; // the listening quiz has graded a term
};

// Share of the 517 terms answered right at least once: the mean of the
// pinyin and tone quizzes, the translation quiz and the listening quiz, as
// whole percentages rounded down.
// Terms answered right at least once in quiz: what coverage counts.
int termsAnsweredRight(const LearnerRecord &record, Quiz quiz);
Coverage computeCoverage(const LearnerRecord &record);

// The pinyin quiz is offered once the pinyin coverage shown on the main menu
// is above 50, or the tone quiz's own coverage is: the menu's figure averages
// both typed quizzes, and the pinyin quiz's half stays 0 while it is locked,
// so a learner with every tone right would see 50 and never reach it.
constexpr int pinyinQuizOpensAt = 51;
bool pinyinQuizUnlocked(const Coverage &coverage);
bool pinyinQuizUnlocked(const LearnerRecord &record);

// While the pinyin quiz is locked, how far the tone quiz is from opening it,
// for where its button would be ("声調 48 %／51 % で解放"); empty once open.
QString pinyinQuizProgress(const LearnerRecord &record);

// The mascot's picture 1 (crying) .. 4 (delighted) for the two figures.
int pandaPicture(const Coverage &coverage);

// Right answers x 100 / times graded for term tkey in the quiz's lists;
// nullopt when the term was never graded there (or tkey is out of range).
std::optional<double> correctRate(const LearnerRecord &record, Quiz quiz, int tkey);

// The user's own folder for conf.ini: "kivora" in the configuration folder
// (~/.config/kivora), whatever the application and organisation names are.
QString userConfigDir();

// True when a file can be created in dir (tries it, then removes it).
bool folderIsWritable(const QString &dir);

// Where conf.ini lives: beside the program when that folder is writable and
// conf.ini there (if any) is a regular file that can be written; otherwise in
// userConfigDir (created if needed). When falling back, a readable conf.ini
// left beside the program is copied over once, so a learner whose program
// folder or file became read-only keeps the record. When the program folder
// is usable but the user folder holds a copy modified later (or the only
// one), that copy is used: the record moved there while the program folder
// could not be written. No copy is ever deleted.
QString chooseConfPath(const QString &programDir, const QString &userConfigDir,
                       const std::function<bool(const QString &)> &canWrite = folderIsWritable);

} // namespace kivora
