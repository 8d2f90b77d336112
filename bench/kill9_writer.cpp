// SPDX-License-Identifier: GPL-3.0-or-later
// Writer and checker for bench/kill9.sh, which kills the writer with SIGKILL
// at random moments and checks conf.ini after every kill.
//
//   kill9_writer init  DIR   a ten-year record (every term scheduled in
//                            three quizzes, 3,650 day lines) with foreign
//                            lines around STATISTICS
//   kill9_writer loop  DIR   grade one answer on the day after the last one
//                            and write conf.ini, forever
//   kill9_writer check DIR   exit 0 when conf.ini is whole, 1 when damaged;
//                            prints "questions=N days=D leftovers=M"
//
// Every write keeps QUESTIONS == SCORE == the sum of P_NOGPT == the sum of
// P_NORPT == the pinyin answers of all day lines, one day line a grading, and
// the last day line on the day of the latest review, so a file cut short,
// mixed from two writes or missing a key or a line fails the check, as does
// any change to the foreign lines. Each write moves the three sections
// STATISTICS, REVIEW and DAYS.
#include "core/record/inifile.h"
#include "core/record/learnerrecord.h"
#include "core/review/schedule.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace kivora;

namespace {

const QByteArray kHead = "[Window]\nLeft=3\n; kept as it is\n\n[STATISTICS]\nNAME=\x93\x63\x92\x86\n";
const QByteArray kTail = "\n[Other]\nkeep=1\n";
constexpr int kDays = 3650;
const Day kFirstDay = QDate(2016, 1, 4).toJulianDay();

// One grading of one answer of term t on day, right: the pinyin quiz counts
// it everywhere, the tone and translation quizzes only in their schedule.
void grade(LearnerRecord &r, int t, Day day)
{
    for (const Quiz quiz : {Quiz::Tone, Quiz::Translation})
        recordReview(r, quiz, t, true, day);
    recordReview(r, Quiz::Pinyin, t, true, day);
    recordAnswer(r, Quiz::Pinyin, t, true);
    recordStudyGrading(r, Quiz::Pinyin, day);
}

int init(const QString &path)
{
    if (!IniFile(kHead + kTail).save(path))
        return 2;
    LearnerRecord r;
    readSettings(r, path); // keeps NAME
    for (int i = 0; i < kDays; ++i)
        grade(r, i % kTermCount + 1, kFirstDay + i);
    return writeSettings(r, path) ? 0 : 2;
}

[[noreturn]] void loop(const QString &path)
{
    LearnerRecord r;
    readSettings(r, path);
    for (;;) {
        const Day day = r.days.empty() ? kFirstDay : r.days.rbegin()->first + 1;
        grade(r, int(r.QUESTIONS % kTermCount) + 1, day);
        writeSettings(r, path);
    }
}

int check(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::printf("unreadable\n");
        return 1;
    }
    const QByteArray bytes = f.readAll();
    int leftovers = 0;
    for (const QString &name : QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden)) {
        if (name.startsWith(QLatin1String(".conf.ini.kivora-")) && name.size() == 23)
            ++leftovers;
    }
    const IniFile ini(bytes);
    const auto found = ini.find(kStatisticsSection, {"NAME", "SCORE", "QUESTIONS", "RATE", "NOG", "P_NOGPT", "P_NORPT",
                                                     "P2_NOGPT", "P2_NORPT", "R_NOGPT", "R_NORPT"});
    // The sections of our own follow the foreign ones, as the first write put them.
    bool whole = bytes.startsWith(kHead) && bytes.contains(kTail + "[REVIEW]");
    for (const auto &v : found)
        whole = whole && v.has_value();
    qint64 sums[2] = {0, 0};
    for (int i = 5; whole && i < 11; ++i) {
        const QList<QByteArray> items = found[size_t(i)]->split(',');
        whole = items.size() == kStatItems && items[0].isEmpty();
        if (i < 7) {
            for (const QByteArray &item : items.mid(1))
                sums[i - 5] += item.toLongLong();
        }
    }
    LearnerRecord r;
    readSettings(r, path);
    whole = whole && r.QUESTIONS == r.SCORE && sums[0] == r.QUESTIONS && sums[1] == r.QUESTIONS;

    // The day lines and the schedule of the same write.
    const int p = scheduleIndex(Quiz::Pinyin);
    qint64 answers = 0;
    for (const auto &[day, line] : r.days)
        answers += line[size_t(p)].answers;
    Day latest = 0;
    for (const Quiz quiz : {Quiz::Tone, Quiz::Pinyin, Quiz::Translation}) {
        const int q = scheduleIndex(quiz);
        int scheduled = 0;
        for (int t = 1; t <= kTermCount; ++t) {
            scheduled += r.card(q, t).reviewed() ? 1 : 0;
            latest = std::max(latest, r.card(q, t).lastDay);
        }
        whole = whole && scheduled == kTermCount;
    }
    whole = whole && !r.days.empty() && answers == r.QUESTIONS && qint64(r.days.size()) == r.QUESTIONS &&
            latest == r.days.rbegin()->first;
    std::printf("questions=%d days=%zu leftovers=%d%s\n", r.QUESTIONS, r.days.size(), leftovers,
                whole ? "" : " DAMAGED");
    return whole ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s init|loop|check DIR\n", argv[0]);
        return 2;
    }
    const QString path = QDir(QFile::decodeName(argv[2])).filePath(QStringLiteral("conf.ini"));
    if (std::strcmp(argv[1], "init") == 0)
        return init(path);
    if (std::strcmp(argv[1], "loop") == 0)
        loop(path);
    if (std::strcmp(argv[1], "check") == 0)
        return check(path);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
