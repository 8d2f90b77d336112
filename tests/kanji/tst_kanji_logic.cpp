// SPDX-License-Identifier: GPL-3.0-or-later
// Page arithmetic, chart geometry and the exam's lists, without a display.
#include "core/kanji/kanjilogic.h"

#include <QtTest>

#include <set>

using namespace kivora;

// One Content shared by every slot. pentaChart reads kanji scores and terms from it.
class TstBrowserLogic : public QObject {
    Q_OBJECT
    Content c = buildContent();

private slots:
    // Ten kanji to a page, with partial pages rounded up: 582 kanji give 58 full pages and one
    // page of 2, so 59 pages.
    void pageCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("総合") << 582 << 59;
        QTest::newRow("ヒアリング") << 352 << 36;
        QTest::newRow("筆記単語") << 308 << 31;
        QTest::newRow("筆記文") << 354 << 36;
        QTest::newRow("TOP10") << 10 << 1;
        QTest::newRow("eleven") << 11 << 2;
        // An empty list still has one page, so page 1 always exists.
        QTest::newRow("empty") << 0 << 1;
    }
    void pageCounts()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QCOMPARE(kanjiListPages(count), pages);
    }

    // Next is offered only before the last page, and back only after the first. A single page
    // offers neither.
    void navigation_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("before");
        QTest::newRow("single page") << 1 << 1 << false << false;
        QTest::newRow("first") << 1 << 59 << true << false;
        QTest::newRow("middle") << 30 << 59 << true << true;
        QTest::newRow("last") << 59 << 59 << false << true;
        QTest::newRow("second of two") << 2 << 2 << false << true;
    }
    void navigation()
    {
        QFETCH(int, page);
        QFETCH(int, pages);
        const PageNav nav = pageNav(page, pages);
        QTEST(nav.next, "next");
        QTEST(nav.before, "before");
    }

    // Pages count from 1 and rows from 0. The resulting list position is zero-based: page 2, row 3
    // gives 10 + 3 = 13, and page 59, row 1 gives 581.
    void positionsAndTexts()
    {
        QCOMPARE(listPosition(2, 3), 13);
        QCOMPARE(listPosition(59, 1), 581);
        // rankText takes the zero-based position and shows it counted from 1.
        QCOMPARE(rankText(0), QStringLiteral("第1位."));
        QCOMPARE(rankText(581), QStringLiteral("第582位."));
        // cardRankText shows position + 1 over the list's length: position 4 of 582 reads 5/582.
        QCOMPARE(cardRankText(4, 582), QStringLiteral("5/582位"));
        QCOMPARE(cardRankText(9, 10), QStringLiteral("10/10位"));
    }

    // The levels run along the chart's five axes in the order given on the levels column.
    void chart_data()
    {
        QTest::addColumn<int>("ckey");
        QTest::addColumn<QList<int>>("levels"); // up, upper left, lower left, lower right, upper right
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QPoint>("lowerLeft");
        QTest::addColumn<QPoint>("lowerRight");
        // No word-question score: the lower-right vertex sits on the centre.
        QTest::newRow("的, 3 terms") << 1 << QList<int>{10, 10, 3, 0, 10} << QStringList{"10", "10", "3", "0", "10"}
                                     << QPoint(513, 253) << QPoint(532, 228);
        // Thirteen related terms: the terms axis stops at 10.
        QTest::newRow("学, 13 terms") << 25 << QList<int>{8, 7, 10, 6, 6} << QStringList{"8", "7", "10", "6", "6"}
                                      << QPoint(474, 308) << QPoint(566, 275);
        QTest::newRow("one term") << 4 << QList<int>{9, 10, 1, 0, 8} << QStringList{"9", "10", "1", "0", "8"}
                                  << QPoint(526, 236) << QPoint(532, 228);
    }
    void chart()
    {
        QFETCH(int, ckey);
        QFETCH(QList<int>, levels);
        QFETCH(QStringList, labels);
        // Each vertex must be the table point for its axis at that level, which ties the chart to
        // the grid that pentaPoints checks.
        const PentaChart ch = pentaChart(c, ckey);
        for (int axis = 0; axis < 5; ++axis) {
            QCOMPARE(ch.levels[size_t(axis)], levels[axis]);
            QCOMPARE(ch.labels[size_t(axis)], labels[axis]);
            QCOMPARE(ch.vertices[size_t(axis)], c.pentaPoint(axis, levels[axis]));
        }
        QTEST(ch.vertices[AxisLowerLeft], "lowerLeft");
        QTEST(ch.vertices[AxisLowerRight], "lowerRight");
    }

    void chartDescribesLevelsInWords()
    {
        // One phrase for each axis, in axis order, with its level, separated by the Japanese
        // comma.
        QCOMPARE(chartDescription(pentaChart(c, 1)),
                 QStringLiteral("総合 10、ヒアリング 10、関連単語 3、筆記単語 0、筆記文 10"));
    }

    void relatedTerms()
    {
        QCOMPARE(c.kanji(1).terms, (std::vector<int>{30, 31, 432}));
        QCOMPARE(c.kanji(2).terms, (std::vector<int>{230, 319}));
    }

    // Three lists, each of ten different kanji within the table. The counts never rise from one
    // rank to the next.
    void top10Lists()
    {
        const QStringList titles{"最重要漢字TOP10", "ヒアリング漢字TOP10", "筆記TOP10"};
        for (int entry = 1; entry <= 3; ++entry) {
            const Top10List &l = top10List(entry);
            QCOMPARE(l.title, titles[entry - 1]);
            std::set<int> keys(l.ckeys.begin(), l.ckeys.end());
            QCOMPARE(int(keys.size()), 10);
            QVERIFY(*keys.begin() >= 1 && *keys.rbegin() <= charCount);
            for (size_t r = 1; r < 10; ++r)
                QVERIFY(l.counts[r] <= l.counts[r - 1]);
        }
        QCOMPARE(top10List(1).counts[0], 56);
        QCOMPARE(top10List(3).ckeys[0], 33);
        QCOMPARE(top10List(3).counts[0], 11);
        QCOMPARE(top10List(3).ckeys[9], 38);
        QCOMPARE(top10List(3).counts[9], 7);
        QCOMPARE(top10List(2).ckeys[4], 181);
        // Comment 0 is the one shown with no entry chosen; 1..3 belong to the menu's entries.
        QVERIFY(examComment(0).startsWith(QStringLiteral("2003年11月16日")));
        QVERIFY(examComment(3).startsWith(QStringLiteral("筆記で頻出")));
    }
};

QTEST_GUILESS_MAIN(TstBrowserLogic)
#include "tst_kanji_logic.moc"
