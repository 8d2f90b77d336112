// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace kivora {

enum class Quiz { Pinyin, Tone, Translation };

// The six per-term lists, in the order they are stored in conf.ini.
enum StatList { P_NOGPT, P_NORPT, P2_NOGPT, P2_NORPT, R_NOGPT, R_NORPT };

inline constexpr int kTermCount = termCount;      // coverage divides by this, always
inline constexpr int kStatItems = kTermCount + 1; // element 0 belongs to no term
inline constexpr int kStatListCount = 6;

inline constexpr char kStatisticsSection[] = "STATISTICS";

StatList nogList(Quiz quiz); // times graded
StatList norList(Quiz quiz); // times answered right

// One learner's progress, mirrored from conf.ini.
//
// Counters are held in 32 bits and never wrap: increments stop at
// 2147483647 (the per-term counts too), the products RATE x NOG and
// rightCount x 100 are taken in 64 bits, and a counter read from the file
// that does not fit 32 bits is clamped to the 32-bit range. For values that
// fit 16 bits every result is the same as with 16-bit counters that never
// overflow.
//
// List elements are kept as the text that was read, so element 0 and odd
// entries (" 5", "3x") are written back as they came; an increment replaces
// an element by its new count in decimal.
struct LearnerRecord {
    LearnerRecord();

    QByteArray NAME; // bytes as stored (Shift-JIS on the machines that wrote it), never decoded
    qint32 SCORE = 0;
    qint32 QUESTIONS = 0;
    qint32 RATE = 0;
    qint32 NOG = 0;
    std::array<QStringList, kStatListCount> lists; // each kStatItems long after a read

    QStringList &list(StatList which) { return lists[which]; }
    const QStringList &list(StatList which) const { return lists[which]; }

    friend bool operator==(const LearnerRecord &, const LearnerRecord &) = default;
};

// A list element as a count: its leading number when that is whole and not
// below 0; missing, empty, negative ("-1") or fractional ("2.5") is 0. The
// element itself keeps its text until a grading counts it up.
double statCount(const QStringList &list, int index);

// One list text from conf.ini into exactly 518 elements: split at ",",
// extra elements dropped, missing ones added; empty elements 1..517 become
// "0"; element 0 is kept as it is.
QStringList splitStatistics(const QString &text);

// The list as stored: elements 0..517 joined with ",". Elements past the end
// of a short list are written as "0" (element 0 as empty).
QString joinStatistics(const QStringList &list);

// " 12" for 12, "-3" for -3: one leading space or the minus sign.
QByteArray formatCounter(qint32 value);

// Replaces the record with what conf.ini holds. A missing or unreadable file,
// section or key reads as empty: NAME "", counters 0, counts 0. Reads go
// through the same buffers as before: NAME and the counters at most 254
// bytes, each list at most 3499 characters (the tail of a longer list is lost
// and reads as 0), every value cut at its first NUL.
void readSettings(LearnerRecord &record, const QString &confPath);

// Writes the eleven keys, in order, into section STATISTICS of confPath and
// leaves every other section, key and comment of the file as it was. The new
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
// translation quiz; RATE = floor((p + RATE x NOG) / (NOG + 1)).
// Only RATE and NOG change. The caller then writes the file and refreshes the
// coverage labels, in this order:
//     recordGrading(...); writeSettings(...); /* update pinyinCoverage, translationCoverage */
// gradedCount < 1 changes nothing; a negative NOG (a damaged file) counts as 0.
void recordGrading(LearnerRecord &record, Quiz quiz, int rightCount, int gradedCount);

struct Coverage {
    int pinyin = 0;      // shown in pinyinCoverage
    int translation = 0; // shown in translationCoverage
    int tone = 0;        // the tone quiz's own share, which opens the pinyin quiz
    // Behind the figures: terms answered right at least once in each quiz.
    int pinyinTerms = 0;
    int toneTerms = 0;
    int translationTerms = 0;
};

// Share of the 517 terms answered right at least once: the mean of the
// pinyin and tone quizzes, and the translation quiz, as whole percentages
// rounded down.
Coverage computeCoverage(const LearnerRecord &record);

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
