// SPDX-License-Identifier: GPL-3.0-or-later
#include "learnerrecord.h"

#include "inifile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace kivora {

namespace {

constexpr qint32 kMax32 = std::numeric_limits<qint32>::max();
constexpr qint32 kMin32 = std::numeric_limits<qint32>::min();

// The private-profile buffers the record is read through, NUL included.
constexpr qsizetype kValueBuffer = 255;
constexpr qsizetype kListBuffer = 3500;

// A quiz whose lists have a section of their own keeps them under these keys.
const QList<QByteArray> &ownSectionKeys()
{
    static const QList<QByteArray> keys{"NOGPT", "NORPT"};
    return keys;
}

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

// A number as the record has always read its texts: leading blanks, an
// optional sign, digits and an optional fraction, anything after ignored;
// no digits at all read as 0. "708 " is 708, "3x" is 3, "x" is 0.
double numberAtStart(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0;
    bool any = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        any = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0.0;
    if (!std::isfinite(value)) // an absurdly long run of digits
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

// A counter's text: its leading number, halves to the even neighbour,
// clamped to 32 bits.
qint32 counterValue(QStringView text)
{
    const double v = numberAtStart(text);
    if (v >= double(kMax32))
        return kMax32;
    if (v <= double(kMin32))
        return kMin32;
    return qint32(std::nearbyint(v)); // the default rounding mode: ties to even
}

// A list element's text as a count. A count edited by hand to "-1" must not
// make a term answered right, nor "2.5" give a rate no grading can produce.
// Beyond 2147483647 it reads as that, as a grading would stop there.
qint32 elementCount(QStringView text)
{
    const double count = numberAtStart(text);
    return count >= 0 && count == std::floor(count) ? qint32(std::min<double>(count, kMax32)) : 0;
}

// ---- the schedule, the day lines and the exam date

// Calls piece(view) for each part of text between separators, without
// copying: thousands of lines are read at every start.
template <class Piece> void eachPiece(QByteArrayView text, char separator, Piece &&piece)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0) {
            piece(text.sliced(from));
            return;
        }
        piece(text.sliced(from, at - from));
        from = at + 1;
    }
}

// "2026-01-05"; written by hand, as thousands are written at every grading.
void appendDay(QByteArray &out, Day day)
{
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(day).getDate(&y, &m, &d);
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    out.append(text, n);
}

QByteArray dayText(Day day)
{
    QByteArray out;
    appendDay(out, day);
    return out;
}

// "2026-01-05" only; anything else is no day.
Day parseDay(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return 0;
    int parts[3] = {};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < lengths[i]; ++k) {
            const char c = text[starts[i] + k];
            if (c < '0' || c > '9')
                return 0;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() ? date.toJulianDay() : 0;
}

QByteArray numberText(double x)
{
    // The model rounds to 8 decimals, so 15 digits give back the same double.
    return QByteArray::number(x, 'g', 15);
}

// One term's card: "stability difficulty last-day due-day", or empty when
// never reviewed.
void appendCard(QByteArray &out, const ReviewCard &card)
{
    if (!card.reviewed())
        return;
    out += numberText(card.stability);
    out += ' ';
    out += numberText(card.difficulty);
    out += ' ';
    appendDay(out, card.lastDay);
    out += ' ';
    appendDay(out, card.dueDay);
}

// Anything the model could not have written reads as never reviewed.
ReviewCard parseCard(QByteArrayView text)
{
    QByteArrayView fields[4];
    int n = 0;
    eachPiece(text.trimmed(), ' ', [&](QByteArrayView f) {
        if (n < 4)
            fields[n] = f;
        ++n;
    });
    if (n != 4)
        return {};
    bool okS = false;
    bool okD = false;
    ReviewCard card;
    card.stability = fields[0].toDouble(&okS);
    card.difficulty = fields[1].toDouble(&okD);
    card.lastDay = parseDay(fields[2]);
    card.dueDay = parseDay(fields[3]);
    const bool sound = okS && okD && card.stability >= 0.001 && card.stability <= 36500 && card.difficulty >= 1 &&
                       card.difficulty <= 10 && card.lastDay != 0 && card.dueDay > card.lastDay;
    return sound ? card : ReviewCard{};
}

