// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in tables and the ordering helpers, without a display.
#include "core/content/content.h"
#include "core/content/random.h"
#include "core/content/selections.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <map>

using namespace kivora;

// Every slot reads the one Content built when the test object is made. No slot writes to it:
// quicksortTieOrder sorts rows of its own, and the category lists are built into fresh Selections.
class TstContent : public QObject {
    Q_OBJECT

private:
    Content c = buildContent();

    // Builds into a new Selections on each call, so no list carries state from an earlier call.
    // categoryOrders calls it twice for the same type to show that the order repeats.
    std::vector<int> categoryList(int type)
    {
        Selections sel;
        sel.charListType = type;
        buildCategoryCharList(sel, c.kanjis);
        return sel.charList;
    }

private slots:

    // The term table: its size and keys, sample rows, counts over the whole table, and the pinyin
    // and Japanese texts.
    void termTableShape();
    void termTellingRows();
    void termDistributions();
    void pinyinFormat();
    void termFacts();
    void japaneseTexts();

    // The kanji table: its keys, scores, classes and related terms, the category orders, the chart
    // grid and the picture paths.
    void charTableShape();
    void charTellingRows();
    void tkeysMatchWrittenForms();
    void scoresAndClasses();
    void categoryOrders();
    void pentaPoints();
    void charPictureLookup_data();
    void charPictureLookup();

    // The random and sorting helpers, checked with seeded sources so that each run draws the same
    // numbers.
    void randomSampleEdges();
    void randomIntUniform();
    void shuffleUniform();
    void quicksortTieOrder();
};

void TstContent::termTableShape()
{
    // Together with the loop below, this pins the keys to exactly 1..termCount. There are
    // termCount rows, and each n finds a row whose key is n, so no key is missing or doubled.
    QCOMPARE(int(c.terms.size()), termCount);
    for (int n = 1; n <= termCount; ++n)
        QCOMPARE(c.term(n).key, n);
    // Eight names, one for each genre number 0..7 that termDistributions counts.
    QCOMPARE(c.genreNames,
             (QStringList{"ジャンル", "社会生活", "学校・勉強", "ビジネス・仕事", "娯楽", "家庭", "自然", "時間"}));
}

// Spot checks at both ends of the key range. 517 is the last key: the character counts in
// termDistributions add up to 55 + 383 + 64 + 15 = 517 rows.
void TstContent::termTellingRows()
{
    // Key, pinyin, translation, points (stored "7 ": read as 7), characters, genre.
    const struct {
        int key;
        const char *pinyin, *japanese;
        int point, chars, genre;
    } rows[] = {
        {1, "an1jing4", "静か", 7, 2, 0},
        {2, "yi3hou4", "～のあと(以後)", 84, 2, 7},
        {3, "yi4si", "意味・考え・気持ち", 109, 2, 0},
        {517, "mai4", "売る(sell)", 7, 1, 3},
    };
    for (const auto &r : rows) {
        const Term &t = c.term(r.key);
        // The literals are UTF-8 byte arrays, so they are decoded before they are compared with
        // the stored QStrings.
        QCOMPARE(t.pinyin, QString::fromUtf8(r.pinyin));
        QCOMPARE(t.japanese, QString::fromUtf8(r.japanese));
        QCOMPARE(t.point, r.point);
        QCOMPARE(t.charCount, r.chars);
        QCOMPARE(t.genre, r.genre);
    }
    // Each main sense an exam asks for, the others kept beside it.
    QCOMPARE(c.term(56).japanese, QStringLiteral("(習得して)～できる・～するだろう"));
    QCOMPARE(c.term(458).japanese, QStringLiteral("きれいだ・(本・映画が)面白い"));
}

