// SPDX-License-Identifier: GPL-3.0-or-later
#include "content.h"

#include <QFile>
#include <QTextStream>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initContentResources()
{
    Q_INIT_RESOURCE(content_data);
}

namespace kivora {

namespace {

// Reads an embedded TAB-separated table, header line dropped.
QList<QStringList> readTable(const QString &path)
{
    // Registers the embedded data before the open below, so a table can be read whatever has run
    // before.
    initContentResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("built-in content missing: %s", qPrintable(path));
    const QString text = QString::fromUtf8(f.readAll());
    QList<QStringList> rows;
    // SkipEmptyParts drops blank lines and the empty piece after a final newline; the loop
    // starting at 1 drops the header.
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(lines[i].split(u'\t'));
    return rows;
}

// A number of the built-in tables; the scores carry a trailing space.
int number(const QString &text)
{
    bool ok = false;
    // Trimmed first so a score such as "708 " parses; anything that is not a whole number stops
    // the program instead of becoming 0.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        qFatal("built-in content: not a number: %s", qPrintable(text));
    return n;
}

std::vector<int> numbers(const QString &commaSeparated)
{
    std::vector<int> out;
    // An empty string splits into one empty piece, which number() rejects.
    for (const QString &piece : commaSeparated.split(u','))
        out.push_back(number(piece));
    return out;
}

const std::array<CharListKind, 4> &kinds()
{
    // Indexed by type - 1, so the entries must stay in type order 1..4.
    static const std::array<CharListKind, 4> k{{
        {1, QStringLiteral("総合"), QStringLiteral("総合出る順"), Section::Total},
        {2, QStringLiteral("ヒアリング"), QStringLiteral("ヒアリング出る順"), Section::Listen},
        {3, QStringLiteral("筆記単語"), QStringLiteral("筆記単語出る順"), Section::ReadWord},
        {4, QStringLiteral("筆記文"), QStringLiteral("筆記文出る順"), Section::ReadSentence},
    }};
    return k;
}

} // namespace

const CharListKind &charListKind(int type)
{
    Q_ASSERT(type >= 1 && type <= 4);
    // The assert only fires in debug builds; otherwise qBound clamps, e.g. type 0 gives list 1 and
    // type 9 gives list 4.
    return kinds()[size_t(qBound(1, type, 4) - 1)];
}

CharPictureRef charPictureRef(int ckey)
{
    // Pictures come in lists of 250: ckey 251 is list 2 index 1, ckey 582 is list 3 index 82.
    if (ckey <= 250)
        return {1, ckey};
    if (ckey <= 500)
        return {2, ckey - 250};
    return {3, ckey - 500};
}

QString charPicturePath(int ckey)
{
    const CharPictureRef r = charPictureRef(ckey);
    // E.g. ckey 300 gives ":/chars2/50.png".
    return QStringLiteral(":/chars%1/%2.png").arg(r.list).arg(r.index);
}

QString termPicturePath(int tkey)
{
    return QStringLiteral(":/terms/%1.png").arg(tkey);
}

const QStringList &genreNameList()
{
    static const QStringList names{QStringLiteral("ジャンル"),   QStringLiteral("社会生活"),
                                   QStringLiteral("学校・勉強"), QStringLiteral("ビジネス・仕事"),
                                   QStringLiteral("娯楽"),       QStringLiteral("家庭"),
                                   QStringLiteral("自然"),       QStringLiteral("時間")};
    return names;
}

void Content::buildGenreNames()
{
    genreNames = genreNameList();
}

void Content::buildPentaPoints()
{
    // x, y per level 0..10 for each axis; the uneven steps are intended.
    static constexpr int pts[5][11][2] = {
        {{532, 228},
         {532, 219},
         {532, 210},
         {532, 200},
         {532, 192},
         {532, 178},
         {532, 168},
         {532, 158},
         {532, 148},
         {532, 138},
         {532, 128}},
        {{532, 228},
         {523, 225},
         {514, 223},
         {504, 219},
         {495, 217},
         {485, 213},
         {476, 210},
         {467, 207},
         {457, 205},
         {447, 202},
         {437, 199}},
        {{532, 228},
         {526, 236},
         {521, 243},
         {513, 253},
         {508, 262},
         {503, 268},
         {497, 276},
         {492, 283},
         {486, 291},
         {480, 299},
         {474, 308}},
        {{532, 228},
         {538, 236},
         {544, 244},
         {550, 254},
         {556, 262},
         {561, 268},
         {566, 275},
         {573, 284},
         {579, 291},
         {585, 299},
         {591, 307}},
        {{532, 228},
         {542, 225},
         {550, 221},
         {558, 218},
         {568, 215},
         {578, 212},
         {587, 208},
         {597, 205},
         {607, 203},
         {617, 200},
         {627, 197}},
    };
    // Level 0 of every axis is the same centre point (532, 228), so an all-zero chart collapses to
    // it.
    for (int a = 0; a < 5; ++a)
        for (int l = 0; l <= 10; ++l)
            pentaPoints[size_t(a)][size_t(l)] = QPoint(pts[a][l][0], pts[a][l][1]);
}

QPoint Content::pentaPoint(int axis, int level) const
{
    // Only the level is clamped; at() throws std::out_of_range for an axis outside 0..4.
    return pentaPoints.at(size_t(axis)).at(size_t(qBound(0, level, 10)));
}

void Content::buildCharTable()
{
    kanjis.clear();
    // Columns: ckey char nListen nWord nSentence total listen readWord
    // readSentence tkeys totalClass listenClass readWordClass readSentenceClass
    for (const QStringList &c : readTable(QStringLiteral(":/content/kanji.tsv"))) {
        // Each row needs 14 columns and keys must run 1, 2, 3 ... without gaps, which is what
        // keeps kanjis[k - 1] holding key k.
        if (c.size() != 14 || number(c[0]) != int(kanjis.size()) + 1)
            qFatal("built-in kanji row malformed");
        Kanji k;
        k.key = number(c[0]);
        k.written = c[1];
        for (int s = 0; s < sectionCount; ++s) {
            // Columns 5..8 hold the scores and 10..13 the classes, both in Section order.
            k.scores[size_t(s)] = number(c[5 + s]);
            k.levels[size_t(s)] = number(c[10 + s]);
        }
        // Column 9 is a comma-separated list of term keys, each parsed by number().
        k.terms = numbers(c[9]);
        kanjis.push_back(std::move(k));
    }
    // Built here, after the kanji rows, as the header notes for this method.
    buildGenreNames();
    buildPentaPoints();
}

void Content::buildTermTable()
{
    terms.clear();
    // Columns: tkey written pinyin japanese point genre
    for (const QStringList &c : readTable(QStringLiteral(":/content/terms.tsv"))) {
        // The same gapless key rule as the kanji table, so terms[k - 1] holds key k.
        if (c.size() != 6 || number(c[0]) != int(terms.size()) + 1)
            qFatal("built-in term row malformed");
        terms.push_back(Term{.key = number(c[0]),
                             .written = c[1],
                             .pinyin = c[2],
                             .japanese = c[3],
                             .point = number(c[4]),
                             .charCount = int(c[1].toUcs4().size()),
                             .genre = number(c[5])});
    }
}

Content buildContent()
{
    Content c;
    c.buildCharTable();
    c.buildTermTable();
    return c;
}

} // namespace kivora
