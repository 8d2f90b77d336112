// SPDX-License-Identifier: GPL-3.0-or-later
#include "learnerrecord.h"

#include "inifile.h"

#include "core/content/textnum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivora {

namespace {

constexpr qint32 kMax32 = std::numeric_limits<qint32>::max();
constexpr qint32 kMin32 = std::numeric_limits<qint32>::min();

// The private-profile buffers the record is read through, NUL included.
constexpr qsizetype kValueBuffer = 255;
constexpr qsizetype kListBuffer = 3500;

const QList<QByteArray> &keyNames()
{
    static const QList<QByteArray> keys{"NAME",    "SCORE",    "QUESTIONS", "RATE",    "NOG",    "P_NOGPT",
                                        "P_NORPT", "P2_NOGPT", "P2_NORPT",  "R_NOGPT", "R_NORPT"};
    return keys;
}

qint32 clamp32(qint64 v)
{
    return qint32(std::clamp<qint64>(v, kMin32, kMax32));
}

qint32 saturatingIncrement(qint32 v)
{
    return v == kMax32 ? v : v + 1;
}

qint64 floorDiv(qint64 a, qint64 b) // b > 0
{
    qint64 q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}

QByteArray cutAtNul(QByteArray text)
{
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// Lists are bytes on disk; Latin-1 maps each byte to one character and back,
// so whatever was in the file is written back unchanged.
QString listText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

void ensureItems(QStringList &list)
{
    while (list.size() < kStatItems)
        list.append(list.isEmpty() ? QString() : QStringLiteral("0"));
}

void increment(QStringList &list, int tkey)
{
    ensureItems(list);
    // Counted on from what coverage and the weak points saw.
    const qint32 count = qint32(std::min<double>(statCount(list, tkey), kMax32));
    list[tkey] = QString::number(saturatingIncrement(count));
}

int countAnswered(const LearnerRecord &record, Quiz quiz)
{
    const QStringList &graded = record.list(nogList(quiz));
    const QStringList &right = record.list(norList(quiz));
    int n = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        if (statCount(graded, t) != 0 && statCount(right, t) != 0)
            ++n;
    }
    return n;
}

} // namespace

StatList nogList(Quiz quiz)
{
    switch (quiz) {
    case Quiz::Pinyin:
        return P_NOGPT;
    case Quiz::Tone:
        return P2_NOGPT;
    case Quiz::Translation:
        return R_NOGPT;
    }
    return P_NOGPT;
}

StatList norList(Quiz quiz)
{
    switch (quiz) {
    case Quiz::Pinyin:
        return P_NORPT;
    case Quiz::Tone:
        return P2_NORPT;
    case Quiz::Translation:
        return R_NORPT;
    }
    return P_NORPT;
}

LearnerRecord::LearnerRecord()
{
    // Shared until first written to, so an empty record costs almost nothing.
    static const QStringList untouched = splitStatistics(QString());
    lists.fill(untouched);
}

double statCount(const QStringList &list, int index)
{
    if (index < 0 || index >= list.size())
        return 0;
    // A count edited by hand to "-1" must not make a term answered right,
    // nor "2.5" give a rate no grading can produce.
    const double count = leadingNumber(list[index]);
    return count >= 0 && count == std::floor(count) ? count : 0;
}

QStringList splitStatistics(const QString &text)
{
    QStringList items;
    if (!text.isEmpty())
        items = text.split(u',');
    items.resize(kStatItems);
    for (int i = 1; i < kStatItems; ++i) {
        if (items[i].isEmpty())
            items[i] = QStringLiteral("0");
    }
    return items;
}

QString joinStatistics(const QStringList &list)
{
    QString text;
    text.reserve(kStatItems * 2);
    for (int i = 0; i < kStatItems; ++i) {
        if (i > 0)
            text += u',';
        if (i < list.size())
            text += list[i];
        else if (i > 0)
            text += u'0';
    }
    return text;
}

QByteArray formatCounter(qint32 value)
{
    const QByteArray digits = QByteArray::number(value);
    return value >= 0 ? ' ' + digits : digits;
}

void readSettings(LearnerRecord &record, const QString &confPath)
{
    IniFile ini;
    ini.load(confPath); // unreadable reads as empty, like a missing file
    auto found = ini.find(kStatisticsSection, keyNames());

    LearnerRecord fresh;
    fresh.NAME = cutAtNul(IniFile::clip(std::move(found[0]), "", kValueBuffer));
    qint32 *counters[] = {&fresh.SCORE, &fresh.QUESTIONS, &fresh.RATE, &fresh.NOG};
    for (int i = 0; i < 4; ++i) {
        const QByteArray text = IniFile::clip(std::move(found[size_t(1 + i)]), "", kValueBuffer);
        *counters[i] = leadingInt(listText(cutAtNul(text)));
    }
    for (int i = 0; i < kStatListCount; ++i) {
        const QByteArray text = IniFile::clip(std::move(found[size_t(5 + i)]), "", kListBuffer);
        fresh.lists[size_t(i)] = splitStatistics(listText(cutAtNul(text)));
    }
    record = std::move(fresh);
}