void TstContent::termDistributions()
{
    // std::map keeps its keys sorted, and the comparisons below are exact. A row with an
    // unexpected character count or genre adds a key, and the comparison fails.
    std::map<int, int> chars, genres;
    // The seeds lie outside the expected range, so the first row replaces both of them. An empty
    // table would leave 100000 and 0, and both comparisons would fail.
    int minPoint = 100000, maxPoint = 0;
    for (const Term &t : c.terms) {
        ++chars[t.charCount];
        ++genres[t.genre];
        minPoint = qMin(minPoint, t.point);
        maxPoint = qMax(maxPoint, t.point);
    }
    QCOMPARE(chars, (std::map<int, int>{{1, 55}, {2, 383}, {3, 64}, {4, 15}}));
    // The genre counts also add up to the whole table: 233 + 54 + 56 + 30 + 38 + 35 + 10 + 61 =
    // 517.
    QCOMPARE(genres, (std::map<int, int>{{0, 233}, {1, 54}, {2, 56}, {3, 30}, {4, 38}, {5, 35}, {6, 10}, {7, 61}}));
    QCOMPARE(minPoint, 7);
    QCOMPARE(maxPoint, 1000);
}

void TstContent::pinyinFormat()
{
    // Syllables of letters, each with an optional tone digit; erhua r last;
    // a capital only at the start of a proper noun.
    const QRegularExpression shape("^[A-Za-z][a-z]*[1-4]?([a-z]+[1-4]?)*$");
    // erhua counts the terms that end in a tone digit followed by r. digitsDiffer counts the terms
    // whose tone digits fall short of their characters.
    int erhua = 0, digitsDiffer = 0;
    for (int n = 1; n <= termCount; ++n) {
        const QString p = c.term(n).pinyin;
        QVERIFY2(shape.match(p).hasMatch(), qPrintable(p));
        // A term may spell the vowel as plain u or as ü, but not both ways within one pinyin
        // string.
        QVERIFY2(!p.contains(u'u') || !p.contains(QStringLiteral("ü")), qPrintable(p));
        // Matches "wan2r" and "yi4dian3r": a tone digit directly before a final r.
        if (QRegularExpression("[1-4]r$").match(p).hasMatch())
            ++erhua;
        // Neutral syllables carry no digit. "yi4si" therefore has one digit for its two characters
        // and counts toward digitsDiffer.
        const int digits = int(p.count(QRegularExpression("[1-4]")));
        if (digits != c.term(n).charCount)
            ++digitsDiffer;
        QVERIFY2(digits <= c.term(n).charCount, qPrintable(p));
    }
    QCOMPARE(erhua, 14);
    // A window rather than an exact figure, so the test does not rest on a single count.
    QVERIFY2(digitsDiffer >= 75 && digitsDiffer <= 85, qPrintable(QString::number(digitsDiffer)));
}

void TstContent::termFacts()
{
    // A multimap keeps every key under a shared pinyin, so the count for "zuo4" can reach 2.
    QMultiMap<QString, int> byPinyin;
    QSet<QString> capitalised;
    for (int n = 1; n <= termCount; ++n) {
        byPinyin.insert(c.term(n).pinyin, n);
        if (c.term(n).pinyin.at(0).isUpper())
            capitalised.insert(c.term(n).pinyin);
    }
    for (const char *p : {"Bei3jing1", "Shang4hai3", "Mei3guo2", "Chang2cheng2"})
        QVERIFY2(capitalised.contains(QString::fromLatin1(p)), p);
    QCOMPARE(byPinyin.count("zuo4"), 2);
    // "li" and "ma" have no digit at all. "lv3xing2" and "kao3lv4" are spelled with v.
    for (const char *p : {"li", "ma", "xue2xiao4", "lv3xing2", "kao3lv4", "wan2r", "yi4dian3r"})
        QVERIFY2(byPinyin.contains(QString::fromLatin1(p)), p);
}

void TstContent::japaneseTexts()
{
    QMap<QString, int> uses;
    int glossed = 0;
    for (int n = 1; n <= termCount; ++n) {
        const QString j = c.term(n).japanese;
        // QString::size counts UTF-16 units; for these texts that is the number of characters
        // shown.
        QVERIFY2(j.size() >= 1 && j.size() <= 28, qPrintable(j));
        // Counts each text, so that any translation shared by several terms can be checked below.
        ++uses[j];
        // Only the ASCII parenthesis counts as a gloss here.
        if (j.contains(u'('))
            ++glossed;
    }
    for (const char *j : {"すぐに", "起きる", "故障する", "美しい"})
        QCOMPARE(uses.value(QString::fromUtf8(j)), 2);
    QVERIFY2(glossed >= 70 && glossed <= 80, qPrintable(QString::number(glossed)));
}

