// SPDX-License-Identifier: GPL-3.0-or-later
// Writer and checker for bench/kill9.sh, which kills the writer with SIGKILL
// at random moments and checks conf.ini after every kill.
//
//   kill9_writer init  DIR   conf.ini with foreign lines around STATISTICS
//   kill9_writer loop  DIR   grade one answer and write conf.ini, forever
//   kill9_writer check DIR   exit 0 when conf.ini is whole, 1 when damaged;
//                            prints "questions=N leftovers=M"
//
// Every write keeps QUESTIONS == SCORE == the sum of P_NOGPT == the sum of
// P_NORPT, so a file cut short, mixed from two writes or missing a key fails
// the check, as does any change to the foreign lines.
#include "core/record/inifile.h"
#include "core/record/learnerrecord.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>

using namespace kivora;

namespace {

const QByteArray kHead = "[Window]\nLeft=3\n; kept as it is\n\n[STATISTICS]\nNAME=\x93\x63\x92\x86\n";
const QByteArray kTail = "\n[Other]\nkeep=1\n";

int init(const QString &path)
{
    if (!IniFile(kHead + kTail).save(path))
        return 2;
    LearnerRecord r;
    readSettings(r, path); // keeps NAME
    return writeSettings(r, path) ? 0 : 2;
}

[[noreturn]] void loop(const QString &path)
{
    LearnerRecord r;
    readSettings(r, path);
    for (int t = 1;; t = t % kTermCount + 1) {
        recordAnswer(r, Quiz::Pinyin, t, true);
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
    bool whole = bytes.startsWith(kHead) && bytes.endsWith(kTail);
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
    std::printf("questions=%d leftovers=%d%s\n", r.QUESTIONS, leftovers, whole ? "" : " DAMAGED");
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