bool writeSettings(const LearnerRecord &record, const QString &confPath, const std::function<bool()> &beforeCommit)
{
    IniFile ini;
    // A file we cannot read must not be replaced by one without its other
    // sections.
    if (!ini.load(confPath))
        return false;

    const QList<QByteArray> &keys = keyNames();
    QList<std::pair<QByteArray, QByteArray>> values;
    values.reserve(keys.size());
    values.append({keys[0], record.NAME});
    const qint32 counters[] = {record.SCORE, record.QUESTIONS, record.RATE, record.NOG};
    for (int i = 0; i < 4; ++i)
        values.append({keys[1 + i], formatCounter(counters[i])});
    for (int i = 0; i < kStatListCount; ++i)
        values.append({keys[5 + i], joinStatistics(record.lists[size_t(i)]).toLatin1()});

    ini.setValues(kStatisticsSection, values);
    return ini.save(confPath, beforeCommit);
}

void recordAnswer(LearnerRecord &record, Quiz quiz, int tkey, bool right)
{
    const bool termKnown = tkey >= 1 && tkey <= kTermCount;
    if (termKnown)
        increment(record.list(nogList(quiz)), tkey);
    record.QUESTIONS = saturatingIncrement(record.QUESTIONS);
    if (right) {
        record.SCORE = saturatingIncrement(record.SCORE);
        if (termKnown)
            increment(record.list(norList(quiz)), tkey);
    }
}

void recordGrading(LearnerRecord &record, Quiz quiz, int rightCount, int gradedCount)
{
    if (gradedCount < 1)
        return;
    const qint64 scale = quiz == Quiz::Translation ? 90 : 100;
    // floor((p + X) / N) == floor((floor(p) + X) / N) for whole X and N >= 1,
    // so the translation quiz's real p can be taken rounded down as well and
    // everything stays exact in 64-bit integers.
    const qint64 p = floorDiv(qint64(rightCount) * scale, gradedCount);
    const qint64 nog = std::max<qint32>(record.NOG, 0);
    record.RATE = clamp32(floorDiv(p + qint64(record.RATE) * nog, nog + 1));
    record.NOG = saturatingIncrement(qint32(nog));
}

Coverage computeCoverage(const LearnerRecord &record)
{
    const int cP = countAnswered(record, Quiz::Pinyin);
    const int cP2 = countAnswered(record, Quiz::Tone);
    const int cR = countAnswered(record, Quiz::Translation);
    Coverage c;
    c.pinyinTerms = cP;
    c.toneTerms = cP2;
    c.translationTerms = cR;
    c.pinyin = int(std::floor((cP * 100 / double(kTermCount) + cP2 * 100 / double(kTermCount)) / 2));
    c.translation = int(std::floor(cR * 100 / double(kTermCount)));
    c.tone = int(std::floor(cP2 * 100 / double(kTermCount)));
    return c;
}

std::optional<double> correctRate(const LearnerRecord &record, Quiz quiz, int tkey)
{
    if (tkey < 1 || tkey > kTermCount)
        return std::nullopt;
    const double graded = statCount(record.list(nogList(quiz)), tkey);
    if (graded == 0)
        return std::nullopt;
    return statCount(record.list(norList(quiz)), tkey) * 100 / graded;
}

QString userConfigDir()
{
    // Not AppConfigLocation: with both names "kivora" that is ~/.config/kivora/kivora.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kivora"));
}

bool folderIsWritable(const QString &dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".kivora-probe-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

QString chooseConfPath(const QString &programDir, const QString &userConfigDir,
                       const std::function<bool(const QString &)> &canWrite)
{
    QString beside = QDir(programDir).filePath(QStringLiteral("conf.ini"));
    QString own = QDir(userConfigDir).filePath(QStringLiteral("conf.ini"));
    const QFileInfo besideInfo(beside);
    const QFileInfo ownInfo(own);
    const bool besideExists = besideInfo.exists() || besideInfo.isSymLink();

    // A conf.ini we could not write (read-only, a FIFO, a device) would lose
    // every result as surely as a read-only folder.
    const bool besideWritable =
        !besideExists || (besideInfo.isFile() && besideInfo.isWritable() && besideInfo.size() <= IniFile::kMaxSize);
    if (canWrite(programDir) && besideWritable) {
        if (ownInfo.isFile() && (!besideExists || ownInfo.lastModified() > besideInfo.lastModified()))
            return own;
        return beside;
    }

    QDir().mkpath(userConfigDir);
    if (!ownInfo.exists() && !ownInfo.isSymLink()) {
        // Seeded once, through the codec: complete on disk before it appears.
        IniFile seed;
        if (besideInfo.isFile() && seed.load(beside) && !seed.bytes().isEmpty())
            seed.save(own);
    }
    return own;
}

} // namespace kivora