std::vector<ReviewCard> parseCards(QByteArrayView text)
{
    std::vector<ReviewCard> cards(kStatItems);
    qsizetype tkey = 0;
    eachPiece(text, ',', [&](QByteArrayView item) {
        if (tkey > 0 && tkey < kStatItems && !item.isEmpty())
            cards[size_t(tkey)] = parseCard(item);
        ++tkey;
    });
    return cards;
}

QByteArray joinCards(const std::vector<ReviewCard> &cards)
{
    QByteArray text;
    text.reserve(kStatItems * 2);
    for (int t = 0; t < kStatItems; ++t) {
        if (t > 0)
            text += ',';
        if (t > 0 && size_t(t) < cards.size())
            appendCard(text, cards[size_t(t)]);
    }
    return text;
}

// "P2:1 10 7 3,R:2 20 15 5": per quiz that was used that day, gradings,
// answers, right answers, terms right for the first time.
QByteArray dayLineText(const StudyDay &day)
{
    QByteArray text;
    text.reserve(64);
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const QuizDay &d = day[size_t(q)];
        if (d == QuizDay{})
            continue;
        char part[64];
        const int n = std::snprintf(part, sizeof part, "%s%s:%d %d %d %d", text.isEmpty() ? "" : ",",
                                    studyMode(kQuizzes[size_t(q)]).code, d.gradings, d.answers, d.right, d.firstRight);
        text.append(part, n);
    }
    return text;
}

// Position of the quiz a day line's part names, or kScheduledQuizCount.
int quizOfCode(QByteArrayView code)
{
    return int(std::find_if(kQuizzes.begin(), kQuizzes.end(),
                            [&](Quiz quiz) { return code == QByteArrayView(studyMode(quiz).code); }) -
               kQuizzes.begin());
}

// A part that does not read whole is left out; the rest of the line counts.
StudyDay parseDayLine(QByteArrayView text)
{
    StudyDay day{};
    eachPiece(text, ',', [&](QByteArrayView part) {
        const qsizetype colon = part.indexOf(':');
        if (colon < 0)
            return;
        const int q = quizOfCode(part.first(colon).trimmed());
        qint32 values[4] = {};
        int n = 0;
        bool whole = true;
        eachPiece(part.sliced(colon + 1).trimmed(), ' ', [&](QByteArrayView field) {
            bool ok = false;
            const qint64 v = field.toLongLong(&ok);
            whole = whole && ok && v >= 0 && n < 4;
            if (n < 4)
                values[n] = clamp32(v);
            ++n;
        });
        // Each count is held in 32 bits (a larger one as 2147483647); no day
        // holds more right answers than answers, nor more first right
        // answers than right ones or terms.
        if (q < kScheduledQuizCount && n == 4 && whole) {
            const qint32 right = std::min(values[2], values[1]);
            day[size_t(q)] = {values[0], values[1], right, std::min({values[3], right, qint32(kTermCount)})};
        }
    });
    return day;
}

// The parts of the day lines in the file that name no quiz of ours
// ("X:1 2 3 4"), joined as they stand, for the days of the record; the first
// line of a day, as it was read.
std::map<Day, QByteArray> foreignDayParts(const LearnerRecord &record, const IniFile &ini)
{
    std::map<Day, QByteArray> foreign;
    std::set<Day> seen;
    ini.forEachKey(kDaysSection, [&](QByteArrayView key, QByteArrayView value) {
        const Day day = parseDay(key);
        if (day == 0 || record.days.count(day) == 0 || !seen.insert(day).second)
            return;
        QByteArray parts;
        eachPiece(value, ',', [&](QByteArrayView part) {
            const qsizetype colon = part.indexOf(':');
            if (colon <= 0 || quizOfCode(part.first(colon).trimmed()) < kScheduledQuizCount)
                return; // ours, or no part at all
            if (!parts.isEmpty())
                parts += ',';
            parts += part;
        });
        if (!parts.isEmpty())
            foreign.emplace(day, std::move(parts));
    });
    return foreign;
}

