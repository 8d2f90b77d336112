// SPDX-License-Identifier: GPL-3.0-or-later
#include "content.h"

#include <QFile>
#include <QTextStream>

static void initContentResources()
{
    Q_INIT_RESOURCE(content_data);
}

namespace kivora {

namespace {

// Reads an embedded TAB-separated table, header line dropped.
QList<QStringList> readTable(const QString &path)
{
    initContentResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("built-in content missing: %s", qPrintable(path));
    const QString text = QString::fromUtf8(f.readAll());
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(lines[i].split(u'\t'));
    return rows;
}

const std::array<CharListKind, 4> &kinds()
{
    static const std::array<CharListKind, 4> k{{
        {1, QStringLiteral("総合"), QStringLiteral("総合出る順"), Total, TotalClass},
        {2, QStringLiteral("ヒアリング"), QStringLiteral("ヒアリング出る順"), Listen, ListenClass},
        {3, QStringLiteral("筆記単語"), QStringLiteral("筆記単語出る順"), ReadWord, ReadWordClass},
        {4, QStringLiteral("筆記文"), QStringLiteral("筆記文出る順"), ReadSentence, ReadSentenceClass},
    }};
    return k;
}

} // namespace

const CharListKind &charListKind(int type)
{
    Q_ASSERT(type >= 1 && type <= 4);
    return kinds()[size_t(qBound(1, type, 4) - 1)];
}

CharPictureRef charPictureRef(int ckey)
{
    if (ckey <= 250)
        return {1, ckey};
    if (ckey <= 500)
        return {2, ckey - 250};
    return {3, ckey - 500};
}

QString charPicturePath(int ckey)
{
    const CharPictureRef r = charPictureRef(ckey);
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
    for (int a = 0; a < 5; ++a)
        for (int l = 0; l <= 10; ++l)
            pentaPoints[size_t(a)][size_t(l)] = {QString::number(l), QString::number(pts[a][l][0]),
                                                 QString::number(pts[a][l][1])};
}

QPoint Content::pentaPoint(int axis, int level) const
{
    const PentaEntry &e = pentaPoints.at(size_t(axis)).at(size_t(qBound(0, level, 10)));
    return {e.x.toInt(), e.y.toInt()};
}

void Content::buildCharTable()
{
    charTable.assign(1, CharRow{QStringLiteral("ckey"), QStringLiteral("全体"), QStringLiteral("Listen"),
                                QStringLiteral("Read単語"), QStringLiteral("Read文"), QStringLiteral("tkeys"),
                                QStringLiteral("全体クラス"), QStringLiteral("Listen"), QStringLiteral("Read1"),
                                QStringLiteral("Read2")});
    charWritten = {QString()};
    // Columns: ckey char nListen nWord nSentence total listen readWord
    // readSentence tkeys totalClass listenClass readWordClass readSentenceClass
    for (const QStringList &c : readTable(QStringLiteral(":/content/kanji.tsv"))) {
        if (c.size() != 14)
            qFatal("built-in kanji row malformed");
        charTable.push_back(CharRow{c[0], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13]});
        charWritten.append(c[1]);
    }
    buildGenreNames();
    buildPentaPoints();
}

void Content::buildTermTable()
{
    termTable.assign(1, TermRow{QStringLiteral("tkey"), QStringLiteral("ピンイン"), QStringLiteral("日本語訳"),
                                QStringLiteral("ポイント"), QStringLiteral("文字数"), QStringLiteral("ジャンル")});
    termWritten = {QString()};
    // Columns: tkey written pinyin japanese point genre
    for (const QStringList &c : readTable(QStringLiteral(":/content/terms.tsv"))) {
        if (c.size() != 6)
            qFatal("built-in term row malformed");
        const auto chars = c[1].toUcs4().size();
        termTable.push_back(TermRow{c[0], c[2], c[3], c[4], QString::number(chars), c[5]});
        termWritten.append(c[1]);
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