void TstContent::charTableShape()
{
    // The same key check as for terms: the kanjis keys run 1..charCount with none missing or
    // doubled.
    QCOMPARE(int(c.kanjis.size()), charCount);
    for (int n = 1; n <= charCount; ++n)
        QCOMPARE(c.kanji(n).key, n);
    // The related terms are stored in ascending order; tkeysMatchWrittenForms checks this for
    // every kanji.
    QCOMPARE(c.kanji(1).terms, (std::vector<int>{30, 31, 432}));
    const QStringList captions = {"総合出る順", "ヒアリング出る順", "筆記単語出る順", "筆記文出る順"};
    for (int type = 1; type <= 4; ++type) {
        QCOMPARE(charListKind(type).caption, captions[type - 1]);
        // categoryOrders relies on this when it reads scores[type - 1] for a list of category
        // type.
        QCOMPARE(int(charListKind(type).section), type - 1); // the type follows the order of the sections
    }
}

// Kanji 1, 2, 3 and the last one, 582. A zero score comes with a zero class, as the readWord field
// of kanji 1 and kanji 2 shows.
void TstContent::charTellingRows()
{
    // Scores (stored with a trailing space), related terms, classes.
    const struct {
        int key;
        // Ordered total, listening, reading words, reading sentences. This is the order that
        // scoresAndClasses assumes.
        std::array<int, 4> scores;
        std::vector<int> terms;
        std::array<int, 4> levels;
    } rows[] = {
        {1, {1000, 708, 0, 292}, {30, 31, 432}, {10, 10, 0, 10}},
        {2, {557, 374, 0, 183}, {230, 319}, {9, 10, 0, 10}},
        {3, {447, 205, 14, 228}, {66, 298, 400, 503}, {9, 10, 6, 10}},
        {582, {5, 5, 0, 0}, {373}, {1, 1, 0, 0}},
    };
    for (const auto &r : rows) {
        const Kanji &k = c.kanji(r.key);
        QCOMPARE(k.scores, r.scores);
        QCOMPARE(k.terms, r.terms);
        QCOMPARE(k.levels, r.levels);
    }
}

void TstContent::tkeysMatchWrittenForms()
{
    // Collects every term key named by some kanji. Its final size shows that each term belongs to
    // at least one kanji.
    QSet<int> covered;
    int longest = 0, thirteen = 0, single = 0;
    for (int k = 1; k <= charCount; ++k) {
        const std::vector<int> &keys = c.kanji(k).terms;
        QStringList pieces;
        for (int t : keys)
            pieces << QString::number(t);
        // The length of the keys written with commas. {30, 31, 432} gives "30,31,432", which is 9
        // characters; the longest list comes to 49.
        longest = qMax(longest, int(pieces.join(u',').size()));
        // Every kanji names at least one term and at most thirteen. The card has room for that
        // many term slots.
        QVERIFY(keys.size() >= 1 && keys.size() <= 13);
        thirteen += keys.size() == 13;
        single += keys.size() == 1;
        // Every term containing the kanji, ascending, and no other.
        std::vector<int> expected;
        // Rebuilds the list from scratch by substring search over every written form. Any stored
        // list that misses a term, adds one or is out of order fails the comparison.
        for (int t = 1; t <= termCount; ++t)
            if (c.termWritten(t).contains(c.kanji(k).written))
                expected.push_back(t);
        QVERIFY2(keys == expected, qPrintable(QString::number(k)));
        covered.unite(QSet<int>(keys.begin(), keys.end()));
    }
    // Each term holds at least one kanji from the table.
    QCOMPARE(covered.size(), termCount);
    QCOMPARE(longest, 49);
    QVERIFY(thirteen >= 1);
    QVERIFY(single > 100);
}