// Whole numbers from 0 up, as many as values has room for; false otherwise.
template <size_t N> bool parseCounts(QByteArrayView text, std::array<qint32, N> &values)
{
    size_t n = 0;
    bool whole = true;
    eachPiece(text.trimmed(), ' ', [&](QByteArrayView field) {
        if (field.isEmpty())
            return;
        bool ok = false;
        const qlonglong v = field.toLongLong(&ok);
        whole = whole && ok && v >= 0 && n < N;
        if (whole)
            values[n] = qint32(std::min<qlonglong>(v, std::numeric_limits<qint32>::max()));
        ++n;
    });
    return whole && n == N;
}

// The schedule's first four quizzes always had their lines in [REVIEW] and
// [PACE]; a quiz added since writes its line once it holds something or the
// file has it, so the file of a learner who never used it stays as it was.
constexpr int kLinesAlwaysWritten = 4;

bool writesLine(const IniFile &ini, QByteArrayView section, int quizIndex, bool used)
{
    return quizIndex < kLinesAlwaysWritten || used || ini.find(section, studyMode(kQuizzes[size_t(quizIndex)]).code);
}

void readPace(LearnerRecord &record, const IniFile &ini)
{
    QList<QByteArray> keys;
    for (const Quiz quiz : kQuizzes)
        keys.append(studyMode(quiz).code);
    keys.append("DAY");
    const auto found = ini.find(kPaceSection, keys);
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        std::array<qint32, 3> v{};
        if (found[size_t(q)] && parseCounts(*found[size_t(q)], v))
            record.pace[size_t(q)] = {v[0], v[1], v[2]};
    }
    if (const auto &day = found.back()) {
        const QByteArrayView text = QByteArrayView(*day).trimmed();
        const qsizetype space = text.indexOf(' ');
        std::array<qint32, 1> seconds{};
        if (space > 0 && parseCounts(text.sliced(space + 1), seconds)) {
            record.paceDay = parseDay(text.first(space));
            record.paceDaySeconds = record.paceDay != 0 ? seconds[0] : 0;
        }
    }
}

void writePace(const LearnerRecord &record, IniFile &ini)
{
    const bool timed =
        std::any_of(record.pace.begin(), record.pace.end(), [](const QuizPace &p) { return p != QuizPace{}; });
    if (!timed && !ini.hasKeys(kPaceSection))
        return;
    QList<std::pair<QByteArray, QByteArray>> values;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const QuizPace &p = record.pace[size_t(q)];
        if (!writesLine(ini, kPaceSection, q, p != QuizPace{}))
            continue;
        values.append({studyMode(kQuizzes[size_t(q)]).code, QByteArray::number(p.gradings) + ' ' +
                                                                QByteArray::number(p.answers) + ' ' +
                                                                QByteArray::number(p.seconds)});
    }
    values.append({"DAY", record.paceDay != 0
                              ? dayText(record.paceDay) + ' ' + QByteArray::number(record.paceDaySeconds)
                              : QByteArray()});
    ini.setValues(kPaceSection, values);
}

