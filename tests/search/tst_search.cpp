// The six searches over the built-in terms, and the search screen driven
// offscreen with a scripted prompter and screen host.
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "app/splash.h"
#include "app/mainmenu.h"
#include "tests/scripted.h"
#include "gui/search/searchscreen.h"
#include "gui/study/studyscreen.h"
#include "core/search/searchengine.h"
#include "core/study/quizsession.h"
#include "../widgettest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace kivora;
using kivora::test::child;
using kivora::test::WidgetTest;

namespace {

enum class Mode { FreeWord, Genre, CharCount, Tone, Random };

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
        searchRandom(sel, rng, text);
        break;
    }
}

// The keys of the set, checked to be a well-formed selection: distinct keys
// 1..517, exactly termSetCount of them, or the one entry 0 when empty.
QSet<int> keysOf(const Selections &sel)
{
    if (sel.termSetCount == 0) {
        if (sel.termSet != std::vector<int>{0})
            qFatal("an empty selection is not one entry 0");
        return {};
    }
    if (int(sel.termSet.size()) != sel.termSetCount)
        qFatal("termSet holds %d entries for a count of %d", int(sel.termSet.size()), sel.termSetCount);
    QSet<int> keys;
    for (int k : sel.termSet) {
        if (k < 1 || k > termCount || keys.contains(k))
            qFatal("bad or repeated key %d", k);
        keys.insert(k);
    }
    return keys;
}

// A record in which term tkey of the quiz was graded `asked` times and
// answered right `right` times; nothing else.
LearnerRecord recordWith(Quiz quiz, int tkey, int asked, int right)
{
    LearnerRecord r;
    for (int i = 0; i < asked; ++i)
        recordAnswer(r, quiz, tkey, i < right);
    return r;
}

// A record whose coverage figures come out as asked: the first `pinyin`
// terms right in the pinyin quiz, the first `tone` in the tone quiz.
LearnerRecord recordCovering(int pinyin, int tone)
{
    LearnerRecord r;
    for (int k = 1; k <= pinyin; ++k)
        recordAnswer(r, Quiz::Pinyin, k, true);
    for (int k = 1; k <= tone; ++k)
        recordAnswer(r, Quiz::Tone, k, true);
    return r;
}