void TstContent::scoresAndClasses()
{
    // Score ranges per class: {class, lo, hi} for total, listen, readWord, readSentence.
    struct Range {
        int lo, hi;
    };
    // One map per score field, from class to the score range that class may hold. A class absent
    // from a map is forbidden in that field; for example, reading words has no class 1, 2, 4 or 9.
    const std::map<int, Range> ranges[4] = {
        {{1, {5, 5}},
         {2, {9, 9}},
         {3, {14, 14}},
         {4, {18, 18}},
         {5, {23, 27}},
         {6, {32, 46}},
         {7, {50, 82}},
         {8, {87, 187}},
         {9, {210, 557}},
         {10, {1000, 1000}}},
        {{0, {0, 0}},
         {1, {5, 5}},
         {2, {9, 9}},
         {3, {14, 14}},
         {4, {18, 18}},
         {5, {23, 23}},
         {6, {27, 32}},
         {7, {37, 55}},
         {8, {59, 96}},
         {9, {110, 192}},
         {10, {205, 708}}},
        {{0, {0, 0}}, {3, {5, 5}}, {5, {9, 9}}, {6, {14, 14}}, {7, {18, 18}}, {8, {23, 23}}, {10, {32, 32}}},
        {{0, {0, 0}},
         {2, {5, 5}},
         {3, {9, 9}},
         {4, {14, 18}},
         {5, {23, 27}},
         {6, {32, 41}},
         {7, {46, 50}},
         {8, {55, 82}},
         {9, {87, 160}},
         {10, {183, 292}}},
    };
    // nonZero counts the kanji with a score in each field. sums counts the kanji whose total
    // equals the sum of the three parts.
    int nonZero[4] = {0, 0, 0, 0};
    int sums = 0;
    for (int k = 1; k <= charCount; ++k) {
        const Kanji &kanji = c.kanji(k);
        for (int f = 0; f < 4; ++f) {
            const int s = kanji.scores[size_t(f)], cls = kanji.levels[size_t(f)];
            // find returns end() for a forbidden class, and the check below fails on it.
            const auto r = ranges[f].find(cls);
            QVERIFY2(r != ranges[f].end() && s >= r->second.lo && s <= r->second.hi,
                     qPrintable(QStringLiteral("kanji %1 field %2: %3 class %4").arg(k).arg(f).arg(s).arg(cls)));
            nonZero[f] += s != 0;
        }
        // The total score never rises with the key. This is why the overall order can simply be
        // the key order 1..582.
        if (k > 1)
            QVERIFY(kanji.score(Section::Total) <= c.kanji(k - 1).score(Section::Total));
        // A bool added to an int counts as 0 or 1. Only 454 of the 582 kanji pass, so the total is
        // not always the sum of its parts.
        sums += kanji.score(Section::Total) ==
                kanji.score(Section::Listen) + kanji.score(Section::ReadWord) + kanji.score(Section::ReadSentence);
    }
    // Every kanji has a total score; the lowest, 5, is class 1. The other counts equal the list
    // sizes that categoryOrders expects for types 2, 3 and 4.
    QCOMPARE(nonZero[0], 582);
    QCOMPARE(nonZero[1], 352);
    QCOMPARE(nonZero[2], 308);
    QCOMPARE(nonZero[3], 354);
    QCOMPARE(sums, 454);
}

void TstContent::categoryOrders()
{
    Selections sel;
    buildOverallCharList(sel);
    // The overall list holds every kanji in key order: first 1, last 582.
    QCOMPARE(sel.charListCount, 582);
    QCOMPARE(sel.charList.front(), 1);
    QCOMPARE(sel.charList.back(), 582);

    // For each category, its first ten kanji, its last kanji and its length. The lengths equal the
    // nonZero counts of the matching field.
    const struct {
        int type;
        std::vector<int> head;
        int last;
        int count;
    } expected[] = {
        {2, {1, 2, 4, 8, 5, 3, 9, 10, 6, 12}, 172, 352},
        {3, {43, 65, 59, 208, 197, 177, 7, 182, 51, 25}, 124, 308},
        {4, {1, 3, 2, 7, 6, 16, 5, 11, 14, 10}, 313, 354},
    };
    for (const auto &e : expected) {
        const std::vector<int> list = categoryList(e.type);
        QCOMPARE(int(list.size()), e.count);
        // The first ten elements are copied into a vector so the comparison covers them all at
        // once.
        QCOMPARE(std::vector<int>(list.begin(), list.begin() + 10), e.head);
        QCOMPARE(list.back(), e.last);
        // Non-increasing in the category's own field. Equal scores may appear in any order here;
        // the next line pins that order down.
        for (size_t i = 1; i < list.size(); ++i)
            QVERIFY(c.kanji(list[i]).scores[size_t(e.type - 1)] <= c.kanji(list[i - 1]).scores[size_t(e.type - 1)]);
        QCOMPARE(categoryList(e.type), list); // the same order every time
    }
}