void readSchedule(LearnerRecord &record, const IniFile &ini)
{
    QList<QByteArray> codes;
    for (const Quiz quiz : kQuizzes)
        codes.append(studyMode(quiz).code);
    auto found = ini.find(kReviewSection, codes);
    for (int q = 0; q < kScheduledQuizCount; ++q)
        record.cards[size_t(q)] = parseCards(found[size_t(q)] ? QByteArrayView(*found[size_t(q)]) : QByteArrayView());

    // The first line of a day wins, as for any key.
    ini.forEachKey(kDaysSection, [&](QByteArrayView key, QByteArrayView value) {
        const Day day = parseDay(key);
        if (day != 0)
            record.days.try_emplace(day, parseDayLine(value));
    });
    record.examDay = parseDay(ini.find(kExamSection, "DATE").value_or(QByteArray()).trimmed());
    readPace(record, ini);
}

// A learner who never used such a quiz keeps the file as it was.
void writeOwnSection(const LearnerRecord &record, const StudyModeInfo &m, IniFile &ini)
{
    if (!m.ownSection)
        return;
    const QList<QByteArray> &keys = ownSectionKeys();
    const bool used = record.lists[m.graded].anyCount() || record.lists[m.right].anyCount();
    if (used || ini.find(m.ownSection, keys[0]) || ini.find(m.ownSection, keys[1]))
        ini.setValues(m.ownSection, {{keys[0], record.lists[m.graded].stored().toLatin1()},
                                     {keys[1], record.lists[m.right].stored().toLatin1()}});
}

void writeSchedule(const LearnerRecord &record, IniFile &ini)
{
    QList<std::pair<QByteArray, QByteArray>> cards;
    bool anyReviewed = false;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const std::vector<ReviewCard> &list = record.cards[size_t(q)];
        const bool reviewed = std::any_of(list.begin(), list.end(), [](const ReviewCard &c) { return c.reviewed(); });
        anyReviewed = anyReviewed || reviewed;
        if (writesLine(ini, kReviewSection, q, reviewed))
            cards.append({studyMode(kQuizzes[size_t(q)]).code, joinCards(list)});
    }
    // A file that never saw a review keeps its old shape.
    if (anyReviewed || ini.hasKeys(kReviewSection))
        ini.setValues(kReviewSection, cards);

    // Thousands of lines after years of study: the section is rewritten in
    // one pass, each day's line dropped and written again in date order; a
    // key that is no day of the record stays as it is, and so do the parts
    // of a line that name a quiz of a newer version.
    if (!record.days.empty()) {
        const std::map<Day, QByteArray> foreign = foreignDayParts(record, ini);
        ini.rewriteSection(
            kDaysSection, [&](QByteArrayView key) { return record.days.count(parseDay(key)) != 0; },
            [&](QByteArray &out, QByteArrayView eol) {
                out.reserve(qsizetype(record.days.size()) * 64);
                for (const auto &[day, line] : record.days) {
                    appendDay(out, day);
                    out += '=';
                    const qsizetype start = out.size();
                    out += dayLineText(line);
                    if (const auto it = foreign.find(day); it != foreign.end()) {
                        if (out.size() > start)
                            out += ',';
                        out += it->second;
                    }
                    out += eol;
                }
            });
    }

    // No date and none in the file: no section for it either.
    if (record.examDay != 0 || ini.find(kExamSection, "DATE"))
        ini.setValue(kExamSection, "DATE", record.examDay != 0 ? dayText(record.examDay) : QByteArray());
    writePace(record, ini);
}

} // namespace

ReviewCard &LearnerRecord::card(int quizIndex, int tkey)
{
    std::vector<ReviewCard> &list = cards.at(size_t(quizIndex));
    if (list.size() < size_t(kStatItems))
        list.resize(kStatItems);
    return list.at(size_t(tkey));
}

const ReviewCard &LearnerRecord::card(int quizIndex, int tkey) const
{
    static const ReviewCard never;
    const std::vector<ReviewCard> &list = cards.at(size_t(quizIndex));
    return tkey >= 0 && size_t(tkey) < list.size() ? list[size_t(tkey)] : never;
}

LearnerRecord::LearnerRecord()
{
    cards.fill(std::vector<ReviewCard>(kStatItems));
}

