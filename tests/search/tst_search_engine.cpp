// SPDX-License-Identifier: GPL-3.0-or-later
// The six searches over the term table, without a display: the engine
// links QtCore alone.
#include "core/content/content.h"
#include "core/content/random.h"
#include "core/record/learnerrecord.h"
#include "core/search/searchengine.h"
#include "core/study/quizsession.h"
#include "searchrecords.h"

#include <QSet>
#include <QtTest>

#include <algorithm>

using namespace kivora;
using namespace kivora::test;

namespace {

// Names the five searches that runSearch can call. collectingModes stores the value as an int
// column in the data table and casts it back with Mode(mode).
enum class Mode { FreeWord, Genre, CharCount, Tone, Random };

// Sends one search to the function for its mode. Each branch writes its hits into sel, and each
// branch gets the same random source, so draws made in one row follow from the seed set by init.
void runSearch(Selections &sel, const Content &c, RandomSource &rng, Mode mode, const QString &text)
{
    switch (mode) {
    case Mode::FreeWord:
        searchFreeWord(sel, c, rng, text);
        break;
    case Mode::Genre:
        searchGenre(sel, c, rng, text);
        break;
    case Mode::CharCount:
        searchCharCount(sel, c, rng, text);
        break;
    case Mode::Tone:
        searchTone(sel, c, rng, text);
        break;
    case Mode::Random:
        // The random search gets no Content. Its text is a count such as "5問", not a query over
        // the term table.
        searchRandom(sel, rng, text);
        break;
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot named with a _data suffix fills a table of
// rows, and the slot of the same name without the suffix runs once per row, reading the row with
// QFETCH.
class TstSearchEngine : public QObject {
    Q_OBJECT

    Content content;
    // One source is shared by every test function. Its draws are repeatable only because init
    // reseeds it before each run.
    RandomSource random;

private slots:
    // Runs once before any test, so every test function and row reads the same term table.
    void initTestCase() { content = buildContent(); }

    // Qt Test calls init before each test function and before each data row. Reseeding with a
    // fixed value here makes every random draw and every shuffled order the same from run to run.
    void init() { random.seed(8); }

    // The count column holds -1 when the number of hits is not checked. Found and notFound hold
    // term keys that must or must not be among the hits. The empty free word collects 517 terms.
    void collectingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: not fixed
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<QList<int>>("notFound");
        const auto fw = int(Mode::FreeWord);
        // 480 is Bei3jing1 北京, 108 zhun3bei4, 1 an1jing4 静か, 3 yi4si, 517 mai4,
        // 26 wei4shen2me, 97 bu2ke4qi, 104 yi2hui4r.
        QTest::newRow("empty free word") << fw << QString() << 517 << QList<int>{} << QList<int>{};
        // Free-word matching keeps case: "Bei" finds 480 but not 108, and the next row finds the
        // reverse.
        QTest::newRow("Bei: case kept") << fw << QStringLiteral("Bei") << -1 << QList<int>{480} << QList<int>{108};
        QTest::newRow("bei: case kept") << fw << QStringLiteral("bei") << -1 << QList<int>{108} << QList<int>{480};
        QTest::newRow("Japanese substring") << fw << QStringLiteral("すぐ") << 3 << QList<int>{} << QList<int>{};
        QTest::newRow("whole translation") << fw << QStringLiteral("静か") << -1 << QList<int>{1} << QList<int>{2};
        // The exact search neither trims nor folds width. A leading space or full-width letters
        // therefore find nothing here, and only the loose reading tested below sets these aside.
        QTest::newRow("space not trimmed") << fw << QStringLiteral(" an1jing4") << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("width not folded") << fw << QStringLiteral("ａｎ１") << 0 << QList<int>{} << QList<int>{};
        const auto g = int(Mode::Genre);
        // The header text and the prompt text give the same 233 hits as "x", so each of these
        // three texts selects the same terms.
        QTest::newRow("genre x") << g << QStringLiteral("x") << 233 << QList<int>{1, 3} << QList<int>{2};
        QTest::newRow("genre header") << g << QStringLiteral("ジャンル") << 233 << QList<int>{} << QList<int>{};
        QTest::newRow("genre prompt") << g << QStringLiteral("ジャンルを選んでください") << 233 << QList<int>{}
                                      << QList<int>{};
        QTest::newRow("家庭") << g << QStringLiteral("家庭") << 35 << QList<int>{} << QList<int>{1};
        QTest::newRow("時間") << g << QStringLiteral("時間") << 61 << QList<int>{2} << QList<int>{1};
        QTest::newRow("ビジネス・仕事") << g << QStringLiteral("ビジネス・仕事") << 30 << QList<int>{517}
                                        << QList<int>{};
        const auto cc = int(Mode::CharCount);
        // Character-count rows: "2文字", "文字2文字" and the full-width "２文字" all give 383 hits, and a
        // bare "4" gives 15.
        QTest::newRow("1文字") << cc << QStringLiteral("1文字") << 55 << QList<int>{517} << QList<int>{1};
        QTest::newRow("2文字") << cc << QStringLiteral("2文字") << 383 << QList<int>{1, 3} << QList<int>{517};
        QTest::newRow("3文字") << cc << QStringLiteral("3文字") << 64 << QList<int>{} << QList<int>{};
        QTest::newRow("4 typed") << cc << QStringLiteral("4") << 15 << QList<int>{} << QList<int>{};
        QTest::newRow("文字 twice") << cc << QStringLiteral("文字2文字") << 383 << QList<int>{} << QList<int>{};
        QTest::newRow("full-width digit")
            << cc << QStringLiteral("２文字") << 383 << QList<int>{1, 3} << QList<int>{517};
        const auto t = int(Mode::Tone);
        // Tone rows leave the count unchecked. Their shape is checked in collectingModes instead:
        // two characters, with digits matching the pattern.
        QTest::newRow("4声＋軽声") << t << QStringLiteral("4声＋軽声") << -1 << QList<int>{3} << QList<int>{1, 517};
        QTest::newRow("1声＋4声") << t << QStringLiteral("1声＋4声") << -1 << QList<int>{1} << QList<int>{3};
        QTest::newRow("3声＋4声") << t << QStringLiteral("3声＋4声") << -1 << QList<int>{2} << QList<int>{};
        // Three-character terms with two tone digits are never found.
        QTest::newRow("4声＋2声") << t << QStringLiteral("4声＋2声") << -1 << QList<int>{} << QList<int>{26};
        // Three-character terms such as 97 and 104 carry two tone digits, yet they are never
        // found.
        QTest::newRow("2声＋4声") << t << QStringLiteral("2声＋4声") << -1 << QList<int>{} << QList<int>{97, 104};
    }

    // The term set starts as {7, 8, 9}. This proves that each search replaces the contents,
    // including a search with no hits or the empty free word.
    void collectingModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QList<int>, found);
        QFETCH(QList<int>, notFound);
        Selections sel;
        sel.termSet = {7, 8, 9}; // a search replaces what was there
        runSearch(sel, content, random, Mode(mode), text);
        // keysOf turns the term set into a set of keys, so the found and notFound checks ignore
        // order.
        const QSet<int> keys = keysOf(sel);
        if (count >= 0)
            QCOMPARE(int(sel.termSet.size()), count);
        for (int k : found)
            QVERIFY2(keys.contains(k), qPrintable(QString::number(k)));
        for (int k : notFound)
            QVERIFY2(!keys.contains(k), qPrintable(QString::number(k)));
        // Checks the free-word result against every term from 1 to termCount. A term is a hit
        // exactly when its pinyin or Japanese field contains the text, which rules out both
        // missing hits and extra hits.
        if (Mode(mode) == Mode::FreeWord) {
            // Exactly the terms whose pinyin or translation holds the text.
            for (int k = 1; k <= termCount; ++k) {
                const bool holds = content.term(k).pinyin.contains(text) || content.term(k).japanese.contains(text);
                QCOMPARE(keys.contains(k), holds);
            }
        }
        if (Mode(mode) == Mode::Tone) {
            // Only two-character terms, each with exactly the pattern's digits.
            QVERIFY(!keys.isEmpty());
            // Stripping 声, ＋ and 軽 turns a tone pattern into digits. For example, "4声＋軽声" becomes
            // "4" and "1声＋4声" becomes "14", so a neutral tone adds no digit.
            QString pattern = text;
            pattern.remove(QStringLiteral("声")).remove(QStringLiteral("＋")).remove(QStringLiteral("軽"));
            for (int k : keys) {
                // Every tone hit must have two characters, and toneDigits of its pinyin must equal
                // the stripped pattern.
                QCOMPARE(content.term(k).charCount, 2);
                QCOMPARE(toneDigits(content.term(k).pinyin), pattern);
            }
        }
    }