void TstContent::pentaPoints()
{
    // Level 0 on every axis is the centre of the chart.
    for (int axis = 0; axis < 5; ++axis)
        QCOMPARE(c.pentaPoint(axis, 0), QPoint(532, 228));
    // Level 5 on the up axis lies 50 pixels above the centre (228 − 178), so each level there is
    // 10 pixels.
    QCOMPARE(c.pentaPoint(AxisUp, 5), QPoint(532, 178));
    QCOMPARE(c.pentaPoint(AxisUpperLeft, 10), QPoint(437, 199));
    QCOMPARE(c.pentaPoint(AxisLowerLeft, 3), QPoint(513, 253));
    QCOMPARE(c.pentaPoint(AxisLowerRight, 10), QPoint(591, 307));
    QCOMPARE(c.pentaPoint(AxisUpperRight, 7), QPoint(597, 205));

    // The card's background is drawn by the art tool from its own copy of the
    // points; the chart's vertices must land on that grid.
    QFile art(QStringLiteral(KIVORA_SOURCE_DIR "/tools/art/make_browser.py"));
    QVERIFY(art.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(art.readAll());
    // The table runs from "PENTA = [" to the next line that starts with "]". Text outside that
    // slice is never matched.
    const qsizetype from = text.indexOf(QLatin1String("PENTA = ["));
    QVERIFY(from >= 0);
    const QString table = text.mid(from, text.indexOf(QLatin1String("\n]"), from) - from);
    // Only pairs written exactly as "(x, y)", with one space after the comma, are read. The
    // expression is static, so it is compiled once.
    static const QRegularExpression point(QStringLiteral("\\((\\d+), (\\d+)\\)"));
    std::vector<QPoint> drawn;
    for (const QRegularExpressionMatch &m : point.globalMatch(table))
        drawn.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
    // 5 axes × 11 levels (0..10) = 55 points. They are listed axis by axis, so axis 2 at level 3
    // is drawn[2 * 11 + 3] = drawn[25].
    QCOMPARE(drawn.size(), size_t(5 * 11));
    for (int axis = 0; axis < 5; ++axis)
        for (int level = 0; level <= 10; ++level)
            QCOMPARE(c.pentaPoint(axis, level), drawn[size_t(axis * 11 + level)]);
}

void TstContent::charPictureLookup_data()
{
    // The kanji pictures come in lists of 250. Key 251 is the first picture of list 2, and key 582
    // is picture 582 − 500 = 82 of list 3.
    QTest::addColumn<int>("ckey");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 1 << 1 << 1;
    QTest::newRow("250") << 250 << 1 << 250;
    QTest::newRow("251") << 251 << 2 << 1;
    QTest::newRow("500") << 500 << 2 << 250;
    QTest::newRow("501") << 501 << 3 << 1;
    QTest::newRow("582") << 582 << 3 << 82;
}

void TstContent::charPictureLookup()
{
    QFETCH(int, ckey);
    QFETCH(int, list);
    QFETCH(int, index);
    const CharPictureRef r = charPictureRef(ckey);
    QCOMPARE(r.list, list);
    QCOMPARE(r.index, index);
    // The path names a Qt resource: ":/chars<list>/<index>.png".
    QCOMPARE(charPicturePath(ckey), QStringLiteral(":/chars%1/%2.png").arg(list).arg(index));
}

void TstContent::randomSampleEdges()
{
    // A fixed seed, so that each run draws the same numbers.
    RandomSource rng(7);
    // The range 0..0 with one distinct draw can only give {0}.
    QCOMPARE(randomSample(rng, 0, 0, 1, true), std::optional<std::vector<int>>(std::vector<int>{0}));
    // Five distinct draws from 0..4 must use every value. They are sorted because the order is
    // random.
    auto all = randomSample(rng, 4, 0, 5, true);
    QVERIFY(all);
    std::sort(all->begin(), all->end());
    QCOMPARE(*all, (std::vector<int>{0, 1, 2, 3, 4}));
    // Six distinct values cannot come from five, so the optional is empty.
    QVERIFY(!randomSample(rng, 4, 0, 6, true));
    const auto repeats = randomSample(rng, 1, 0, 50, false); // without distinct, repeats are allowed
    QVERIFY(repeats && repeats->size() == 50);

    Selections one;
    // A one-term set has only one order and must come back unchanged.
    one.termSet = {42};
    shuffleTermSet(one, rng);
    QCOMPARE(one.termSet, std::vector<int>{42});
}

// Pearson's statistic against equal expected counts.
static double chiSquare(const std::vector<int> &counts, int draws)
{
    // Each bucket expects an equal share; 60000 draws over six faces expect 10000 each. The
    // statistic sums (n − expected)² / expected over the buckets.
    const double expected = double(draws) / double(counts.size());
    double chi = 0;
    for (int n : counts)
        chi += (n - expected) * (n - expected) / expected;
    return chi;
}

void TstContent::randomIntUniform()
{
    RandomSource rng(12345);
    constexpr int draws = 60000;
    std::vector<int> counts(6, 0);
    for (int i = 0; i < draws; ++i) {
        // Each draw must lie in 1..6. It is counted in bucket v − 1.
        const int v = randomInt(rng, 6, 1);
        QVERIFY(v >= 1 && v <= 6);
        ++counts[size_t(v - 1)];
    }
    QVERIFY2(chiSquare(counts, draws) < 20.5, "randomInt is not uniform"); // 5 d.o.f., p = 0.001

    // Draws in quick succession from fresh sources must not repeat each other.
    RandomSource a, b;
    // Two sources built with no seed must not give the same first value.
    QVERIFY(a.next() != b.next());
}

void TstContent::shuffleUniform()
{
    // 24000 shuffles of four terms, so each of the 4! = 24 orders expects 1000.
    RandomSource rng(99);
    constexpr int draws = 24000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < draws; ++i) {
        Selections sel;
        sel.termSet = {10, 20, 30, 40};
        // A fresh Selections each time, so every shuffle starts from the same order.
        shuffleTermSet(sel, rng);
        QCOMPARE(sel.termSet.size(), size_t(4));
        ++seen[sel.termSet];
    }
    // All 24 permutations must turn up before the counts are tested for uniformity.
    QCOMPARE(int(seen.size()), 24);
    std::vector<int> counts;
    counts.reserve(seen.size());
    for (const auto &kv : seen)
        counts.push_back(kv.second);
    QVERIFY2(chiSquare(counts, draws) < 49.7, "shuffle is not uniform"); // 23 d.o.f., p = 0.001
}

void TstContent::quicksortTieOrder()
{
    // Equal values keep the order this quicksort leaves them in, not a stable one.
    std::vector<Kanji> rows(6);
    // Row 0 lies outside the sorted range 1..5 and stays in place. Keys 2 and 4 hold 9; keys 1, 3
    // and 5 hold 5.
    const int values[] = {0, 5, 9, 5, 9, 5};
    for (int i = 0; i < 6; ++i) {
        rows[size_t(i)].key = i;
        rows[size_t(i)].scores[size_t(Section::Listen)] = values[i];
    }
    // Sorts positions 1..5 inclusive by the listening score, highest first.
    sortCharRows(rows, Section::Listen, 1, 5);
    QStringList order;
    for (int i = 1; i < 6; ++i)
        order << QString::number(rows[size_t(i)].key);
    // The 9s come out as 4, 2 and the 5s as 5, 1, 3, so neither group keeps its input order.
    // Category lists that must be the same every time depend on exactly this tie order.
    QCOMPARE(order.join(u','), QStringLiteral("4,2,5,1,3"));
}

// Runs with QCoreApplication alone, so no display is needed.
QTEST_GUILESS_MAIN(TstContent)
#include "tst_content.moc"