TermCounts::TermCounts()
{
    // Shared until first written to, so an empty record costs almost nothing.
    static const QStringList untouched = [] {
        QStringList texts(kStatItems, QStringLiteral("0"));
        texts[0] = QString();
        return texts;
    }();
    texts_ = untouched;
    counts_.assign(kStatItems, 0);
}

TermCounts TermCounts::fromStored(const QString &text)
{
    TermCounts list;
    if (text.isEmpty())
        return list;
    QStringList items = text.split(u',');
    items.resize(kStatItems);
    for (int i = 0; i < kStatItems; ++i) {
        if (i > 0 && items[i].isEmpty())
            items[i] = QStringLiteral("0");
        list.counts_[size_t(i)] = elementCount(items[i]);
    }
    list.texts_ = std::move(items);
    return list;
}

QString TermCounts::stored() const
{
    return texts_.join(u',');
}

qint32 TermCounts::count(int index) const
{
    return index >= 0 && index < kStatItems ? counts_[size_t(index)] : 0;
}

bool TermCounts::anyCount() const
{
    return std::any_of(counts_.begin() + 1, counts_.end(), [](qint32 c) { return c != 0; });
}

void TermCounts::set(int index, const QString &text)
{
    counts_.at(size_t(index)) = elementCount(text);
    texts_[index] = text;
}

void TermCounts::countUp(int index)
{
    // Counted on from what coverage and the weak points saw.
    const qint32 next = saturatingIncrement(count(index));
    counts_.at(size_t(index)) = next;
    texts_[index] = QString::number(next);
}

QByteArray formatCounter(qint32 value)
{
    const QByteArray digits = QByteArray::number(value);
    return value >= 0 ? ' ' + digits : digits;
}

ReadResult readSettings(LearnerRecord &record, const QString &confPath)
{
    IniFile ini;
    if (!ini.load(confPath))
        return ReadResult::Failed;
    const bool missing = !QFileInfo::exists(confPath);
    auto found = ini.find(kStatisticsSection, keyNames());

    LearnerRecord fresh;
    fresh.NAME = cutAtNul(IniFile::clip(std::move(found[0]), "", kValueBuffer));
    qint32 *counters[] = {&fresh.SCORE, &fresh.QUESTIONS, &fresh.RATE, &fresh.NOG};
    for (int i = 0; i < 4; ++i) {
        const QByteArray text = IniFile::clip(std::move(found[size_t(1 + i)]), "", kValueBuffer);
        *counters[i] = counterValue(listText(cutAtNul(text)));
    }
    for (int i = 0; i < kStatListCount; ++i) {
        const QByteArray text = IniFile::clip(std::move(found[size_t(5 + i)]), "", kListBuffer);
        fresh.lists[size_t(i)] = TermCounts::fromStored(listText(cutAtNul(text)));
    }
    // A section of our own: no buffer of the old reader to cut it.
    for (const StudyModeInfo &m : kStudyModes) {
        if (!m.ownSection)
            continue;
        auto own = ini.find(m.ownSection, ownSectionKeys());
        fresh.lists[m.graded] = TermCounts::fromStored(listText(cutAtNul(own[0].value_or(""))));
        fresh.lists[m.right] = TermCounts::fromStored(listText(cutAtNul(own[1].value_or(""))));
    }
    readSchedule(fresh, ini);
    record = std::move(fresh);
    return missing ? ReadResult::Missing : ReadResult::Read;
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
        values.append({keys[5 + i], record.lists[size_t(i)].stored().toLatin1()});

    ini.setValues(kStatisticsSection, values);
    for (const StudyModeInfo &m : kStudyModes)
        writeOwnSection(record, m, ini);
    writeSchedule(record, ini);
    return ini.save(confPath, beforeCommit);
}

