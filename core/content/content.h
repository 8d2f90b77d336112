// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kivora {

// Term table: row 0 holds the field names, row n is the term with key n.
enum TermField { TKey = 0, Pinyin = 1, Japanese = 2, Point = 3, CharCount = 4, Genre = 5 };
using TermRow = std::array<QString, 6>;

// Kanji table: row 0 holds the field names, row n is the kanji with key n,
// numbered in descending order of total.
enum CharField {
    CKey = 0,
    Total = 1,
    Listen = 2,
    ReadWord = 3,
    ReadSentence = 4,
    TKeys = 5,
    TotalClass = 6,
    ListenClass = 7,
    ReadWordClass = 8,
    ReadSentenceClass = 9
};
using CharRow = std::array<QString, 10>;

constexpr int termCount = 517;
constexpr int charCount = 582;

// One of the four kanji list orders; `type` equals the position of the
// score field that orders it.
struct CharListKind {
    int type;
    QString name;
    QString caption;
    int field;
    int classField;
};
const CharListKind &charListKind(int type); // type 1..4

// The five axes of the kanji card's chart, in drawing order.
enum PentaAxis { AxisUp = 0, AxisUpperLeft, AxisLowerLeft, AxisLowerRight, AxisUpperRight };
struct PentaEntry {
    QString level, x, y;
};
using PentaPoints = std::array<std::array<PentaEntry, 11>, 5>;

// Where a kanji's picture lives: list 1..3 and its 1-based index there.
struct CharPictureRef {
    int list = 0;
    int index = 0;
};
CharPictureRef charPictureRef(int ckey);
QString charPicturePath(int ckey); // ":/chars1/250.png"
QString termPicturePath(int tkey); // ":/terms/517.png"

// The genre heading (0) and the seven genres (1..7), as the term table
// numbers them.
const QStringList &genreNameList();

// The built-in content. Filled once at start-up and read-only afterwards.
struct Content {
    std::vector<TermRow> termTable; // 0..517
    QStringList genreNames;         // 0..7
    std::vector<CharRow> charTable; // 0..582
    PentaPoints pentaPoints{};
    // Written forms: never drawn as text, but named to screen readers.
    QStringList termWritten; // index = tkey, [0] empty
    QStringList charWritten; // index = ckey, [0] empty

    void buildCharTable(); // also builds the genre names and the chart geometry
    void buildTermTable();
    void buildGenreNames();
    void buildPentaPoints();

    QPoint pentaPoint(int axis, int level) const;
    const QString &term(int tkey, int field) const { return termTable.at(size_t(tkey)).at(size_t(field)); }
    const QString &kanji(int ckey, int field) const { return charTable.at(size_t(ckey)).at(size_t(field)); }
};

// A fully built copy (kanji table first, as at start-up).
Content buildContent();

} // namespace kivora