    // A search with no hits must leave an empty term set, not the old {5, 6}. Both size and
    // empty() are checked after the free-word miss and after the weak-point miss.
    void noHitShape()
    {
        Selections sel;
        sel.termSet = {5, 6};
        searchFreeWord(sel, content, random, QStringLiteral("zzz"));
        QCOMPARE(int(sel.termSet.size()), 0);
        QVERIFY(sel.termSet.empty());
        // A default LearnerRecord holds no answers, so no term can qualify at any threshold.
        searchWeakPoint(sel, LearnerRecord(), random, QStringLiteral("ピンイン正答率50%以下"));
        QCOMPARE(int(sel.termSet.size()), 0);
        QVERIFY(sel.termSet.empty());
    }

    // A free word that read exactly finds nothing is read by the least loose
    // reading that finds terms, and the terms become the result; the line
    // names what was set aside.
    void freeWordLoosely_data()
    {
        // Each row's text must find nothing when read exactly. The rows run from one thing set
        // aside, through combinations, to text that finds nothing even loosely.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");     // empty: nothing found, term set untouched
        QTest::addColumn<QStringList>("some"); // pinyin among the hits
        QTest::newRow("case") << "zhong1guo2"
                              << "大文字を無視して 1 語" << QStringList{"Zhong1guo2"};
        QTest::newRow("no digits") << "xuexiao"
                                   << "声調の数字を無視して 1 語" << QStringList{"xue2xiao4"};
        QTest::newRow("spaces") << "xue2 xiao4"
                                << "空白を無視して 1 語" << QStringList{"xue2xiao4"};
        QTest::newRow("case and digits") << "zhongguo"
                                         << "大文字・声調の数字を無視して 1 語" << QStringList{"Zhong1guo2"};
        QTest::newRow("width, spaces, ü and digits")
            << "ｌü ｘｉｎｇ"
            << "声調の数字・空白・全角・üを無視して 1 語" << QStringList{"lv3xing2"};
        // Text that matches no pinyin or translation is searched as written Chinese, and the line
        // reports three terms.
        QTest::newRow("written form") << "这"
                                      << "中国語の漢字として探して 3 語" << QStringList{"zhe4yang4"};
        QTest::newRow("nothing looser either") << "xyzzy"
                                               << "" << QStringList{};
        QTest::newRow("digits only") << "5"
                                     << "" << QStringList{};
    }
    // First asserts that the exact search finds nothing, since the loose search is meant to be
    // used only after an exact miss. The set is then filled with {5, 6}, so a loose miss can be
    // seen to leave it as it was.
    void freeWordLoosely()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QStringList, some);
        Selections sel;
        searchFreeWord(sel, content, random, text);
        QCOMPARE(int(sel.termSet.size()), 0);
        sel.termSet = {5, 6};
        // The loose search returns a reading, and only when that reading finds terms. The test
        // expects a value exactly when the row's line is non-empty.
        const auto loose = searchFreeWordLoosely(sel, content, random, text);
        QCOMPARE(loose.has_value(), !line.isEmpty());
        if (!loose) {
            QCOMPARE(sel.termSet, (std::vector<int>{5, 6}));
            return;
        }
        // looseReadingLine builds the message from the reading and the hit count, for example
        // "空白を無視して 1 語" for one term.
        QCOMPARE(looseReadingLine(*loose, int(sel.termSet.size())), line);
        QStringList found;
        // Collects the pinyin of every hit. Each expected pinyin must appear, and other hits are
        // allowed.
        for (int k : sel.termSet)
            found << content.term(k).pinyin;
        for (const QString &p : some)
            QVERIFY2(found.contains(p), qPrintable(p));
    }

    // Full width is set aside alone, so "ｘｕｅ２" finds exactly what "xue2"
    // finds, not every "xue" with the digits dropped as well.
    void fullWidthFreeWordFindsWhatHalfWidthFinds()
    {
        // The exact "xue2" must find more than one term, so that the equal sets compared below
        // show more than a single match.
        Selections exact, loose;
        searchFreeWord(exact, content, random, QStringLiteral("xue2"));
        QVERIFY(int(exact.termSet.size()) > 1);
        const auto reading = searchFreeWordLoosely(loose, content, random, QStringLiteral("ｘｕｅ２"));
        QVERIFY(reading);
        // The line must name only full width as set aside, and its count must equal the exact
        // "xue2" count, not the larger count found with the digits dropped.
        QCOMPARE(looseReadingLine(*reading, int(loose.termSet.size())),
                 QStringLiteral("全角を無視して %1 語").arg(int(exact.termSet.size())));
        QCOMPARE(QSet<int>(loose.termSet.begin(), loose.termSet.end()),
                 QSet<int>(exact.termSet.begin(), exact.termSet.end()));
    }

    // recordWith gives term 42 asked answers in one quiz, right of them correct. The threshold
    // includes its limit: 1 of 2 is 50% and is found at 50 but not at 40.
    void weakPoint_data()
    {
        QTest::addColumn<int>("quiz");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        const int P = int(Quiz::Pinyin), P2 = int(Quiz::Tone), R = int(Quiz::Translation);
        QTest::newRow("1 of 2 at 50") << P << 2 << 1 << QStringLiteral("ピンイン正答率50%以下") << true;
        QTest::newRow("1 of 2 at 40") << P << 2 << 1 << QStringLiteral("ピンイン正答率40%以下") << false;
        // 1 of 3 is about 33.3%, which is above 33, so it is not found. The last row shows that
        // 33.6 does find it.
        QTest::newRow("1 of 3 at 33") << P << 3 << 1 << QStringLiteral("ピンイン正答率33%以下") << false;
        QTest::newRow("3 of 10 at 30") << P << 10 << 3 << QStringLiteral("ピンイン正答率30%以下") << true;
        QTest::newRow("0 of 1 at 10") << P << 1 << 0 << QStringLiteral("ピンイン正答率10%以下") << true;
        // A term never asked is not treated as 0% right, so it never counts as weak.
        QTest::newRow("never asked") << P << 0 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("translation") << R << 2 << 1 << QStringLiteral("日訳正答率50%以下") << true;
        // Answers count only toward the quiz named in the text. Translation answers are ignored by
        // the pinyin threshold, and so are tone-quiz answers in the next row.
        QTest::newRow("other quiz") << R << 2 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("tone lists unused") << P2 << 4 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("typed 33.6 rounds") << P << 3 << 1 << QStringLiteral("ピンイン正答率33.6%以下") << true;
    }

    // The record holds only term 42, so the hits must be exactly {42} or nothing.
    void weakPoint()
    {
        QFETCH(int, quiz);
        QFETCH(int, asked);
        QFETCH(int, right);
        QFETCH(QString, text);
        QFETCH(bool, found);
        Selections sel;
        searchWeakPoint(sel, recordWith(Quiz(quiz), 42, asked, right), random, text);
        QCOMPARE(keysOf(sel), found ? QSet<int>{42} : QSet<int>{});
    }

    void oddCountsAreNoWeakPoint()
    {
        // Counts edited by hand read as 0: "-1" graded is never graded, and
        // "2.5" right of 3 is none right.
        LearnerRecord r;
        // Term 9 has no hit because a count of 0 graded never qualifies. Term 10 is found because
        // 0 right of 3 is 0%, which is within 50%.
        r.list(R_NOGPT).set(9, QStringLiteral("-1"));
        r.list(R_NOGPT).set(10, QStringLiteral("3"));
        r.list(R_NORPT).set(10, QStringLiteral("2.5"));
        Selections sel;
        searchWeakPoint(sel, r, random, QStringLiteral("日訳正答率50%以下"));
        QCOMPARE(keysOf(sel), QSet<int>{10});
    }

    // A Japanese input method types digits full-width: the four boxes that
    // read a number or a digit pattern find what the ASCII twin finds.
    void fullWidthAsTyped_data()
    {
        // The box column chooses which search the lambda in fullWidthAsTyped calls. The count
        // column is -1 for tone rows, where the number of hits is not checked.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ascii");
        QTest::addColumn<int>("count"); // what the ASCII twin finds; 0 for a refused random count
        const QString random = QStringLiteral("random");
        const QString chars = QStringLiteral("chars");
        const QString weak = QStringLiteral("weak");
        const QString tone = QStringLiteral("tone");
        QTest::newRow("１０問") << random << QStringLiteral("１０問") << QStringLiteral("10問") << 10;
        QTest::newRow("５問") << random << QStringLiteral("５問") << QStringLiteral("5問") << 5;
        QTest::newRow("５１７問") << random << QStringLiteral("５１７問") << QStringLiteral("517問") << 517;
        QTest::newRow("１2問 mixed") << random << QStringLiteral("１2問") << QStringLiteral("12問") << 12;
        // Both spellings of 0 and of 600 must be refused by the random search.
        QTest::newRow("０問 refused") << random << QStringLiteral("０問") << QStringLiteral("0問") << 0;
        QTest::newRow("６００問 refused") << random << QStringLiteral("６００問") << QStringLiteral("600問") << 0;
        QTest::newRow("１文字") << chars << QStringLiteral("１文字") << QStringLiteral("1文字") << 55;
        QTest::newRow("２文字") << chars << QStringLiteral("２文字") << QStringLiteral("2文字") << 383;
        QTest::newRow("typed ４") << chars << QStringLiteral("４") << QStringLiteral("4") << 15;
        // Pinyin quiz: term 42 1 right of 2 (50%), 43 0 of 1, 44 2 of 3 (67%);
        // translation quiz: term 45 0 of 1, 46 1 of 4 (25%).
        QTest::newRow("５０%") << weak << QStringLiteral("ピンイン正答率５０%以下")
                               << QStringLiteral("ピンイン正答率50%以下") << 2;
        QTest::newRow("５０％") << weak << QStringLiteral("ピンイン正答率５０％以下")
                                << QStringLiteral("ピンイン正答率50%以下") << 2;
        QTest::newRow("50％") << weak << QStringLiteral("ピンイン正答率50％以下")
                              << QStringLiteral("ピンイン正答率50%以下") << 2;
        // At 70%, term 44 at 67% joins 42 and 43, which gives 3 hits.
        QTest::newRow("７０％") << weak << QStringLiteral("ピンイン正答率７０％以下")
                                << QStringLiteral("ピンイン正答率70%以下") << 3;
        // Terms 45 at 0% and 46 at 25% are both within 30%, which gives 2 hits.
        QTest::newRow("日訳３０％") << weak << QStringLiteral("日訳正答率３０％以下")
                                    << QStringLiteral("日訳正答率30%以下") << 2;
        QTest::newRow("１声＋４声") << tone << QStringLiteral("１声＋４声") << QStringLiteral("1声＋4声") << -1;
        QTest::newRow("４声＋軽声") << tone << QStringLiteral("４声＋軽声") << QStringLiteral("4声＋軽声") << -1;
        QTest::newRow("3声＋４声 mixed") << tone << QStringLiteral("3声＋４声") << QStringLiteral("3声＋4声") << -1;
        // An ASCII "+" and spaces around the pattern, as a learner may type them.
        QTest::newRow("１声+４声") << tone << QStringLiteral("１声+４声") << QStringLiteral("1声＋4声") << -1;
        QTest::newRow("４声＋軽声 spaced")
            << tone << QStringLiteral(" ４声＋軽声 ") << QStringLiteral("4声＋軽声") << -1;
        // U+3000 is the ideographic space, which must be trimmed just like the ASCII spaces in the
        // row above.
        QTest::newRow("2声+2声 ideographic space")
            << tone << QStringLiteral("\u30002声+2声\u3000") << QStringLiteral("2声＋2声") << -1;
    }

    // Builds the record that the comment in fullWidthAsTyped_data describes. Term 44 gets right
    // answers for i of 0 and 1 only, giving 2 of 3, and term 46 only for i of 0, giving 1 of 4.
    void fullWidthAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, ascii);
        QFETCH(int, count);
        LearnerRecord record = recordWith(Quiz::Pinyin, 42, 2, 1);
        recordAnswer(record, Quiz::Pinyin, 43, false);
        for (int i = 0; i < 3; ++i)
            recordAnswer(record, Quiz::Pinyin, 44, i < 2);
        recordAnswer(record, Quiz::Translation, 45, false);
        for (int i = 0; i < 4; ++i)
            recordAnswer(record, Quiz::Translation, 46, i < 1);
        // Each call starts from {7, 8, 9} and returns its own Selections, so the as-typed and
        // ASCII searches cannot see each other's results.
        const auto search = [&](const QString &text) {
            Selections sel;
            sel.termSet = {7, 8, 9};
            if (box == u"random")
                searchRandom(sel, random, text);
            else if (box == u"chars")
                searchCharCount(sel, content, random, text);
            else if (box == u"weak")
                searchWeakPoint(sel, record, random, text);
            else
                searchTone(sel, content, random, text);
            return sel;
        };
        const Selections asTyped = search(typed);
        const Selections twin = search(ascii);
        // Random draws cannot match key for key, so the parsed counts are compared instead. A
        // refused count leaves the three starting terms, which is why 3 is expected when count is
        // 0.
        if (box == u"random") {
            // Drawn at random: the same count, or the same refusal.
            QCOMPARE(randomCount(typed), randomCount(ascii));
            QCOMPARE(randomCount(typed).value_or(0), count);
            QCOMPARE(int(asTyped.termSet.size()), count > 0 ? count : 3);
            keysOf(asTyped);
            return;
        }
        // The as-typed text must give the same keys as its ASCII twin. The twin must also find
        // something, so the check is not passed by two empty sets.
        QCOMPARE(keysOf(asTyped), keysOf(twin));
        if (count >= 0)
            QCOMPARE(int(twin.termSet.size()), count);
        QVERIFY(int(twin.termSet.size()) > 0);
    }

    // 517 is the largest count accepted and 518 is refused. A bare number without 問 is accepted,
    // and 7.5 becomes 8.
    void randomCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // 0: refused
        QTest::newRow("5問") << QStringLiteral("5問") << 5;
        QTest::newRow("40問") << QStringLiteral("40問") << 40;
        QTest::newRow("517問") << QStringLiteral("517問") << 517;
        QTest::newRow("typed 12") << QStringLiteral("12") << 12;
        QTest::newRow("typed 7.5, halves to even") << QStringLiteral("7.5問") << 8;
        QTest::newRow("0問") << QStringLiteral("0問") << 0;
        QTest::newRow("600問") << QStringLiteral("600問") << 0;
        QTest::newRow("518問") << QStringLiteral("518問") << 0;
        QTest::newRow("-5問") << QStringLiteral("-5問") << 0;
        QTest::newRow("abc") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
    }

    // searchRandom returns true exactly when the count is accepted, and randomCount gives the
    // parsed count or nothing. A refusal leaves the term set untouched.
    void randomCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        Selections sel;
        sel.termSet = {7, 8, 9};
        QCOMPARE(searchRandom(sel, random, text), count > 0);
        QCOMPARE(randomCount(text).value_or(0), count);
        if (count == 0) {
            QCOMPARE(sel.termSet, (std::vector<int>{7, 8, 9})); // refused: nothing changes
            QCOMPARE(int(sel.termSet.size()), 3);
        } else {
            // The number of distinct keys must equal the count, so one draw holds no key twice.
            QCOMPARE(keysOf(sel).size(), count);
        }
    }

    // Uses up to 300 draws of 40, stopping early once every key from 1 to termCount has been seen.
    // Each draw replaces the contents of the same sel.
    void randomDrawsEveryTerm()
    {
        // Over many draws every term turns up: the whole table is in play.
        QSet<int> seen;
        Selections sel;
        for (int run = 0; run < 300 && seen.size() < termCount; ++run) {
            QVERIFY(searchRandom(sel, random, QStringLiteral("40問")));
            seen.unite(keysOf(sel));
        }
        QCOMPARE(seen.size(), termCount);
    }

    // すぐ has three hits, so there are 3! = 6 possible orders. Every run must keep the same key
    // set, and over 300 seeded runs all six orders must appear.
    void hitsComeInEveryOrder()
    {
        // The three hits of すぐ, over many runs, in all six orders.
        QSet<QList<int>> orders;
        QSet<int> keys;
        Selections sel;
        for (int run = 0; run < 300; ++run) {
            searchFreeWord(sel, content, random, QStringLiteral("すぐ"));
            if (run == 0)
                keys = keysOf(sel);
            QCOMPARE(keysOf(sel), keys);
            orders.insert(QList<int>(sel.termSet.begin(), sel.termSet.end()));
        }
        QCOMPARE(orders.size(), 6);
        // The random count needs no shuffle of its own: its draws are unordered.
        int unsorted = 0;
        // Five distinct keys in random order are sorted by chance in 1 of 5! = 120 draws, so more
        // than 40 unsorted draws out of 50 is expected.
        for (int run = 0; run < 50; ++run) {
            searchRandom(sel, random, QStringLiteral("5問"));
            unsorted += !std::is_sorted(sel.termSet.begin(), sel.termSet.end());
        }
        QVERIFY(unsorted > 40);
    }

    // recordCovering builds a record from pinyin and tone counts. The gate stays shut at a figure
    // of 50 and opens at 51, whether that figure comes from the pinyin count or from the tone
    // quiz's own count.
    void pinyinGate_data()
    {
        QTest::addColumn<int>("pinyin");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("open");
        QTest::newRow("nothing") << 0 << 0 << false;
        QTest::newRow("figure 50") << 517 << 10 << false;
        QTest::newRow("figure 51") << 517 << 11 << true;
        // The tone quiz's own coverage opens it too (263 terms make 50, 264 make 51).
        QTest::newRow("tone 50") << 0 << 263 << false;
        QTest::newRow("tone 51") << 0 << 264 << true;
        QTest::newRow("every tone right") << 0 << 517 << true;
    }

    // Compares pinyinQuizUnlocked on the built record with the row's expected state.
    void pinyinGate()
    {
        QFETCH(int, pinyin);
        QFETCH(int, tone);
        QFETCH(bool, open);
        QCOMPARE(pinyinQuizUnlocked(recordCovering(pinyin, tone)), open);
    }
};

// Gives a main that runs without a display, which suits an engine that links QtCore alone. The moc
// include is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstSearchEngine)
#include "tst_search_engine.moc"