// Text as an input method hands it over once the learner confirms it.
void commitText(QWidget *w, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

class TstSearch : public WidgetTest {
    Q_OBJECT

    Content content;

    // The screen as the main menu opens it, over a live menu.
    std::unique_ptr<SearchScreen> openScreen()
    {
        auto s = std::make_unique<SearchScreen>(*ctx, toc.get());
        s->show();
        return s;
    }

private slots:
    void initTestCase()
    {
        setupFonts();
        content = buildContent();
    }

    void init()
    {
        freshContext();
        ctx->random.seed(8);
    }

    void cleanup() { dropContext(); }

    // ---------------------------------------------------------------- engine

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
        QTest::newRow("Bei: case kept") << fw << QStringLiteral("Bei") << -1 << QList<int>{480} << QList<int>{108};
        QTest::newRow("bei: case kept") << fw << QStringLiteral("bei") << -1 << QList<int>{108} << QList<int>{480};
        QTest::newRow("Japanese substring") << fw << QStringLiteral("すぐ") << 3 << QList<int>{} << QList<int>{};
        QTest::newRow("whole translation") << fw << QStringLiteral("静か") << -1 << QList<int>{1} << QList<int>{2};
        QTest::newRow("space not trimmed") << fw << QStringLiteral(" an1jing4") << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("width not folded") << fw << QStringLiteral("ａｎ１") << 0 << QList<int>{} << QList<int>{};
        const auto g = int(Mode::Genre);
        QTest::newRow("genre x") << g << QStringLiteral("x") << 233 << QList<int>{1, 3} << QList<int>{2};
        QTest::newRow("genre header") << g << QStringLiteral("ジャンル") << 233 << QList<int>{} << QList<int>{};
        QTest::newRow("genre prompt") << g << QStringLiteral("ジャンルを選んでください") << 233 << QList<int>{}
                                      << QList<int>{};
        QTest::newRow("家庭") << g << QStringLiteral("家庭") << 35 << QList<int>{} << QList<int>{1};
        QTest::newRow("時間") << g << QStringLiteral("時間") << 61 << QList<int>{2} << QList<int>{1};
        QTest::newRow("ビジネス・仕事") << g << QStringLiteral("ビジネス・仕事") << 30 << QList<int>{517}
                                        << QList<int>{};
        const auto cc = int(Mode::CharCount);
        QTest::newRow("1文字") << cc << QStringLiteral("1文字") << 55 << QList<int>{517} << QList<int>{1};
        QTest::newRow("2文字") << cc << QStringLiteral("2文字") << 383 << QList<int>{1, 3} << QList<int>{517};
        QTest::newRow("3文字") << cc << QStringLiteral("3文字") << 64 << QList<int>{} << QList<int>{};
        QTest::newRow("4 typed") << cc << QStringLiteral("4") << 15 << QList<int>{} << QList<int>{};
        QTest::newRow("文字 twice") << cc << QStringLiteral("文字2文字") << 383 << QList<int>{} << QList<int>{};
        QTest::newRow("full-width digit")
            << cc << QStringLiteral("２文字") << 383 << QList<int>{1, 3} << QList<int>{517};
        const auto t = int(Mode::Tone);
        QTest::newRow("4声＋軽声") << t << QStringLiteral("4声＋軽声") << -1 << QList<int>{3} << QList<int>{1, 517};
        QTest::newRow("1声＋4声") << t << QStringLiteral("1声＋4声") << -1 << QList<int>{1} << QList<int>{3};
        QTest::newRow("3声＋4声") << t << QStringLiteral("3声＋4声") << -1 << QList<int>{2} << QList<int>{};
        // Three-character terms with two tone digits are never found.
        QTest::newRow("4声＋2声") << t << QStringLiteral("4声＋2声") << -1 << QList<int>{} << QList<int>{26};
        QTest::newRow("2声＋4声") << t << QStringLiteral("2声＋4声") << -1 << QList<int>{} << QList<int>{97, 104};
    }

    void collectingModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QList<int>, found);
        QFETCH(QList<int>, notFound);
        Selections sel;
        sel.setTermSet({7, 8, 9}); // a search replaces what was there
        runSearch(sel, content, ctx->random, Mode(mode), text);
        const QSet<int> keys = keysOf(sel);
        if (count >= 0)
            QCOMPARE(sel.termSetCount, count);
        for (int k : found)
            QVERIFY2(keys.contains(k), qPrintable(QString::number(k)));
        for (int k : notFound)
            QVERIFY2(!keys.contains(k), qPrintable(QString::number(k)));
        if (Mode(mode) == Mode::FreeWord) {
            // Exactly the terms whose pinyin or translation holds the text.
            for (int k = 1; k <= termCount; ++k) {
                const bool holds = content.term(k, Pinyin).contains(text) || content.term(k, Japanese).contains(text);
                QCOMPARE(keys.contains(k), holds);
            }
        }
        if (Mode(mode) == Mode::Tone) {
            // Only two-character terms, each with exactly the pattern's digits.
            QVERIFY(!keys.isEmpty());
            QString pattern = text;
            pattern.remove(QStringLiteral("声")).remove(QStringLiteral("＋")).remove(QStringLiteral("軽"));
            for (int k : keys) {
                QCOMPARE(content.term(k, CharCount), QStringLiteral("2"));
                QCOMPARE(toneDigits(content.term(k, Pinyin)), pattern);
            }
        }
    }

    void noHitShape()
    {
        Selections sel;
        sel.setTermSet({5, 6});
        searchFreeWord(sel, content, ctx->random, QStringLiteral("zzz"));
        QCOMPARE(sel.termSetCount, 0);
        QCOMPARE(sel.termSet, std::vector<int>{0});
        searchWeakPoint(sel, LearnerRecord(), ctx->random, QStringLiteral("ピンイン正答率50%以下"));
        QCOMPARE(sel.termSetCount, 0);
        QCOMPARE(sel.termSet, std::vector<int>{0});
    }

    // A free word that read exactly finds nothing is read by the least loose
    // reading that finds terms, and the terms become the result; the line
    // names what was set aside.
    void freeWordLoosely_data()
    {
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
        QTest::newRow("written form") << "这"
                                      << "中国語の漢字として探して 3 語" << QStringList{"zhe4yang4"};
        QTest::newRow("nothing looser either") << "xyzzy"
                                               << "" << QStringList{};
        QTest::newRow("digits only") << "5"
                                     << "" << QStringList{};
    }
    void freeWordLoosely()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QStringList, some);
        Selections sel;
        searchFreeWord(sel, content, ctx->random, text);
        QCOMPARE(sel.termSetCount, 0);
        sel.setTermSet({5, 6});
        const auto loose = searchFreeWordLoosely(sel, content, ctx->random, text);
        QCOMPARE(loose.has_value(), !line.isEmpty());
        if (!loose) {
            QCOMPARE(sel.termSet, (std::vector<int>{5, 6}));
            return;
        }
        QCOMPARE(looseReadingLine(*loose, sel.termSetCount), line);
        QStringList found;
        for (int k : sel.termSet)
            found << content.term(k, Pinyin);
        for (const QString &p : some)
            QVERIFY2(found.contains(p), qPrintable(p));
    }

    // Full width is set aside alone, so "ｘｕｅ２" finds exactly what "xue2"
    // finds, not every "xue" with the digits dropped as well.
    void fullWidthFreeWordFindsWhatHalfWidthFinds()
    {
        Selections exact, loose;
        searchFreeWord(exact, content, ctx->random, QStringLiteral("xue2"));
        QVERIFY(exact.termSetCount > 1);
        const auto reading = searchFreeWordLoosely(loose, content, ctx->random, QStringLiteral("ｘｕｅ２"));
        QVERIFY(reading);
        QCOMPARE(looseReadingLine(*reading, loose.termSetCount),
                 QStringLiteral("全角を無視して %1 語").arg(exact.termSetCount));
        QCOMPARE(QSet<int>(loose.termSet.begin(), loose.termSet.end()),
                 QSet<int>(exact.termSet.begin(), exact.termSet.end()));
    }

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
        QTest::newRow("1 of 3 at 33") << P << 3 << 1 << QStringLiteral("ピンイン正答率33%以下") << false;
        QTest::newRow("3 of 10 at 30") << P << 10 << 3 << QStringLiteral("ピンイン正答率30%以下") << true;
        QTest::newRow("0 of 1 at 10") << P << 1 << 0 << QStringLiteral("ピンイン正答率10%以下") << true;
        QTest::newRow("never asked") << P << 0 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("translation") << R << 2 << 1 << QStringLiteral("日訳正答率50%以下") << true;
        QTest::newRow("other quiz") << R << 2 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("tone lists unused") << P2 << 4 << 0 << QStringLiteral("ピンイン正答率50%以下") << false;
        QTest::newRow("typed 33.6 rounds") << P << 3 << 1 << QStringLiteral("ピンイン正答率33.6%以下") << true;
    }

    void weakPoint()
    {
        QFETCH(int, quiz);
        QFETCH(int, asked);
        QFETCH(int, right);
        QFETCH(QString, text);
        QFETCH(bool, found);
        Selections sel;
        searchWeakPoint(sel, recordWith(Quiz(quiz), 42, asked, right), ctx->random, text);
        QCOMPARE(keysOf(sel), found ? QSet<int>{42} : QSet<int>{});
    }

    void oddCountsAreNoWeakPoint()
    {
        // Counts edited by hand read as 0: "-1" graded is never graded, and
        // "2.5" right of 3 is none right.
        LearnerRecord r;
        r.list(R_NOGPT)[9] = QStringLiteral("-1");
        r.list(R_NOGPT)[10] = QStringLiteral("3");
        r.list(R_NORPT)[10] = QStringLiteral("2.5");
        Selections sel;
        searchWeakPoint(sel, r, ctx->random, QStringLiteral("日訳正答率50%以下"));
        QCOMPARE(keysOf(sel), QSet<int>{10});
    }

    void freshRecordHasNoWeakPoint()
    {
        LearnerRecord fresh;
        readSettings(fresh, ctx->confPath); // no file: every count 0
        Selections sel;
        for (const QString &text : SearchScreen::rowItems[4]) {
            searchWeakPoint(sel, fresh, ctx->random, text);
            QCOMPARE(sel.termSetCount, 0);
        }
    }

    // A Japanese input method types digits full-width: the four boxes that
    // read a number or a digit pattern find what the ASCII twin finds.
    void fullWidthAsTyped_data()
    {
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
        QTest::newRow("７０％") << weak << QStringLiteral("ピンイン正答率７０％以下")
                                << QStringLiteral("ピンイン正答率70%以下") << 3;
        QTest::newRow("日訳３０％") << weak << QStringLiteral("日訳正答率３０％以下")
                                    << QStringLiteral("日訳正答率30%以下") << 2;
        QTest::newRow("１声＋４声") << tone << QStringLiteral("１声＋４声") << QStringLiteral("1声＋4声") << -1;
        QTest::newRow("４声＋軽声") << tone << QStringLiteral("４声＋軽声") << QStringLiteral("4声＋軽声") << -1;
        QTest::newRow("3声＋４声 mixed") << tone << QStringLiteral("3声＋４声") << QStringLiteral("3声＋4声") << -1;
        // An ASCII "+" and spaces around the pattern, as a learner may type them.
        QTest::newRow("１声+４声") << tone << QStringLiteral("１声+４声") << QStringLiteral("1声＋4声") << -1;
        QTest::newRow("４声＋軽声 spaced")
            << tone << QStringLiteral(" ４声＋軽声 ") << QStringLiteral("4声＋軽声") << -1;
        QTest::newRow("2声+2声 ideographic space")
            << tone << QStringLiteral("\u30002声+2声\u3000") << QStringLiteral("2声＋2声") << -1;
    }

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
        const auto search = [&](const QString &text) {
            Selections sel;
            sel.setTermSet({7, 8, 9});
            if (box == u"random")
                searchRandom(sel, ctx->random, text);
            else if (box == u"chars")
                searchCharCount(sel, content, ctx->random, text);
            else if (box == u"weak")
                searchWeakPoint(sel, record, ctx->random, text);
            else
                searchTone(sel, content, ctx->random, text);
            return sel;
        };
        const Selections asTyped = search(typed);
        const Selections twin = search(ascii);
        if (box == u"random") {
            // Drawn at random: the same count, or the same refusal.
            QCOMPARE(randomCount(typed), randomCount(ascii));
            QCOMPARE(randomCount(typed).value_or(0), count);
            QCOMPARE(asTyped.termSetCount, count > 0 ? count : 3);
            keysOf(asTyped);
            return;
        }
        QCOMPARE(keysOf(asTyped), keysOf(twin));
        if (count >= 0)
            QCOMPARE(twin.termSetCount, count);
        QVERIFY(twin.termSetCount > 0);
    }

    void randomCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // 0: refused
        QTest::newRow("5問") << QStringLiteral("5問") << 5;
        QTest::newRow("40問") << QStringLiteral("40問") << 40;
        QTest::newRow("517問") << QStringLiteral("517問") << 517;
        QTest::newRow("typed 12") << QStringLiteral("12") << 12;
        QTest::newRow("0問") << QStringLiteral("0問") << 0;
        QTest::newRow("600問") << QStringLiteral("600問") << 0;
        QTest::newRow("518問") << QStringLiteral("518問") << 0;
        QTest::newRow("-5問") << QStringLiteral("-5問") << 0;
        QTest::newRow("abc") << QStringLiteral("abc") << 0;
        QTest::newRow("empty") << QString() << 0;
    }

    void randomCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        Selections sel;
        sel.setTermSet({7, 8, 9});
        QCOMPARE(searchRandom(sel, ctx->random, text), count > 0);
        QCOMPARE(randomCount(text).value_or(0), count);
        if (count == 0) {
            QCOMPARE(sel.termSet, (std::vector<int>{7, 8, 9})); // refused: nothing changes
            QCOMPARE(sel.termSetCount, 3);
        } else {
            QCOMPARE(keysOf(sel).size(), count);
        }
    }

    void randomDrawsEveryTerm()
    {
        // Over many draws every term turns up: the whole table is in play.
        QSet<int> seen;
        Selections sel;
        for (int run = 0; run < 300 && seen.size() < termCount; ++run) {
            QVERIFY(searchRandom(sel, ctx->random, QStringLiteral("40問")));
            seen.unite(keysOf(sel));
        }
        QCOMPARE(seen.size(), termCount);
    }

    void hitsComeInEveryOrder()
    {
        // The three hits of すぐ, over many runs, in all six orders.
        QSet<QList<int>> orders;
        QSet<int> keys;
        Selections sel;
        for (int run = 0; run < 300; ++run) {
            searchFreeWord(sel, content, ctx->random, QStringLiteral("すぐ"));
            if (run == 0)
                keys = keysOf(sel);
            QCOMPARE(keysOf(sel), keys);
            orders.insert(QList<int>(sel.termSet.begin(), sel.termSet.end()));
        }
        QCOMPARE(orders.size(), 6);
        // The random count needs no shuffle of its own: its draws are unordered.
        int unsorted = 0;
        for (int run = 0; run < 50; ++run) {
            searchRandom(sel, ctx->random, QStringLiteral("5問"));
            unsorted += !std::is_sorted(sel.termSet.begin(), sel.termSet.end());
        }
        QVERIFY(unsorted > 40);
    }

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

    void pinyinGate()
    {
        QFETCH(int, pinyin);
        QFETCH(int, tone);
        QFETCH(bool, open);
        QCOMPARE(pinyinQuizUnlocked(recordCovering(pinyin, tone)), open);
    }

    // ---------------------------------------------------------------- screen

    void screenOpensAsDesigned()
    {
        startMenu();
        auto s = openScreen();
        QCOMPARE(s->objectName(), QStringLiteral("searchScreen"));
        QCOMPARE(s->accessibleName(), QStringLiteral("単語総合検索"));
        QCOMPARE(s->windowTitle(), QStringLiteral("Kivora ～三級～"));
        QCOMPARE(s->size(), QSize(779, 599));
        QCOMPARE(s->freeWordBox->text(), QString());
        QCOMPARE(s->freeWordCaption->text(), QStringLiteral("（ﾋﾟﾝｲﾝ・日本語）"));
        QCOMPARE(s->freeWordBox->accessibleName(), QStringLiteral("自由検索"));
        const QList<QComboBox *> boxes{s->randomCountBox, s->genreBox, s->charCountBox, s->weakPointBox,
                                       s->tonePatternBox};
        for (int row = 1; row <= 5; ++row) {
            QComboBox *c = boxes[row - 1];
            QVERIFY(c->isEditable());
            QCOMPARE(c->currentText(), SearchScreen::prompts[size_t(row)]);
            QCOMPARE(c->accessibleName(), SearchScreen::rowHeadings[size_t(row)]);
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            QCOMPARE(items, SearchScreen::rowItems[size_t(row)]);
        }
        QCOMPARE(s->tonePatternBox->count(), 20);
        QCOMPARE(SearchScreen::rowItems[2], ctx->content.genreNames.mid(1, 7));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(child<QLabel>(s.get(), QStringLiteral("searchCaptions(%1)").arg(i))->text(),
                     QStringLiteral("検索"));
        // Masked: the count and the study buttons are out of sight and reach.
        QVERIFY(s->resultMask->isVisible());
        QCOMPARE(s->hitCount->text(), QStringLiteral("0"));
        for (QWidget *w : {static_cast<QWidget *>(s->hitCount), static_cast<QWidget *>(s->toneQuizButton),
                           static_cast<QWidget *>(s->translationQuizButton),
                           static_cast<QWidget *>(s->answerListButton), static_cast<QWidget *>(s->pinyinQuizButton)})
            QVERIFY(!w->isVisible());
        QCOMPARE(s->resultMask->geometry(), QRect(70, 384, 640, 209));
        const QList<QWidget *> chain = s->kit().tabChain();
        for (QWidget *w : {static_cast<QWidget *>(s->toneQuizButton), static_cast<QWidget *>(s->translationQuizButton),
                           static_cast<QWidget *>(s->answerListButton), static_cast<QWidget *>(s->pinyinQuizButton)})
            QVERIFY(!chain.contains(w));
        QVERIFY(chain.contains(s->tonePatternBox) && chain.contains(s->searchButtons[5]));
        QAccessibleInterface *random = QAccessible::queryAccessibleInterface(s->searchButtons[1]);
        QCOMPARE(random->text(QAccessible::Name), QStringLiteral("検索"));
        QCOMPARE(random->text(QAccessible::Description), QStringLiteral("ランダム検索"));
        QVERIFY(!s->helpButton->pixmap().isNull());
        QVERIFY(prompter.messages.isEmpty());
    }

    void menuEntryFiveOpensSearch()
    {
        startMenu();
        QString seen;
        host.script = [&](QDialog &screen) {
            seen = screen.accessibleName();
            QTest::keyClick(&screen, Qt::Key_Escape);
            return int(screen.result());
        };
        click(toc->menuEntries[5]);
        QCOMPARE(host.shown, QStringList{QStringLiteral("searchScreen")});
        QCOMPARE(seen, QStringLiteral("単語総合検索"));
    }

    void promptsRefuse_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed"); // empty: leave the prompt
        QTest::addColumn<QString>("message");
        for (int row = 1; row <= 5; ++row)
            QTest::addRow("row %d at its prompt", row) << row << QString() << SearchScreen::prompts[size_t(row)];
        const QString count = SearchScreen::prompts[1];
        QTest::newRow("0問") << 1 << QStringLiteral("0問") << count;
        QTest::newRow("600問") << 1 << QStringLiteral("600問") << count;
        QTest::newRow("abc") << 1 << QStringLiteral("abc") << count;
    }

    void promptsRefuse()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        startMenu();
        auto s = openScreen();
        // Every other box has a choice, and an earlier search has a result.
        const QList<QComboBox *> boxes{s->randomCountBox, s->genreBox, s->charCountBox, s->weakPointBox,
                                       s->tonePatternBox};
        for (QComboBox *c : boxes)
            c->setCurrentIndex(0);
        s->freeWordBox->setText(QStringLiteral("静か"));
        click(s->searchButtons[0]);
        QCOMPARE(ctx->termSet, std::vector<int>{1});
        QVERIFY(!s->resultMask->isVisible());

        QComboBox *c = boxes[row - 1];
        c->setCurrentIndex(-1);
        c->setEditText(typed.isEmpty() ? SearchScreen::prompts[size_t(row)] : typed);
        click(child(s.get(), QStringLiteral("searchCaptions(%1)").arg(row)));
        QCOMPARE(prompter.messages, QStringList{message});
        QCOMPARE(ctx->termSet, std::vector<int>{1});
        QCOMPARE(ctx->termSetCount, 1);
        QCOMPARE(s->hitCount->text(), QStringLiteral("1"));
        QVERIFY(!s->resultMask->isVisible());
        QVERIFY(s->toneQuizButton->isVisible());
    }

    void searchResults()
    {
        startMenu();
        auto s = openScreen();
        // One hit: the count, the study buttons, no message.
        s->freeWordBox->setText(QStringLiteral("静か"));
        QTest::keyClick(s->freeWordBox, Qt::Key_Return); // Enter searches the row
        QCOMPARE(ctx->termSetCount, 1);
        QCOMPARE(s->hitCount->text(), QStringLiteral("1"));
        QCOMPARE(s->hitCount->accessibleName(), QStringLiteral("検索結果 1 単語"));
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!s->resultMask->isVisible());
        for (QWidget *w :
             {static_cast<QWidget *>(s->hitCount), static_cast<QWidget *>(s->toneQuizButton),
              static_cast<QWidget *>(s->translationQuizButton), static_cast<QWidget *>(s->answerListButton)})
            QVERIFY(w->isVisible());
        QVERIFY(!s->pinyinQuizButton->isVisible()); // not offered on a fresh record
        QVERIFY(s->kit().tabChain().contains(s->answerListButton));

        QVERIFY(!s->looseLine->isVisible());

        // No hit read exactly, hits read loosely: those are the result, with
        // a line saying how the word was read; no message.
        s->freeWordBox->setText(QStringLiteral("zhe yang"));
        click(s->searchButtons[0]);
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(ctx->termSetCount, 1);
        QCOMPARE(s->hitCount->text(), QStringLiteral("1"));
        QVERIFY(s->looseLine->isVisible());
        QCOMPARE(s->looseLine->text(), QStringLiteral("声調の数字・空白を無視して 1 語"));
        QVERIFY(!s->resultMask->isVisible());
        // The line lies between the count and the study buttons, over neither.
        for (QWidget *w : {static_cast<QWidget *>(s->hitCount), static_cast<QWidget *>(s->toneQuizButton),
                           static_cast<QWidget *>(s->answerListButton)})
            QVERIFY(!s->looseLine->geometry().intersects(w->geometry()));
        // An exact hit shows no such line.
        s->freeWordBox->setText(QStringLiteral("静か"));
        click(s->searchButtons[0]);
        QVERIFY(!s->looseLine->isVisible());

        // No hit: the message, the mask back, the count 0 under it.
        s->weakPointBox->setCurrentIndex(0);
        click(s->searchButtons[4]);
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("検索条件に該当する問題はありませんでした")});
        QCOMPARE(ctx->termSetCount, 0);
        QCOMPARE(s->hitCount->text(), QStringLiteral("0"));
        QVERIFY(s->resultMask->isVisible());
        QVERIFY(!s->toneQuizButton->isVisible() && !s->answerListButton->isVisible() && !s->hitCount->isVisible());

        // A typed random count, searched as typed with Enter, then a picked one.
        s->randomCountBox->lineEdit()->clear();
        QApplication::setActiveWindow(s.get());
        s->randomCountBox->setFocus();
        QTest::keyClicks(s->randomCountBox->lineEdit(), QStringLiteral("1"));
        QTest::keyClick(s->randomCountBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(s->randomCountBox->currentText(), QStringLiteral("1"));
        QCOMPARE(s->hitCount->text(), QStringLiteral("1"));
        s->randomCountBox->setCurrentIndex(1);
        click(s->searchCaptions[1]);
        QCOMPARE(ctx->termSetCount, 10);
        QCOMPARE(s->hitCount->text(), QStringLiteral("10"));
        QCOMPARE(prompter.messages.size(), 1);
    }

    void fullWidthTypedOnTheScreen()
    {
        // A typed "１０問" searches ten terms instead of being refused, and
        // a typed "１声＋４声" finds what the picked "1声＋4声" finds.
        startMenu();
        auto s = openScreen();
        QApplication::setActiveWindow(s.get());
        s->randomCountBox->lineEdit()->clear();
        s->randomCountBox->setFocus();
        commitText(s->randomCountBox->lineEdit(), QStringLiteral("１０問"));
        QTest::keyClick(s->randomCountBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(s->randomCountBox->currentText(), QStringLiteral("１０問"));
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(ctx->termSetCount, 10);
        QCOMPARE(s->hitCount->text(), QStringLiteral("10"));

        s->tonePatternBox->setCurrentIndex(SearchScreen::rowItems[5].indexOf(QStringLiteral("1声＋4声")));
        click(s->searchButtons[5]);
        const QSet<int> picked = keysOf(*ctx);
        s->tonePatternBox->lineEdit()->clear();
        s->tonePatternBox->setFocus();
        commitText(s->tonePatternBox->lineEdit(), QStringLiteral("１声＋４声"));
        click(s->searchCaptions[5]);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!picked.isEmpty());
        QCOMPARE(keysOf(*ctx), picked);
    }

    void weakPointReadsTheFileAtLoad()
    {
        // The menu loaded an empty record; the file meanwhile holds a weak term.
        startMenu();
        QVERIFY(writeSettings(recordWith(Quiz::Translation, 9, 4, 1), ctx->confPath));
        auto s = openScreen();
        s->weakPointBox->setCurrentIndex(SearchScreen::rowItems[4].indexOf(QStringLiteral("日訳正答率30%以下")));
        click(s->searchButtons[4]);
        QCOMPARE(ctx->termSet, std::vector<int>{9});
    }

    void pinyinPairFollowsCoverage()
    {
        startMenu();
        ctx->record = recordCovering(517, 10);
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        ctx->updateCoverage();
        QCOMPARE(toc->pinyinCoverage->text(), QStringLiteral("50"));
        {
            auto s = openScreen();
            click(s->searchButtons[0]);
            QVERIFY(!s->pinyinQuizButton->isVisible());
            QVERIFY(!child(s.get(), QStringLiteral("pinyinQuizCaption"))->isVisible());
            // A grading meanwhile raises the figure; this opening keeps its choice.
            ctx->record = recordCovering(517, 11);
            QVERIFY(writeSettings(ctx->record, ctx->confPath));
            ctx->updateCoverage();
            click(s->searchButtons[0]);
            QVERIFY(!s->pinyinQuizButton->isVisible());
        }
        auto s = openScreen();
        QVERIFY(!s->pinyinQuizButton->isVisible()); // masked
        click(s->searchButtons[0]);
        QVERIFY(s->pinyinQuizButton->isVisible());
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("pinyinQuizCaption"))->text(), QStringLiteral("ﾋﾟﾝｲﾝを解答"));
        QCOMPARE(toc->pinyinCoverage->text(), QStringLiteral("51"));
    }

    // Where the pinyin quiz's button would be: how far the tone quiz is from
    // opening it. A grading that opens it tells the learner once, and the
    // button takes the line's place.
    void pinyinQuizProgressAndOpening()
    {
        startMenu();
        ctx->record = recordCovering(0, 263); // 50 %: one more term opens it
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        s->freeWordBox->setText(QStringLiteral("Zhong1guo2"));
        click(s->searchButtons[0]);
        QCOMPARE(ctx->termSetCount, 1);
        QVERIFY(!s->pinyinQuizButton->isVisible());
        QVERIFY(s->pinyinProgress->isVisible());
        QCOMPARE(s->pinyinProgress->text(), QStringLiteral("声調 50 %／51 % で解放"));
        QVERIFY(s->pinyinProgress->geometry().intersects(s->pinyinQuizButton->geometry()));
        const int term = ctx->termSet[0];
        QVERIFY(term > 263);
        host.script = [&](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("answerBoxes(0)"))
                ->setText(toneDigits(ctx->content.term(term, Pinyin)));
            QTest::keyClick(&d, Qt::Key_F5);
            return int(QDialog::Accepted);
        };
        click(s->toneQuizButton);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].startsWith(QStringLiteral("ﾋﾟﾝｲﾝの問題が解放されました")));
        QVERIFY(s->pinyinQuizButton->isVisible());
        QVERIFY(!s->pinyinProgress->isVisible());
        // Once: a later quiz says nothing more.
        click(s->toneQuizButton);
        QCOMPARE(prompter.messages.size(), 1);
    }

    void loadRefreshesCoverage()
    {
        startMenu();
        QByteArray ones;
        for (int i = 0; i < 517; ++i)
            ones += ",1";
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[STATISTICS]\r\nR_NOGPT=" + ones + "\r\nR_NORPT=" + ones + "\r\n");
        f.close();
        QCOMPARE(toc->translationCoverage->text(), QStringLiteral("0"));
        auto s = openScreen();
        QCOMPARE(toc->translationCoverage->text(), QStringLiteral("100"));
    }

    void studyButtonsOpenTheStudyScreens_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        const std::pair<const char *, const char *> studyButtons[] = {
            {"toneQuiz", "toneQuizScreen"},
            {"translationQuiz", "translationQuizScreen"},
            {"answerList", "answerListScreen"},
            {"pinyinQuiz", "pinyinQuizScreen"},
        };
        for (const auto &[name, screen] : studyButtons)
            for (const char *kind : {"Button", "Caption"})
                QTest::addRow("%s%s", name, kind)
                    << QStringLiteral("%1%2").arg(QLatin1String(name), QLatin1String(kind))
                    << QString::fromLatin1(screen);
    }

    void studyButtonsOpenTheStudyScreens()
    {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        startMenu();
        ctx->record = recordCovering(517, 517); // the pinyin quiz is offered
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        s->charCountBox->setCurrentIndex(3);
        click(s->searchButtons[3]);
        const std::vector<int> found = ctx->termSet;
        QCOMPARE(ctx->termSetCount, 15);
        QuizPhase phase = QuizPhase::GradedWithWrong;
        QString count;
        host.script = [&](QDialog &study) {
            phase = static_cast<StudyScreen &>(study).session().phase();
            if (auto *l = study.findChild<QLabel *>(QStringLiteral("countLabel")))
                count = l->text();
            return int(QDialog::Rejected);
        };
        click(child(s.get(), button));
        QCOMPARE(host.shown, QStringList{screen});
        QCOMPARE(phase, QuizPhase::Answering);
        if (screen != u"answerListScreen")
            QCOMPARE(count, QStringLiteral("15")); // init ran on the search's set
        QCOMPARE(ctx->termSet, found);
        QVERIFY(s->isVisible());
        QVERIFY(!s->resultMask->isVisible());
    }

    void studyAfterARetestWorksOnTheRetestSet()
    {
        startMenu();
        auto s = openScreen();
        s->charCountBox->setCurrentIndex(3);
        click(s->searchButtons[3]);
        QCOMPARE(ctx->termSetCount, 15);
        std::vector<int> missed;
        std::vector<int> seen;
        host.script = [&](QDialog &study) {
            if (study.objectName() == u"toneQuizScreen") {
                // The first ten of the first page right, the rest left empty.
                for (int i = 0; i < 10; ++i)
                    child<QLineEdit>(&study, QStringLiteral("answerBoxes(%1)").arg(i))
                        ->setText(toneDigits(ctx->content.term(ctx->termSet[size_t(i)], Pinyin)));
                missed.assign(ctx->termSet.begin() + 10, ctx->termSet.end());
                auto *grade = child<PictureButton>(&study, QStringLiteral("gradeButton"));
                grade->click(); // 採点
                grade->click(); // 誤答再試験
            } else {
                seen = ctx->termSet;
            }
            return int(QDialog::Rejected);
        };
        click(s->toneQuizButton);
        QCOMPARE(ctx->termSetCount, 5);
        click(s->answerListCaption);
        QCOMPARE(host.shown, (QStringList{QStringLiteral("toneQuizScreen"), QStringLiteral("answerListScreen")}));
        std::sort(seen.begin(), seen.end());
        std::sort(missed.begin(), missed.end());
        QCOMPARE(seen, missed);
        QCOMPARE(s->hitCount->text(), QStringLiteral("15")); // nothing is refreshed
    }

    void escapeLeaves_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("free word") << QStringLiteral("freeWordBox");
        QTest::newRow("drop-down") << QStringLiteral("genreBox");
    }

    void escapeLeaves()
    {
        QFETCH(QString, focus);
        startMenu();
        auto s = openScreen();
        QWidget *w = child(s.get(), focus);
        QWidget *target = w;
        if (auto *c = qobject_cast<QComboBox *>(w))
            target = c->lineEdit();
        QSignalSpy done(s.get(), &QDialog::finished);
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(done.size(), 1);
        QVERIFY(!s->isVisible());
    }

    // Esc in an open list closes the list alone: the query and the results
    // stay; the next Esc leaves.
    void escapeClosesAnOpenListOnly()
    {
        startMenu();
        auto s = openScreen();
        s->freeWordBox->setText(QStringLiteral("静か"));
        click(s->searchButtons[0]);
        QComboBox *c = s->tonePatternBox;
        c->showPopup();
        QVERIFY(c->view()->isVisible());
        QSignalSpy done(s.get(), &QDialog::finished);
        QTest::keyClick(c->view(), Qt::Key_Escape);
        QVERIFY(!c->view()->isVisible());
        QCOMPARE(done.size(), 0);
        QVERIFY(s->isVisible());
        QCOMPARE(s->freeWordBox->text(), QStringLiteral("静か"));
        QCOMPARE(s->hitCount->text(), QStringLiteral("1"));
        QTest::keyClick(c->lineEdit(), Qt::Key_Escape);
        QCOMPARE(done.size(), 1);
    }

    // Enter in any search box, or on a focused 検索, shows the results and
    // the choice of study modes; the same press opens no study screen, the
    // next one acts on the study button the focus went to.
    void enterShowsTheResults_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("onButton");
        for (int row = 0; row < 6; ++row) {
            QTest::addRow("box %d", row) << row << false;
            QTest::addRow("検索 %d", row) << row << true;
        }
    }
    void enterShowsTheResults()
    {
        QFETCH(int, row);
        QFETCH(bool, onButton);
        startMenu();
        ctx->record = recordWith(Quiz::Pinyin, 9, 4, 1); // one weak term
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        QVERIFY(kivora::test::activate(s.get()));
        const QStringList picks{"", "10問", "家庭", "2文字", "ピンイン正答率30%以下", "1声＋4声"};
        QWidget *box = s->freeWordBox;
        if (row == 0) {
            s->freeWordBox->setText(QStringLiteral("xue"));
        } else {
            QComboBox *c = child<QComboBox>(s.get(), QStringList{"", "randomCountBox", "genreBox", "charCountBox",
                                                                 "weakPointBox", "tonePatternBox"}[row]);
            c->setCurrentIndex(SearchScreen::rowItems[size_t(row)].indexOf(picks[row]));
            box = c->lineEdit();
        }
        QWidget *target = onButton ? static_cast<QWidget *>(s->searchButtons[size_t(row)]) : box;
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(host.shown.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(ctx->termSetCount > 0);
        QVERIFY(!s->resultMask->isVisible());
        QCOMPARE(kivora::test::focusName(), QStringLiteral("toneQuizButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(host.shown, QStringList{QStringLiteral("toneQuizScreen")});
    }

    void helpAndExit()
    {
        startMenu();
        auto s = openScreen();
        click(s->helpButton);
        QCOMPARE(host.shown, QStringList{QStringLiteral("helpScreen")});
        QCOMPARE(host.helpTopic, 3);
        click(s->closeButton);
        QCOMPARE(prompter.questions.size(), 1); // answered No: the screen stays
        QVERIFY(s->isVisible());
    }

    // Row by row: each row's box, then its 検索; the study buttons once a
    // search has found terms; round both ways.
    // Without sound the listening quiz has nothing to ask: the button stays,
    // opening it says so in one quiet line, and nothing else happens.
    void listeningNeedsSound()
    {
        startMenu();
        auto s = openScreen();
        s->randomCountBox->setCurrentIndex(1);
        s->search(1);
        QVERIFY(s->listeningQuizButton->isVisible());
        voice.works = false;
        click(s->listeningQuizButton);
        QVERIFY(host.shown.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(s->kit().note()->text(), QStringLiteral("聞き取りには音声が必要です"));
        QVERIFY(s->kit().note()->isVisible());
        QVERIFY(s->listeningQuizButton->isVisible());
        voice.works = true;
        click(s->listeningQuizButton);
        QCOMPARE(host.shown, QStringList{QStringLiteral("listeningQuizScreen")});
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("tabs");     // after each Tab
        QTest::addColumn<QStringList>("backtabs"); // after each Shift+Tab from `from`
        QTest::newRow("rows") << false << "freeWordBox"
                              << QStringList{"searchButtons(0)", "randomCountBox", "searchButtons(1)", "genreBox",
                                             "searchButtons(2)", "charCountBox",   "searchButtons(3)", "weakPointBox",
                                             "searchButtons(4)", "tonePatternBox", "searchButtons(5)", "helpButton",
                                             "closeButton",      "backButton",     "freeWordBox"}
                              << QStringList{"backButton", "closeButton"};
        QTest::newRow("study buttons after a search")
            << true << "searchButtons(5)"
            << QStringList{"toneQuizButton", "translationQuizButton", "answerListButton", "listeningQuizButton",
                           "helpButton"}
            << QStringList{"tonePatternBox", "searchButtons(4)"};
    }
    void tabOrder()
    {
        QFETCH(bool, searched);
        QFETCH(QString, from);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, backtabs);
        startMenu();
        auto s = openScreen();
        QVERIFY(kivora::test::activate(s.get()));
        QCOMPARE(kivora::test::focusName(), QStringLiteral("freeWordBox"));
        if (searched) {
            s->randomCountBox->setCurrentIndex(1);
            s->search(1);
            QCOMPARE(kivora::test::focusName(), QStringLiteral("toneQuizButton")); // the first study button
        }
        child(s.get(), from)->setFocus(Qt::TabFocusReason);
        QCOMPARE(kivora::test::tabWalk(tabs.size()), tabs);
        child(s.get(), from)->setFocus(Qt::TabFocusReason);
        QCOMPARE(kivora::test::tabWalk(backtabs.size(), true), backtabs);
    }

    void keys_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("focus"); // empty: where the screen put it
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("F1 from the free word box") << false << "" << int(Qt::Key_F1) << QStringList{"helpScreen 3"};
        QTest::newRow("F1 from a drop-down") << false << "genreBox" << int(Qt::Key_F1) << QStringList{"helpScreen 3"};
        QTest::newRow("Enter on a focused 検索")
            << false << "searchButtons(1)" << int(Qt::Key_Return) << QStringList{"found 10"};
        QTest::newRow("Space on 検索 at its prompt")
            << false << "searchButtons(2)" << int(Qt::Key_Space) << QStringList{"ジャンルを選んでください"};
        QTest::newRow("Space on 声調を解答")
            << true << "toneQuizButton" << int(Qt::Key_Space) << QStringList{"toneQuizScreen", "found 10"};
        QTest::newRow("Enter on 戻る") << false << "backButton" << int(Qt::Key_Return) << QStringList{"closed"};
        QTest::newRow("Esc from a 検索") << false << "searchButtons(3)" << int(Qt::Key_Escape) << QStringList{"closed"};
    }
    void keys()
    {
        QFETCH(bool, searched);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        startMenu();
        auto s = openScreen();
        QVERIFY(kivora::test::activate(s.get()));
        s->randomCountBox->setCurrentIndex(1);
        if (searched)
            s->search(1);
        QStringList seen;
        host.script = [&](QDialog &d) {
            seen << (d.objectName() == u"helpScreen" ? QStringLiteral("helpScreen %1").arg(host.helpTopic)
                                                     : d.objectName());
            return int(QDialog::Rejected);
        };
        if (!focus.isEmpty())
            child(s.get(), focus)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        seen += prompter.messages;
        if (s->hitCount->isVisible())
            seen << QStringLiteral("found ") + s->hitCount->text();
        if (!s->isVisible())
            seen << QStringLiteral("closed");
        QCOMPARE(seen, events);
    }

    // Six buttons named 検索, one for each row, and each study button once.
    void accessibleTree_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QStringList>("buttons");
        const QStringList always{"検索", "検索", "検索", "検索", "検索", "検索", "戻る", "ヘルプ", "終了"};
        QTest::newRow("masked") << false << always;
        QTest::newRow("after a search") << true
                                        << always + QStringList{"声調を解答", "日訳を解答", "解答を確認", "聞き取り"};
    }
    void accessibleTree()
    {
        QFETCH(bool, searched);
        QFETCH(QStringList, buttons);
        startMenu();
        auto s = openScreen();
        if (searched) {
            s->randomCountBox->setCurrentIndex(1);
            s->search(1);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(s.get())->text(QAccessible::Name),
                 QStringLiteral("単語総合検索"));
        QStringList heard = kivora::test::heardButtons(s.get());
        heard.sort();
        buttons.sort();
        QCOMPARE(heard, buttons);
    }

    void hoverIsExclusiveAmongSearchButtons()
    {
        startMenu();
        auto s = openScreen();
        kivora::test::moveOver(s->backButton);
        kivora::test::moveOver(s->searchCaptions[2]);
        kivora::test::moveOver(s->searchCaptions[3]);
        QVERIFY(!s->searchButtons[2]->isLit());
        QVERIFY(s->searchButtons[3]->isLit());
        QVERIFY(s->backButton->isLit()); // only the six search buttons exclude each other
    }
};

QTEST_MAIN(TstSearch)
#include "tst_search.moc"
