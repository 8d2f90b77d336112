// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kivora {

constexpr int termCount = 517;
constexpr int charCount = 582;

// One term of the vocabulary, keyed 1..517.
struct Term {
    int key = 0;
    QString written;   // the Chinese form: drawn as a picture, named to screen readers
    QString pinyin;    // tone digits after toned syllables: "an1jing4", "yi4si"
    QString japanese;  // the translation
    int point = 0;     // importance points
    int charCount = 0; // Chinese characters, 1..4
    int genre = 0;     // 0 none, 1..7 in genreNameList()
};

// The four sections a kanji is counted in: the whole exam, then listening,
// written word questions and written sentence questions.
enum class Section { Total, Listen, ReadWord, ReadSentence };
inline constexpr int sectionCount = 4;

// One kanji of the past exams, keyed 1..582 in descending order of its
// total score.
struct Kanji {
    int key = 0;
    QString written;                        // drawn as a picture, named to screen readers
    std::array<int, sectionCount> scores{}; // frequency score, by Section
    std::array<int, sectionCount> levels{}; // importance class 0..10, by Section
    std::vector<int> terms;                 // keys of the related terms, ascending

    int score(Section s) const { return scores[size_t(s)]; }
    int level(Section s) const { return levels[size_t(s)]; }
};

// One of the four kanji list orders (type 1..4), by the score of a section.
struct CharListKind {
    int type;
    QString name;
    QString caption;
    Section section;
};
const CharListKind &charListKind(int type); // type 1..4

// The five axes of the kanji card's chart, in drawing order.
enum PentaAxis { AxisUp = 0, AxisUpperLeft, AxisLowerLeft, AxisLowerRight, AxisUpperRight };
// Per axis, the point of each level 0..10.
using PentaPoints = std::array<std::array<QPoint, 11>, 5>;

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
    std::vector<Term> terms;   // terms[k - 1] has key k
    QStringList genreNames;    // 0..7
    std::vector<Kanji> kanjis; // kanjis[k - 1] has key k
    PentaPoints pentaPoints{};

    void buildCharTable(); // also builds the genre names and the chart geometry
    void buildTermTable();
    void buildGenreNames();
    void buildPentaPoints();

    QPoint pentaPoint(int axis, int level) const;
    const Term &term(int tkey) const { return terms.at(size_t(tkey - 1)); }
    const Kanji &kanji(int ckey) const { return kanjis.at(size_t(ckey - 1)); }
    // The written form of a term, empty for a key that names none.
    QString termWritten(int tkey) const
    {
        return tkey >= 1 && size_t(tkey) <= terms.size() ? terms[size_t(tkey - 1)].written : QString();
    }
};

// A fully built copy (kanji table first, as at start-up).
Content buildContent();

} // namespace kivora