void recordAnswer(LearnerRecord &record, Quiz quiz, int tkey, bool right)
{
    const bool termKnown = tkey >= 1 && tkey <= kTermCount;
    if (termKnown)
        record.list(nogList(quiz)).countUp(tkey);
    record.QUESTIONS = saturatingIncrement(record.QUESTIONS);
    if (right) {
        record.SCORE = saturatingIncrement(record.SCORE);
        if (termKnown)
            record.list(norList(quiz)).countUp(tkey);
    }
}

void recordGrading(LearnerRecord &record, Quiz quiz, int rightCount, int gradedCount)
{
    if (gradedCount < 1)
        return;
    // The four-choice quizzes count less, as a guess can be right.
    const qint64 scale = studyMode(quiz).rateScale;
    // floor((p + X) / N) == floor((floor(p) + X) / N) for whole X and N >= 1,
    // so the translation quiz's real p can be taken rounded down as well and
    // everything stays exact in 64-bit integers.
    const qint64 p = floorDiv(qint64(rightCount) * scale, gradedCount);
    const qint64 nog = std::max<qint32>(record.NOG, 0);
    record.RATE = clamp32(floorDiv(p + qint64(record.RATE) * nog, nog + 1));
    record.NOG = saturatingIncrement(qint32(nog));
}

int termsAnsweredRight(const LearnerRecord &record, Quiz quiz)
{
    const TermCounts &graded = record.list(nogList(quiz));
    const TermCounts &right = record.list(norList(quiz));
    int n = 0;
    for (int t = 1; t <= kTermCount; ++t) {
        if (graded.count(t) != 0 && right.count(t) != 0)
            ++n;
    }
    return n;
}

Coverage computeCoverage(const LearnerRecord &record)
{
    const int cP = termsAnsweredRight(record, Quiz::Pinyin);
    const int cP2 = termsAnsweredRight(record, Quiz::Tone);
    const int cR = termsAnsweredRight(record, Quiz::Translation);
    const int cL = termsAnsweredRight(record, Quiz::Listening);
    Coverage c;
    c.pinyinTerms = cP;
    c.toneTerms = cP2;
    c.translationTerms = cR;
    c.listeningTerms = cL;
    c.pinyin = int(std::floor((cP * 100 / double(kTermCount) + cP2 * 100 / double(kTermCount)) / 2));
    c.translation = int(std::floor(cR * 100 / double(kTermCount)));
    c.tone = int(std::floor(cP2 * 100 / double(kTermCount)));
    c.listening = int(std::floor(cL * 100 / double(kTermCount)));
    c.listened = record.list(nogList(Quiz::Listening)).anyCount();
    return c;
}

bool pinyinQuizUnlocked(const Coverage &coverage)
{
    return coverage.pinyin >= pinyinQuizOpensAt || coverage.tone >= pinyinQuizOpensAt;
}

bool pinyinQuizUnlocked(const LearnerRecord &record)
{
    return pinyinQuizUnlocked(computeCoverage(record));
}

QString pinyinQuizProgress(const LearnerRecord &record)
{
    const Coverage c = computeCoverage(record);
    if (pinyinQuizUnlocked(c))
        return {};
    return QStringLiteral("声調 %1 %／%2 % で解放").arg(c.tone).arg(pinyinQuizOpensAt);
}

int pandaPicture(const Coverage &coverage)
{
    const int sum = coverage.pinyin + coverage.translation;
    if (sum <= 49)
        return 1;
    if (sum <= 139)
        return 2;
    if (sum <= 199)
        return 3;
    return 4;
}

std::optional<double> correctRate(const LearnerRecord &record, Quiz quiz, int tkey)
{
    if (tkey < 1 || tkey > kTermCount)
        return std::nullopt;
    const double graded = record.list(nogList(quiz)).count(tkey);
    if (graded == 0)
        return std::nullopt;
    return double(record.list(norList(quiz)).count(tkey)) * 100 / graded;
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
