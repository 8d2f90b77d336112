// SPDX-License-Identifier: GPL-3.0-or-later
// The kanji lists, the kanji card and the exam analysis, driven offscreen
// from the main menu as the learner reaches them.
#include "../menutest.h"
#include "app/mainmenu.h"
#include "app/splash.h"
#include "core/kanji/kanjilogic.h"
#include "gui/kanji/exammenu.h"
#include "gui/kanji/examtop10screen.h"
#include "gui/kanji/kanjicard.h"
#include "gui/kanji/kanjilistscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/study/studyscreen.h"
#include "tests/scripted.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace kivora;
using namespace kivora::test;

namespace {

// A list page's row control by column name and row: rowNumbers, latterColumn
// or termCounts.
QLabel *rowLabel(QWidget *list, const char *column, int b)
{
    // Row controls are named "<column>(<row>)"; for example, rowNumbers at row 3 is
    // "rowNumbers(3)".
    return child<QLabel>(list, QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(b));
}

KanjiPicture *kanjiAt(QWidget *list, int b)
{
    // The kanji button of row b on the current page, named "kanjiPictures(b)".
    return child<KanjiPicture>(list, QStringLiteral("kanjiPictures(%1)").arg(b));
}

QLabel *label(QWidget *screen, const QString &name)
{
    return child<QLabel>(screen, name);
}

PictureButton *button(QWidget *screen, const QString &name)
{
    return child<PictureButton>(screen, name);
}

// One of the exam menu's three entries, 1..3.
PictureButton *menuEntry(QWidget *menu, int i)
{
    return button(menu, QStringLiteral("menuEntries(%1)").arg(i));
}

// Counts the visible rows on a page. Returns −1 if a hidden slot still holds a picture or a rank
// text, so comparing with a row count also catches leftovers from an earlier page.
int shownRows(KanjiPagesScreen &list)
{
    int n = 0;
    for (int b = 0; b < rowsPerPage; ++b) {
        const bool shown = !kanjiAt(&list, b)->isHidden();
        // Rows fill from the top; a hidden slot holds no picture and no text.
        if (shown)
            ++n;
        else if (!kanjiAt(&list, b)->picture().isNull() || !rowLabel(&list, "rowNumbers", b)->text().isEmpty())
            return -1;
    }
    return n;
}

} // namespace

// Every screen the menu shows goes through host.script. It looks up the screen's objectName in on,
// runs that handler while the dialog is open, and then returns Rejected, so each screen closes
// when its handler ends.
class TstBrowser : public MenuTest {
    Q_OBJECT

    // What to do with each screen while it is open, by objectName.
    std::map<QString, std::function<void(QDialog &)>> on;

    // The caller must pass a dialog of type T, because the result of the cast is dereferenced
    // without a check.
    template <typename T> static T &as(QDialog &d) { return *qobject_cast<T *>(&d); }

    // Main menu entries: 1 to 4 open the four category lists, and 6 opens the exam menu.
    void openMenuEntry(int i) { toc->openEntry(i); }

    // A card on kanji list position pos of the 総合 order.
    std::unique_ptr<KanjiCard> overallCard(int pos)
    {
        // Type 1 with the overall list makes card positions follow the key order: position p shows
        // kanji p + 1.
        ctx->selections.charListType = 1;
        buildOverallCharList(ctx->selections);
        // The card is parented to the main menu but owned by the returned pointer. Replacing or
        // resetting that pointer destroys the card.
        auto card = std::make_unique<KanjiCard>(*ctx, toc.get());
        card->openAt(pos);
        card->show();
        return card;
    }

    // Opens the screen the way the learner reaches it (a card on the first
    // kanji of 総合, the TOP10 list of the whole exam) and runs body there.
    void reach(const QString &screen, const std::function<void(QDialog &)> &body)
    {
        // Handlers for the screens on the way: the exam menu opens its first TOP10 list, and a
        // kanji list opens the card on its first row. They capture nothing, so they stay valid
        // after reach returns.
        on["examMenu"] = [&](QDialog &d) { as<ExamMenu>(d).openEntry(1); };
        on["kanjiListScreen"] = [&](QDialog &d) { static_cast<KanjiPagesScreen &>(d).openKanji(0); };
        // When screen is itself one of those on the way, body replaces its handler, and the chain
        // stops there.
        on[screen] = body; // screens it opens in turn only show
        // Screens whose name starts with "exam" are reached from entry 6, and all others from the
        // overall list, entry 1.
        openMenuEntry(screen.startsWith(QLatin1String("exam")) ? 6 : 1);
    }

private slots:
    void initTestCase() { setupFonts(); }

    // Each slot gets a fresh context and no leftover handlers. The seed fixes the order of each
    // shuffled term set, so studyButtonsFillTheTermSet sees the same rounds on every run.
    void init()
    {
        freshContext();
        on.clear();
        host.script = [this](QDialog &d) {
            const auto it = on.find(d.objectName());
            if (it != on.end())
                it->second(d);
            // Always Rejected, whatever the handler did.
            return int(QDialog::Rejected);
        };
        startMenu();
        ctx->random.seed(7);
    }

    void cleanup() { dropContext(); }

    // page = pageDowns + 1, and its first rank is pageDowns × 10 + 1. On the last pages, 58
    // presses give page 59, rank 581 and 582 − 580 = 2 rows; 30 presses on 筆記単語 give rank 301 and
    // 308 − 300 = 8 rows.
    void listPages_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("pageDowns");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("firstRank");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("pages");
        QTest::newRow("総合 first") << 1 << 0 << "総合出る順"
                                    << "第1位." << 10 << true << false << "582"
                                    << "/59";
        QTest::newRow("総合 middle") << 1 << 29 << "総合出る順"
                                     << "第291位." << 10 << true << true << "582"
                                     << "/59";
        QTest::newRow("総合 last") << 1 << 58 << "総合出る順"
                                   << "第581位." << 2 << false << true << "582"
                                   << "/59";
        QTest::newRow("ヒアリング last") << 2 << 35 << "ヒアリング出る順"
                                         << "第351位." << 2 << false << true << "352"
                                         << "/36";
        QTest::newRow("筆記単語 last") << 3 << 30 << "筆記単語出る順"
                                       << "第301位." << 8 << false << true << "308"
                                       << "/31";
        QTest::newRow("筆記文 first") << 4 << 0 << "筆記文出る順"
                                      << "第1位." << 10 << true << false << "354"
                                      << "/36";
    }
    void listPages()
    {
        QFETCH(int, entry);
        QFETCH(int, pageDowns);
        QFETCH(QString, caption);
        QFETCH(QString, firstRank);
        QFETCH(int, rows);
        QFETCH(bool, next);
        QFETCH(bool, before);
        bool seen = false;
        // seen shows that the list was opened at all. A handler that never ran would otherwise
        // pass in silence.
        on["kanjiListScreen"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<KanjiListScreen>(d);
            QCOMPARE(list.currentPage(), 1);
            QCOMPARE(label(&list, QStringLiteral("listTitle"))->text(), caption);
            QCOMPARE(list.accessibleName(), caption);
            for (int i = 0; i < pageDowns; ++i)
                QTest::keyClick(&list, Qt::Key_PageDown);
            const int page = pageDowns + 1;
            QCOMPARE(label(&list, QStringLiteral("currentPageLabel"))->text(), QString::number(page));
            // QTEST compares with the data column of that name.
            QTEST(label(&list, QStringLiteral("pageCountLabel"))->text(), "pages");
            QTEST(label(&list, QStringLiteral("countLabel"))->text(), "count");
            QCOMPARE(rowLabel(&list, "rowNumbers", 0)->text(), firstRank);
            QCOMPARE(shownRows(list), rows);
            // The buttons show exactly when a step is possible in their direction.
            QCOMPARE(!button(&list, QStringLiteral("nextButton"))->isHidden(), next);
            QCOMPARE(!button(&list, QStringLiteral("nextButton"))->isHidden(), next);
            QCOMPARE(!button(&list, QStringLiteral("previousButton"))->isHidden(), before);
            QCOMPARE(!button(&list, QStringLiteral("previousButton"))->isHidden(), before);
            // The keys stop at the ends.
            QTest::keyClick(&list, next ? Qt::Key_PageUp : Qt::Key_PageDown);
            if (!next)
                QCOMPARE(list.currentPage(), page);
            if (!before)
                QCOMPARE(list.currentPage(), 1);
            // Fewer than ten rows only happens on the last page. PageDown just left it there, so
            // PageUp leads to a full page.
            if (rows < 10) {
                // Back from a short last page, every row is filled again.
                QCOMPARE(list.currentPage(), page);
                QTest::keyClick(&list, Qt::Key_PageUp);
                QCOMPARE(list.currentPage(), page - 1);
                QCOMPARE(shownRows(list), 10);
                shot(&list, QStringLiteral("list_last_page_back"));
            }
            if (entry == 1 && page == 1)
                shot(&list, QStringLiteral("list_first_page"));
        };
        // Returns after the list's handler has run and the list has closed.
        openMenuEntry(entry);
        QVERIFY(seen);
        QCOMPARE(host.shown, QStringList{"kanjiListScreen"});
    }

    void listRowsShowTheStoredFields()
    {
        bool seen = false;
        on["kanjiListScreen"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<KanjiListScreen>(d);
            QCOMPARE(rowLabel(&list, "latterColumn", 0)->text(), QStringLiteral("1000 ")); // as stored, space and all
            QCOMPARE(rowLabel(&list, "termCounts", 0)->text(), QStringLiteral("3個"));
            QCOMPARE(rowLabel(&list, "termCounts", 1)->text(), QStringLiteral("2個")); // "230,319"
            QCOMPARE(kanjiAt(&list, 0)->accessibleName(), QStringLiteral("第1位 的"));
            QVERIFY(!kanjiAt(&list, 0)->picture().isNull());
            QCOMPARE(kanjiAt(&list, 0)->size(), QSize(57, 57));
            QCOMPARE(kanjiAt(&list, 0)->cursor().shape(), Qt::BitmapCursor);
            // 58 presses reach page 59, whose row 0 is rank 581 and row 1 is the last kanji.
            for (int k = 0; k < 58; ++k)
                QTest::keyClick(&list, Qt::Key_PageDown);
            QCOMPARE(rowLabel(&list, "rowNumbers", 1)->text(), QStringLiteral("第582位."));
            QCOMPARE(rowLabel(&list, "latterColumn", 1)->text(), QStringLiteral("5 "));
            QCOMPARE(rowLabel(&list, "termCounts", 1)->text(), QStringLiteral("1個"));
            shot(&list, QStringLiteral("list_last_page"));
        };
        openMenuEntry(1);
        QVERIFY(seen);

        // The listening order shows the listening score.
        seen = false;
        on["kanjiListScreen"] = [&](QDialog &d) {
            seen = true;
            // The second list shows the listening score of kanji 1, 708 as in the table, with its
            // stored space.
            QCOMPARE(rowLabel(&d, "latterColumn", 0)->text(), QStringLiteral("708 "));
        };
        openMenuEntry(2);
        QVERIFY(seen);
    }

    void hoverBordersTheKanji()
    {
        bool seen = false;
        on["kanjiListScreen"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<KanjiListScreen>(d);
            // Moving to a second kanji must leave the first one bordered as well. Only a move onto
            // bare background clears them.
            moveOver(kanjiAt(&list, 2));
            moveOver(kanjiAt(&list, 7));
            QVERIFY(kanjiAt(&list, 2)->isBordered());
            QVERIFY(kanjiAt(&list, 7)->isBordered());
            moveOver(button(&list, QStringLiteral("nextButton")));
            QVERIFY(button(&list, QStringLiteral("nextButton"))->isLit());
            moveOver(&list, barePoint(&list));
            for (int b = 0; b < rowsPerPage; ++b)
                QVERIFY(!kanjiAt(&list, b)->isBordered());
            QVERIFY(!button(&list, QStringLiteral("nextButton"))->isLit());
        };
        openMenuEntry(1);
        QVERIFY(seen);
    }

    void kanjiClickOpensCardAtItsPosition()
    {
        bool cardSeen = false;
        on["kanjiListScreen"] = [&](QDialog &d) {
            auto &list = as<KanjiListScreen>(d);
            // Page 2, row 3 is position 10 + 3 = 13, which the card shows as 14/582.
            QTest::keyClick(&list, Qt::Key_PageDown);
            QTest::mouseClick(kanjiAt(&list, 3), Qt::LeftButton);
            // The click opens the card, and the card's handler ends before the click returns, so
            // cardSeen is already set.
            QVERIFY(cardSeen);
            QCOMPARE(list.currentPage(), 2); // unchanged under the card
            QCOMPARE(rowLabel(&list, "rowNumbers", 0)->text(), QStringLiteral("第11位."));
            // Escape on the list closes the list itself.
            QTest::keyClick(&list, Qt::Key_Escape);
            QVERIFY(list.isHidden());
        };
        on["kanjiCard"] = [&](QDialog &d) {
            cardSeen = true;
            auto &card = as<KanjiCard>(d);
            QCOMPARE(card.position(), 13);
            QCOMPARE(child<QLabel>(&card, QStringLiteral("countLabel(0)"))->text(), QStringLiteral("14/582位"));
            QCOMPARE(child<QLabel>(&card, QStringLiteral("listTitle"))->text(), QStringLiteral("総合出る順"));
            QCOMPARE(card.accessibleName(), QStringLiteral("漢字データ"));
            QCOMPARE(child<QLabel>(&card, QStringLiteral("kanjiPicture"))->accessibleName(),
                     ctx->content.kanji(ctx->selections.charList[13]).written);
        };
        openMenuEntry(1);
        QCOMPARE(host.shown, (QStringList{"kanjiListScreen", "kanjiCard"}));
    }

    void keyboardOpensTheCard()
    {
        bool cardSeen = false;
        on["kanjiListScreen"] = [&](QDialog &d) {
            auto &list = as<KanjiListScreen>(d);
            // Key events reach the focused widget only once the window is active, hence the wait.
            list.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&list));
            kanjiAt(&list, 6)->setFocus(Qt::TabFocusReason);
            // Row 6 on page 1 of the listening list is position 6.
            QTest::keyClick(kanjiAt(&list, 6), Qt::Key_Return);
        };
        on["kanjiCard"] = [&](QDialog &d) {
            cardSeen = true;
            QCOMPARE(as<KanjiCard>(d).position(), 6);
        };
        openMenuEntry(2);
        QVERIFY(cardSeen);
    }

    void cardStepsWithinItsList()
    {
        auto card = overallCard(0);
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("previousButton"))->isHidden());
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("previousButton"))->isHidden());
        QVERIFY(!child<PictureButton>(&*card, QStringLiteral("nextButton"))->isHidden());
        // PageUp on the first card does nothing, because there is no earlier kanji.
        QTest::keyClick(card.get(), Qt::Key_PageUp);
        QCOMPARE(card->position(), 0);
        // A click on the centre of the caption counts as a click on the button.
        QTest::mouseClick(child<PictureButton>(&*card, QStringLiteral("nextButton")), Qt::LeftButton, {},
                          child<PictureButton>(&*card, QStringLiteral("nextButton"))->captionRect().center());
        QCOMPARE(card->position(), 1);
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(0)"))->text(), QStringLiteral("2/582位"));
        QVERIFY(!child<PictureButton>(&*card, QStringLiteral("previousButton"))->isHidden());

        // Assigning to card destroys the first card before the test goes on with the new one.
        card = overallCard(580);
        QVERIFY(!child<PictureButton>(&*card, QStringLiteral("nextButton"))->isHidden());
        QTest::keyClick(card.get(), Qt::Key_PageDown);
        QCOMPARE(card->position(), 581);
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(0)"))->text(), QStringLiteral("582/582位"));
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("nextButton"))->isHidden());
        // PageDown on the last card stays at 581, while PageUp still steps back.
        QTest::keyClick(card.get(), Qt::Key_PageDown);
        QCOMPARE(card->position(), 581);
        QTest::keyClick(card.get(), Qt::Key_PageUp);
        QCOMPARE(card->position(), 580);
    }

    void cardTermsAndChart_data()
    {
        QTest::addColumn<int>("ckey");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("termLevel");
        QTest::addColumn<QPoint>("lowerLeft");
        // Kanji 25 has thirteen terms, but its terms axis shows only 10. The lower-left points
        // match chart_data in the logic tests.
        QTest::newRow("13 terms") << 25 << 13 << "10" << QPoint(474, 308);
        QTest::newRow("one term") << 4 << 1 << "1" << QPoint(526, 236);
        QTest::newRow("的") << 1 << 3 << "3" << QPoint(513, 253);
    }
    void cardTermsAndChart()
    {
        QFETCH(int, ckey);
        QFETCH(int, pictures);
        auto card = overallCard(ckey - 1); // the 総合 order is the key order
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(1)"))->text(), QString::number(pictures));
        // All thirteen slots exist. Only the first count of them are shown and hold a picture.
        for (int i = 0; i < 13; ++i) {
            LabelButton *t = child<LabelButton>(&*card, QStringLiteral("relatedTerms(%1)").arg(i));
            QCOMPARE(!t->isHidden(), i < pictures);
            QCOMPARE(t->pixmap().isNull(), i >= pictures);
        }
        const std::vector<int> keys = ctx->content.kanji(ckey).terms;
        QCOMPARE(child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)"))->accessibleName(),
                 ctx->content.termWritten(keys[0]));
        QVERIFY(!child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)"))->accessibleName().isEmpty());
        QTEST(child<QLabel>(&*card, QStringLiteral("chartLabels(2)"))->text(), "termLevel");
        QTEST(child<PentaChartView>(&*card, QStringLiteral("penta"))->vertices()[AxisLowerLeft], "lowerLeft");
        if (ckey == 1) {
            QCOMPARE(child<PentaChartView>(&*card, QStringLiteral("penta"))->vertices()[AxisLowerRight],
                     QPoint(532, 228));
            QCOMPARE(child<QLabel>(&*card, QStringLiteral("chartLabels(3)"))->text(), QStringLiteral("0"));
            QCOMPARE(child<PentaChartView>(&*card, QStringLiteral("penta"))->accessibleDescription(),
                     QStringLiteral("総合 10、ヒアリング 10、関連単語 3、筆記単語 0、筆記文 10"));
            shot(card.get(), QStringLiteral("card_3_terms"));
        }
        if (pictures == 13)
            shot(card.get(), QStringLiteral("card_13_terms"));
        if (pictures == 1)
            shot(card.get(), QStringLiteral("card_1_term"));
        // The chart is drawn red at its vertices.
        const QImage img = card->grab().toImage();
        const QPoint up = child<PentaChartView>(&*card, QStringLiteral("penta"))->vertices()[AxisUp];
        const QColor c = img.pixelColor(up * img.devicePixelRatio());
        QVERIFY2(c.red() > 200 && c.green() < 80 && c.blue() < 80, qPrintable(c.name()));
    }

    void steppingClearsLeftoverTermSlots()
    {
        auto card = overallCard(64); // kanji 65: five terms; kanji 66: two
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(1)"))->text(), QStringLiteral("5"));
        QVERIFY(!child<LabelButton>(&*card, QStringLiteral("relatedTerms(4)"))->pixmap().isNull());
        // Moves on to kanji 66. Slots 2 to 4, which held terms of kanji 65, must be emptied and
        // hidden.
        card->nextPage();
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(1)"))->text(), QStringLiteral("2"));
        for (int i = 2; i <= 4; ++i) {
            QVERIFY(child<LabelButton>(&*card, QStringLiteral("relatedTerms(%1)").arg(i))->pixmap().isNull());
            QVERIFY(child<LabelButton>(&*card, QStringLiteral("relatedTerms(%1)").arg(i))->isHidden());
        }
        QVERIFY(!child<LabelButton>(&*card, QStringLiteral("relatedTerms(1)"))->pixmap().isNull());
    }

    void pinyinQuizOfferedAbove50_data()
    {
        // The menu's figure is the mean of both typed quizzes; the tone quiz's
        // own share above 50 opens the pinyin quiz as well.
        QTest::addColumn<int>("toneTerms");
        QTest::addColumn<int>("pinyinTerms");
        QTest::addColumn<int>("coverage");
        QTest::addColumn<bool>("shown");
        // Shares are cut down to whole percent, not rounded. Ten tone answers and all pinyin
        // answers give (10/517 + 517/517) / 2 = 50.97 %, shown as 50; eleven give 51.06 %, shown
        // as 51.
        QTest::newRow("figure 50") << 10 << 517 << 50 << false;
        QTest::newRow("figure 51") << 11 << 517 << 51 << true;
        // The tone quiz alone: 263/517 = 50.87 % stays closed, and 264/517 = 51.06 % opens. The
        // menu's figure is half of that, 25.
        QTest::newRow("tone 50") << 263 << 0 << 25 << false;
        QTest::newRow("tone 51") << 264 << 0 << 25 << true;
    }
    void pinyinQuizOfferedAbove50()
    {
        QFETCH(int, toneTerms);
        QFETCH(int, pinyinTerms);
        QFETCH(int, coverage);
        QFETCH(bool, shown);
        for (int k = 1; k <= toneTerms; ++k)
            recordAnswer(ctx->record, Quiz::Tone, k, true);
        for (int k = 1; k <= pinyinTerms; ++k)
            recordAnswer(ctx->record, Quiz::Pinyin, k, true);
        // The menu figure is recomputed from the record only by this call.
        ctx->updateCoverage();
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QString::number(coverage));
        auto card = overallCard(0);
        QCOMPARE(!child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->isHidden(), shown);
        QCOMPARE(!child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->isHidden(), shown);
        // Decided when the card loads, not while it stays open.
        recordAnswer(ctx->record, Quiz::Pinyin, shown ? 12 : 11, true);
        ctx->updateCoverage();
        card->nextPage();
        QCOMPARE(!child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->isHidden(), shown);
    }

    // Where the pinyin quiz's button would be, the card says how far the
    // tone quiz is from opening it.
    void pinyinQuizProgressOnTheCard_data()
    {
        QTest::addColumn<int>("toneTerms");
        QTest::addColumn<QString>("progress"); // empty: the button instead
        QTest::newRow("fresh") << 0 << "声調 0 %／51 % で解放";
        // 249 of 517 terms is 48.16 %, shown as 48.
        QTest::newRow("48") << 249 << "声調 48 %／51 % で解放";
        QTest::newRow("open") << 264 << "";
    }
    void pinyinQuizProgressOnTheCard()
    {
        QFETCH(int, toneTerms);
        QFETCH(QString, progress);
        for (int k = 1; k <= toneTerms; ++k)
            recordAnswer(ctx->record, Quiz::Tone, k, true);
        auto card = overallCard(0);
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->isVisible(), !progress.isEmpty());
        QCOMPARE(child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->isVisible(), progress.isEmpty());
        if (!progress.isEmpty()) {
            QCOMPARE(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->text(), progress);
            // The progress line takes the button's place: its geometry contains the button's
            // centre.
            QVERIFY(
                child<QLabel>(&*card, QStringLiteral("pinyinProgress"))
                    ->geometry()
                    .contains(child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->geometry().center()));
            // The whole text fits the label's width, so no part of it is clipped.
            QVERIFY(
                child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->fontMetrics().horizontalAdvance(progress) <=
                child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->width());
        }
        shot(card.get(), QStringLiteral("card_progress_%1").arg(toneTerms));
    }

    // A quiz from the card that opens the pinyin quiz says so once, and the
    // card offers it at once.
    void cardTellsWhenThePinyinQuizOpens()
    {
        for (int k = 1; k <= 263; ++k) // 50 %: one more term opens it
            recordAnswer(ctx->record, Quiz::Tone, k, true);
        auto card = overallCard(24); // kanji 25: thirteen terms
        const std::vector<int> terms = ctx->content.kanji(25).terms;
        // At least one of the card's terms is not yet recorded, so answering all of them raises
        // the share past 50 %.
        QVERIFY(std::any_of(terms.begin(), terms.end(), [](int t) { return t > 263; }));
        QVERIFY(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->isVisible());
        on["toneQuizScreen"] = [&](QDialog &d) {
            // Thirteen terms, twelve answer boxes to a page: before term 12 the quiz turns the
            // page, and box i % 12 takes it.
            for (int i = 0; i < int(terms.size()); ++i) {
                if (i == 12)
                    QTest::keyClick(&d, Qt::Key_PageDown);
                const int t = ctx->selections.termSet[size_t(i)];
                d.findChild<QLineEdit *>(QStringLiteral("answerBoxes(%1)").arg(i % 12))
                    ->setText(toneDigits(ctx->content.term(t).pinyin));
            }
            QTest::keyClick(&d, Qt::Key_F5);
        };
        child<PictureButton>(&*card, QStringLiteral("toneQuizButton"))->click();
        // Exactly one message for the quiz that crossed the line.
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].startsWith(QStringLiteral("ﾋﾟﾝｲﾝの問題が解放されました")));
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("pinyinQuizButton"))->isVisible());
        QVERIFY(!child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->isVisible());
        // A second quiz from the same card adds no message; the count stays at 1.
        child<PictureButton>(&*card, QStringLiteral("toneQuizButton"))->click();
        QCOMPARE(prompter.messages.size(), 1);
    }

    // A quiz that brings the pinyin quiz nearer without opening it moves the
    // card's line at once.
    void cardProgressFollowsAGrading()
    {
        // 249 terms is 48 %. The card's thirteen terms can lift that to at most 262/517 = 50.67 %,
        // shown as 50, so the pinyin quiz stays closed and no message comes.
        for (int k = 1; k <= 249; ++k)
            recordAnswer(ctx->record, Quiz::Tone, k, true);
        auto card = overallCard(24); // kanji 25: thirteen terms
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->text(),
                 QStringLiteral("声調 48 %／51 % で解放"));
        on["toneQuizScreen"] = [&](QDialog &d) {
            for (int i = 0; i < int(ctx->selections.termSet.size()); ++i) {
                if (i == 12)
                    QTest::keyClick(&d, Qt::Key_PageDown);
                const int t = ctx->selections.termSet[size_t(i)];
                d.findChild<QLineEdit *>(QStringLiteral("answerBoxes(%1)").arg(i % 12))
                    ->setText(toneDigits(ctx->content.term(t).pinyin));
            }
            QTest::keyClick(&d, Qt::Key_F5);
        };
        child<PictureButton>(&*card, QStringLiteral("toneQuizButton"))->click();
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->text(), pinyinQuizProgress(ctx->record));
        QVERIFY(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->text() !=
                QStringLiteral("声調 48 %／51 % で解放"));
        // The label's accessible name follows its text, so a screen reader hears the new figure
        // too.
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->accessibleName(),
                 child<QLabel>(&*card, QStringLiteral("pinyinProgress"))->text());
    }

    // The arrow keys move among the kanji of a list and the terms of a card
    // as they lie: rows and columns.
    void arrowsMoveInTheKanjiGrids_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const auto add = [](const char *screen, const char *from, int key, const char *to) {
            QTest::addRow("%s %s %s", screen, from, QKeySequence(key).toString().toLatin1().constData())
                << screen << from << key << to;
        };
        // On a list, kanjiPictures are numbered down columns of five: Down adds 1 and Right adds
        // 5.
        add("kanjiListScreen", "kanjiPictures(0)", Qt::Key_Down, "kanjiPictures(1)");
        add("kanjiListScreen", "kanjiPictures(0)", Qt::Key_Right, "kanjiPictures(5)");
        add("kanjiListScreen", "kanjiPictures(6)", Qt::Key_Left, "kanjiPictures(1)");
        add("kanjiListScreen", "kanjiPictures(6)", Qt::Key_Up, "kanjiPictures(5)");
        add("kanjiListScreen", "kanjiPictures(0)", Qt::Key_Up, "kanjiPictures(0)"); // nothing above
        // On a card, the terms run along rows of five: Right adds 1 and Down adds 5.
        add("kanjiCard", "relatedTerms(0)", Qt::Key_Right, "relatedTerms(1)");
        add("kanjiCard", "relatedTerms(1)", Qt::Key_Down, "relatedTerms(6)");
        add("kanjiCard", "relatedTerms(6)", Qt::Key_Up, "relatedTerms(1)");
        add("kanjiCard", "relatedTerms(1)", Qt::Key_Left, "relatedTerms(0)");
    }
    void arrowsMoveInTheKanjiGrids()
    {
        QFETCH(QString, screen);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        bool ran = false;
        reach(screen, [&](QDialog &d) {
            ran = true;
            if (auto *card = qobject_cast<KanjiCard *>(&d)) // a kanji with all thirteen terms
                card->openAt(24);                           // the overall order: position 24 is kanji 25
            QVERIFY(activate(&d));
            if (screen == u"kanjiListScreen")
                QCOMPARE(child<QLabel>(&d, "countSuffix")->text(), QStringLiteral("字")); // kanji, not questions
            // The from widget must be visible; otherwise it could not take the focus the test
            // gives it.
            QWidget *w = child(&d, from);
            QVERIFY(w->isVisible());
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, Qt::Key(key));
            QCOMPARE(focusName(), to);
        });
        QVERIFY(ran);
    }

    // A related term says it can be heard: its tooltip, and the speaker mark
    // at its corner while pointed at or focused; a slot without a term is quiet.
    void cardTermsShowTheirCue()
    {
        auto card = overallCard(0);
        QVERIFY(activate(card.get()));
        // A click on bare background first, so the pointer does not start over any term.
        QTest::mouseClick(card.get(), Qt::LeftButton, Qt::NoModifier, barePoint(card.get())); // the mouse
        const auto shownMarks = [&] {
            qsizetype n = 0;
            for (QWidget *m : card->findChildren<QWidget *>(QStringLiteral("speakerMark")))
                n += m->isVisible();
            return n;
        };
        LabelButton *term = child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)"));
        QCOMPARE(term->toolTip(), QStringLiteral("発音を聞く（クリック／F2）"));
        // Enter and Leave events are sent directly, so the test does not depend on where the
        // pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), term->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(term, &enter);
        QCOMPARE(shownMarks(), 1);
        shot(card.get(), QStringLiteral("card_speaker_mark"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(term, &leave);
        QCOMPARE(shownMarks(), 0);
        // Focused by the keyboard.
        child<LabelButton>(&*card, QStringLiteral("relatedTerms(1)"))->setFocus();
        // Shift+Tab from term 1 puts the focus on term 0, and the mark follows the focus.
        QTest::keyClick(child<LabelButton>(&*card, QStringLiteral("relatedTerms(1)")), Qt::Key_Backtab,
                        Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), term);
        QCOMPARE(shownMarks(), 1);
        QTest::keyClick(term, Qt::Key_Tab);
        QCOMPARE(shownMarks(), 1); // now on the next term
        QTest::mouseClick(card.get(), Qt::LeftButton, Qt::NoModifier, barePoint(card.get()));
    }

    // A related term speaks when clicked, by F2 when it has the focus, and
    // by a screen reader's 発音; without sound a quiet note says so, once.
    void cardTermsSpeak()
    {
        // Three ways to speak: a click on term 1, F2 on term 0, and the accessible action on term
        // 1. spoken must list them in that order.
        auto card = overallCard(0);
        QVERIFY(activate(card.get()));
        const std::vector<int> related = ctx->content.kanji(ctx->selections.charList[0]).terms;
        QVERIFY(related.size() >= 2);
        QTest::mouseClick(child<LabelButton>(&*card, QStringLiteral("relatedTerms(1)")), Qt::LeftButton);
        child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)")), Qt::Key_F2);
        QAccessibleInterface *a =
            QAccessible::queryAccessibleInterface(child<LabelButton>(&*card, QStringLiteral("relatedTerms(1)")));
        QVERIFY(a->actionInterface()->actionNames().contains(QStringLiteral("発音")));
        QVERIFY(a->text(QAccessible::Description).contains(QStringLiteral("発音")));
        a->actionInterface()->doAction(QStringLiteral("発音"));
        // Retries until the list matches or the wait runs out.
        QTRY_COMPARE(voice.spoken, (QList<int>{related[1], related[0], related[1]}));
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("noteLabel")));

        // With voice.works false, the next request still counts in spoken but shows a note instead
        // of a message box.
        voice.works = false;
        QTest::mouseClick(child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)")), Qt::LeftButton);
        auto *note = child<QLabel>(card.get(), QStringLiteral("noteLabel"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("音声を再生できません"));
        QVERIFY(prompter.messages.isEmpty());
        // Once in a run: the next card says nothing more.
        card.reset();
        card = overallCard(1);
        QTest::mouseClick(child<LabelButton>(&*card, QStringLiteral("relatedTerms(0)")), Qt::LeftButton);
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("noteLabel")));
        // The three spoken terms plus the two requests made without sound: 5.
        QCOMPARE(voice.spoken.size(), 5);
    }

    void studyButtonsFillTheTermSet_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("screen");
        // Caption rows click the caption of the button named by dropping "Caption" and adding
        // "Button", so answerListCaption leads to answerListButton.
        QTest::newRow("解答を確認 (caption)") << "answerListCaption"
                                              << "answerListScreen";
        QTest::newRow("日訳を解答 (caption)") << "translationQuizCaption"
                                              << "translationQuizScreen";
        QTest::newRow("声調を解答") << "toneQuizButton"
                                    << "toneQuizScreen";
        QTest::newRow("ﾋﾟﾝｲﾝを解答") << "pinyinQuizButton"
                                     << "pinyinQuizScreen";
    }
    void studyButtonsFillTheTermSet()
    {
        QFETCH(QString, control);
        QFETCH(QString, screen);
        // Every term answered in both quizzes, so the pinyin quiz button is there to be clicked.
        for (int k = 1; k <= termCount; ++k)
            for (Quiz q : {Quiz::Pinyin, Quiz::Tone})
                recordAnswer(ctx->record, q, k, true);
        // The study screen sees the filled set when it opens.
        on[screen] = [&](QDialog &d) {
            QCOMPARE(int(ctx->selections.termSet.size()), 2);
            QCOMPARE(static_cast<StudyScreen &>(d).session().phase(), QuizPhase::Answering);
        };
        auto card = overallCard(1); // kanji 2: terms 230 and 319
        std::set<std::vector<int>> orders;
        // Each round sets the term set of kanji 2 afresh and opens the screen. A set of two has
        // two orders, and 24 rounds with seed 7 produce both.
        for (int round = 0; round < 24; ++round) {
            if (control.endsWith(QLatin1String("Caption")))
                clickCaption(child<PictureButton>(card.get(), control.chopped(7) + QLatin1String("Button")));
            else
                QTest::mouseClick(child(card.get(), control), Qt::LeftButton);
            QCOMPARE(int(ctx->selections.termSet.size()), 2);
            std::vector<int> sorted = ctx->selections.termSet;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (std::vector<int>{230, 319}));
            orders.insert(ctx->selections.termSet);
        }
        QCOMPARE(int(orders.size()), 2); // both orders turn up
        // Every round opens the screen once: 24 in all.
        QCOMPARE(host.shown.size(), 24);
        QCOMPARE(host.shown.first(), screen);
        // The card shows the same kanji afterwards.
        QCOMPARE(child<QLabel>(&*card, QStringLiteral("countLabel(0)"))->text(), QStringLiteral("2/582位"));
    }

    void studyGroupLightsOneAtATime()
    {
        auto card = overallCard(0);
        // Moving from one study button to the next lights only the latter.
        moveOver(child<PictureButton>(&*card, QStringLiteral("answerListButton")));
        moveOver(child<PictureButton>(&*card, QStringLiteral("toneQuizButton")));
        QVERIFY(!child<PictureButton>(&*card, QStringLiteral("answerListButton"))->isLit());
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("toneQuizButton"))->isLit());
        // Its caption alone does not light it.
        moveOver(child<PictureButton>(&*card, QStringLiteral("translationQuizButton")),
                 child<PictureButton>(&*card, QStringLiteral("translationQuizButton"))->captionRect().center());
        QVERIFY(!child<PictureButton>(&*card, QStringLiteral("translationQuizButton"))->isLit());
        // The back button lights by itself; the lit study button stays lit alongside it.
        moveOver(child<PictureButton>(&*card, QStringLiteral("backButton")));
        QVERIFY(child<PictureButton>(&*card, QStringLiteral("toneQuizButton"))->isLit() &&
                child<PictureButton>(&*card, QStringLiteral("backButton"))->isLit());
    }

    void top10ListAndItsCard_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("最重要") << 1 << "最重要漢字TOP10" << QStringList{"56回", "46回", "38回", "36回", "30回",
                                                                         "27回", "27回", "26回", "26回", "24回"};
        QTest::newRow("ヒアリング") << 2 << "ヒアリング漢字TOP10"
                                    << QStringList{"14回", "13回", "13回", "12回", "12回",
                                                   "12回", "11回", "10回", "10回", "10回"};
        QTest::newRow("筆記") << 3 << "筆記TOP10"
                              << QStringList{"11回", "9回", "9回", "9回", "8回", "8回", "7回", "7回", "7回", "7回"};
    }
    void top10ListAndItsCard()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(QStringList, counts);
        // Kept so the card's handler can show that browsing the TOP10 kanji leaves the term set
        // alone.
        const std::vector<int> termSetBefore = ctx->selections.termSet;
        QStringList ranks;
        bool listSeen = false;
        on["examMenu"] = [&](QDialog &d) { QTest::mouseClick(menuEntry(&d, entry), Qt::LeftButton); };
        on["examTop10Screen"] = [&](QDialog &d) {
            listSeen = true;
            auto &list = as<ExamTop10Screen>(d);
            QCOMPARE(label(&list, QStringLiteral("listTitle"))->text(), title);
            QCOMPARE(list.accessibleName(), title);
            QCOMPARE(shownRows(list), 10);
            for (int b = 0; b < 10; ++b) {
                // A TOP10 list has a single page, so row b has rank b + 1.
                QCOMPARE(rowLabel(&list, "rowNumbers", b)->text(), rankText(b));
                QCOMPARE(rowLabel(&list, "latterColumn", b)->text(), counts[b]);
                // The term count of each row comes from the kanji that the list put at that
                // position.
                QCOMPARE(rowLabel(&list, "termCounts", b)->text(),
                         QString::number(ctx->content.kanji(ctx->selections.charList[size_t(b)]).terms.size()) + u'個');
            }
            QVERIFY(button(&list, QStringLiteral("nextButton"))->isHidden() &&
                    button(&list, QStringLiteral("previousButton"))->isHidden());
            // With only one page, PageDown leaves page 1 as it is.
            QTest::keyClick(&list, Qt::Key_PageDown);
            QCOMPARE(list.currentPage(), 1);
            if (entry == 3)
                shot(&list, QStringLiteral("top10_writing"));
            // Row 0 opens the card at position 0 of the TOP10 list.
            QTest::mouseClick(kanjiAt(&list, 0), Qt::LeftButton);
        };
        on["kanjiCard"] = [&](QDialog &d) {
            auto &card = as<KanjiCard>(d);
            QVERIFY(child<PictureButton>(&card, QStringLiteral("previousButton"))->isHidden());
            // Ten steps record 1/10 to 10/10. The last PageDown comes at position 9 and leaves the
            // card there.
            for (int r = 0; r < 10; ++r) {
                ranks << child<QLabel>(&card, QStringLiteral("countLabel(0)"))->text();
                QCOMPARE(child<QLabel>(&card, QStringLiteral("listTitle"))->text(), title);
                QTest::keyClick(&card, Qt::Key_PageDown);
            }
            QVERIFY(child<PictureButton>(&card, QStringLiteral("nextButton"))->isHidden());
            QCOMPARE(card.position(), 9);
            QCOMPARE(ctx->selections.termSet, termSetBefore); // untouched until a study button
        };
        openMenuEntry(6);
        QVERIFY(listSeen);
        QCOMPARE(host.shown, (QStringList{"examMenu", "examTop10Screen", "kanjiCard"}));
        QStringList expected;
        for (int r = 1; r <= 10; ++r)
            expected << QStringLiteral("%1/10位").arg(r);
        QCOMPARE(ranks, expected);
        QCOMPARE(ctx->selections.charListType, 1); // the TOP10 lists leave the category alone

        // A frequency order opened afterwards is whole again.
        bool seen = false;
        int cardLast = -1;
        on["kanjiListScreen"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<KanjiListScreen>(d);
            QCOMPARE(label(&list, QStringLiteral("countLabel"))->text(), QStringLiteral("582"));
            QCOMPARE(label(&list, QStringLiteral("pageCountLabel"))->text(), QStringLiteral("/59"));
            QCOMPARE(rowLabel(&list, "latterColumn", 0)->text(), QStringLiteral("1000 "));
            list.openKanji(0);
        };
        on["kanjiCard"] = [&](QDialog &d) { cardLast = as<KanjiCard>(d).lastPosition(); };
        openMenuEntry(1);
        QVERIFY(seen);
        QCOMPARE(cardLast, 581);
    }

    void examMenuCommentFollowsThePointer()
    {
        bool seen = false;
        on["examMenu"] = [&](QDialog &d) {
            seen = true;
            auto &m = as<ExamMenu>(d);
            QCOMPARE(m.accessibleName(), QStringLiteral("第51回試験必勝分析"));
            QCOMPARE(label(&m, QStringLiteral("listTitle"))->text(), QStringLiteral("第51回試験必勝分析"));
            QCOMPARE(label(&m, QStringLiteral("titlePicture"))->pixmap().deviceIndependentSize().toSize(),
                     QSize(587, 59));
            QCOMPARE(label(&m, QStringLiteral("pandaComment"))->text(), examComment(0));
            shot(&m, QStringLiteral("exam_menu_0"));
            for (int i = 1; i <= 3; ++i) {
                // The entries carry no picture until the pointer lights them.
                QVERIFY(menuEntry(&m, i)->pixmap().isNull());
                moveOver(menuEntry(&m, i));
                QCOMPARE(label(&m, QStringLiteral("pandaComment"))->text(), examComment(i));
                QVERIFY(menuEntry(&m, i)->isLit());
                shot(&m, QStringLiteral("exam_menu_%1").arg(i));
            }
            QVERIFY(menuEntry(&m, 1)->isLit()); // stays lit when moving straight on
            QCOMPARE(menuEntry(&m, 1)->pixmap().deviceIndependentSize().toSize(), QSize(273, 42));
            QCOMPARE(menuEntry(&m, 2)->pixmap().deviceIndependentSize().toSize(), QSize(313, 42));
            QCOMPARE(menuEntry(&m, 3)->pixmap().deviceIndependentSize().toSize(), QSize(237, 42));
            // Moving onto bare background brings back comment 0 and unlights all three entries.
            moveOver(&m, barePoint(&m));
            QCOMPARE(label(&m, QStringLiteral("pandaComment"))->text(), examComment(0));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(!menuEntry(&m, i)->isLit());
            QTest::keyClick(&m, Qt::Key_Escape);
            QVERIFY(m.isHidden());
        };
        openMenuEntry(6);
        QVERIFY(seen);
    }

    void examMenuReadsTheRecordAgain()
    {
        // Writes a record with CRLF line ends to the context's file, which the exam menu then
        // reads.
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[STATISTICS]\r\nSCORE=42\r\nQUESTIONS=50\r\n");
        f.close();
        // Still 0 before the menu opens, so the 42 comes from opening it.
        QCOMPARE(ctx->record.SCORE, 0);
        openMenuEntry(6);
        QCOMPARE(ctx->record.SCORE, 42);
    }

    // Tab reads the kanji lists down their columns, as they are ranked;
    // round both ways.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("initial");      // where the screen opens
        QTest::addColumn<QStringList>("tabs");     // after each Tab from the help button
        QTest::addColumn<QStringList>("backtabs"); // after each Shift+Tab from it
        // From the help button, Tab leads to the close button and then down the first kanji
        // column, 0 to 5.
        QStringList ranks{"closeButton"};
        for (int b = 0; b <= 5; ++b)
            ranks << QStringLiteral("kanjiPictures(%1)").arg(b);
        QTest::newRow("kanji list") << "kanjiListScreen"
                                    << "kanjiPictures(0)" << ranks
                                    << QStringList{"backButton", "nextButton", "kanjiPictures(9)"};
        // The card's related terms speak, so Tab reaches them first.
        QTest::newRow("card") << "kanjiCard"
                              << "relatedTerms(0)" << QStringList{"closeButton",         "relatedTerms(0)",
                                                                  "relatedTerms(1)",     "relatedTerms(2)",
                                                                  "listeningQuizButton", "dictationQuizButton",
                                                                  "answerListButton",    "translationQuizButton",
                                                                  "toneQuizButton",      "nextButton",
                                                                  "backButton",          "helpButton"}
                              << QStringList{"backButton", "nextButton"};
        QTest::newRow("exam menu") << "examMenu"
                                   << "menuEntries(1)"
                                   << QStringList{"closeButton",    "menuEntries(1)", "menuEntries(2)",
                                                  "menuEntries(3)", "backButton",     "helpButton"}
                                   << QStringList{"backButton", "menuEntries(3)"};
        QTest::newRow("TOP10 list") << "examTop10Screen"
                                    << "kanjiPictures(0)" << ranks
                                    << QStringList{"backButton", "kanjiPictures(9)", "kanjiPictures(8)"};
    }
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QString, initial);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, backtabs);
        bool ran = false;
        reach(screen, [&](QDialog &d) {
            ran = true;
            QVERIFY(activate(&d));
            QCOMPARE(focusName(), initial);
            // Each walk starts from the help button, so both directions begin at the same place.
            child(&d, "helpButton")->setFocus(Qt::TabFocusReason);
            // tabWalk records the focused widget's name after each press, backwards when its
            // second argument is true.
            QCOMPARE(tabWalk(tabs.size()), tabs);
            child(&d, "helpButton")->setFocus(Qt::TabFocusReason);
            QCOMPARE(tabWalk(backtabs.size(), true), backtabs);
        });
        QVERIFY(ran);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        const auto add = [](const char *name, const char *screen, const char *focus, int key,
                            const QStringList &events) { QTest::newRow(name) << screen << focus << key << events; };
        // Events read as: a screen opened, with its help topic or card position; a changed rank or
        // card text; or closed.
        add("list: F1", "kanjiListScreen", "kanjiPictures(3)", Qt::Key_F1, {"helpScreen 2"});
        add("list: Enter on 次へ", "kanjiListScreen", "nextButton", Qt::Key_Return, {"第11位."});
        add("list: Space on a kanji", "kanjiListScreen", "kanjiPictures(7)", Qt::Key_Space, {"kanjiCard 7"});
        add("list: Esc", "kanjiListScreen", "kanjiPictures(3)", Qt::Key_Escape, {"closed"});
        add("card: F1", "kanjiCard", "answerListButton", Qt::Key_F1, {"helpScreen 2"});
        add("card: Enter on 次へ", "kanjiCard", "nextButton", Qt::Key_Return, {"2/582位"});
        add("card: Space on 声調を解答", "kanjiCard", "toneQuizButton", Qt::Key_Space, {"toneQuizScreen"});
        add("card: Esc", "kanjiCard", "toneQuizButton", Qt::Key_Escape, {"closed"});
        add("exam menu: F1", "examMenu", "menuEntries(2)", Qt::Key_F1, {"helpScreen 7"});
        add("exam menu: Enter on an entry", "examMenu", "menuEntries(2)", Qt::Key_Return, {"examTop10Screen"});
        add("exam menu: Esc", "examMenu", "menuEntries(2)", Qt::Key_Escape, {"closed"});
        add("TOP10: F1", "examTop10Screen", "kanjiPictures(0)", Qt::Key_F1, {"helpScreen 7"});
        add("TOP10: Enter on a kanji", "examTop10Screen", "kanjiPictures(0)", Qt::Key_Return, {"kanjiCard 0"});
        add("TOP10: Esc", "examTop10Screen", "kanjiPictures(0)", Qt::Key_Escape, {"closed"});
    }
    void keys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QStringList seen;
        int cardOpenedAt = -1;
        // Set when a card opens, so an opened card can be recorded with its position.
        on["kanjiCard"] = [&](QDialog &d) { cardOpenedAt = as<KanjiCard>(d).position(); };
        reach(screen, [&](QDialog &d) {
            QVERIFY(activate(&d));
            child(&d, focus)->setFocus(Qt::TabFocusReason);
            // Only screens opened after this point, that is by the key, are recorded.
            const qsizetype opened = host.shown.size();
            const auto text = [&d](const char *name) {
                auto *l = d.findChild<QLabel *>(QLatin1String(name));
                return l ? l->text() : QString();
            };
            // Texts missing on a screen read as empty. A change after the key is recorded as the
            // new text.
            const QString rank = text("rowNumbers(0)"), cardRank = text("countLabel(0)");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            for (const QString &s : host.shown.mid(opened))
                seen << (s == u"helpScreen"  ? QStringLiteral("helpScreen %1").arg(host.helpTopic)
                         : s == u"kanjiCard" ? QStringLiteral("kanjiCard %1").arg(cardOpenedAt)
                                             : s);
            if (text("rowNumbers(0)") != rank)
                seen << text("rowNumbers(0)");
            if (text("countLabel(0)") != cardRank)
                seen << text("countLabel(0)");
            if (!d.isVisible())
                seen << QStringLiteral("closed");
        });
        QCOMPARE(seen, events);
    }

    // Each caption button is heard once, under the screen's own name; the
    // kanji and the exam menu's entries are buttons too.
    void accessibleTree_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("others");
        // Besides the named buttons: ten kanji on a list, three related terms on the card of kanji
        // 1, and three entries on the exam menu.
        QTest::newRow("kanji list") << "kanjiListScreen"
                                    << "総合出る順" << QStringList{"次へ", "戻る", "ヘルプ", "終了"} << 10;
        QTest::newRow("card") << "kanjiCard"
                              << "漢字データ"
                              << QStringList{"解答を確認", "日訳を解答", "声調を解答", "聞き取り", "聞いて書く",
                                             "次へ",       "戻る",       "ヘルプ",     "終了"}
                              << 3; // its related terms, each with its action 発音
        QTest::newRow("exam menu") << "examMenu"
                                   << "第51回試験必勝分析" << QStringList{"戻る", "ヘルプ", "終了"} << 3;
        QTest::newRow("TOP10 list") << "examTop10Screen" << top10List(1).title << QStringList{"戻る", "ヘルプ", "終了"}
                                    << 10;
    }
    void accessibleTree()
    {
        QFETCH(QString, screen);
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QFETCH(int, others);
        bool ran = false;
        reach(screen, [&](QDialog &d) {
            ran = true;
            QCOMPARE(QAccessible::queryAccessibleInterface(&d)->text(QAccessible::Name), name);
            // Each named button must be heard exactly once. The total rules out any further button
            // beyond those and the others.
            const QStringList heard = heardButtons(&d);
            for (const QString &b : buttons)
                QVERIFY2(heard.count(b) == 1, qPrintable(b + u' ' + heard.join(u' ')));
            QCOMPARE(heard.size(), buttons.size() + others);
        });
        QVERIFY(ran);
    }

    // Each kanji row is one group named by its rank and kanji, holding the
    // rank, the kanji button and its figures; a row past the end of the list
    // is not read at all.
    void accessibleRows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("kanji list") << "kanjiListScreen";
        QTest::newRow("TOP10 list") << "examTop10Screen";
    }
    void accessibleRows()
    {
        QFETCH(QString, screen);
        bool ran = false;
        reach(screen, [&](QDialog &d) {
            ran = true;
            auto &list = static_cast<KanjiPagesScreen &>(d);
            QAccessibleInterface *win = QAccessible::queryAccessibleInterface(&d);
            for (int b = 0; b < rowsPerPage; ++b) {
                // All ten row groups exist on every page and belong to the window's accessible
                // tree, even when they are empty.
                QAccessibleInterface *group =
                    QAccessible::queryAccessibleInterface(child(&list, QStringLiteral("rowGroups(%1)").arg(b)));
                QCOMPARE(group->role(), QAccessible::Grouping);
                QCOMPARE(group->parent()->object(), &d);
                QVERIFY(win->indexOfChild(group) >= 0);
                // An empty row keeps its group but is marked invisible, so it is not read.
                if (kanjiAt(&list, b)->isHidden()) {
                    QVERIFY(group->state().invisible);
                    continue;
                }
                // The list opens on page 1, so row b shows position b of the list.
                const int ckey = ctx->selections.charList[size_t(b)];
                QCOMPARE(group->text(QAccessible::Name),
                         rowLabel(&list, "rowNumbers", b)->text() + u' ' + ctx->content.kanji(ckey).written);
                QStringList held;
                for (int k = 0; k < group->childCount(); ++k) {
                    QCOMPARE(group->indexOfChild(group->child(k)), k);
                    held << group->child(k)->object()->objectName();
                }
                // Each group holds exactly four controls, in reading order: rank, kanji, score or
                // count, and term count.
                QCOMPARE(
                    held,
                    (QStringList{QStringLiteral("rowNumbers(%1)").arg(b), QStringLiteral("kanjiPictures(%1)").arg(b),
                                 QStringLiteral("latterColumn(%1)").arg(b), QStringLiteral("termCounts(%1)").arg(b)}));
                QCOMPARE(group->child(1)->role(), QAccessible::Button);
            }
        });
        QVERIFY(ran);
    }

    void helpTopics_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("topic");
        QTest::newRow("list") << 1 << "kanjiListScreen" << 2;
        QTest::newRow("card") << 1 << "kanjiCard" << 2;
        QTest::newRow("exam menu") << 6 << "examMenu" << 7;
        QTest::newRow("TOP10 list") << 6 << "examTop10Screen" << 7;
    }
    void helpTopics()
    {
        QFETCH(int, entry);
        QFETCH(QString, screen);
        QFETCH(int, topic);
        // Each screen on the way opens the next one until it is the screen under test; that screen
        // then only clicks its help button.
        on["examMenu"] = [&](QDialog &d) {
            if (screen != d.objectName())
                QTest::mouseClick(menuEntry(&d, 1), Qt::LeftButton);
        };
        const auto openCard = [&](QDialog &d) {
            if (screen != d.objectName())
                QTest::mouseClick(kanjiAt(&d, 0), Qt::LeftButton);
        };
        on["kanjiListScreen"] = openCard;
        on["examTop10Screen"] = openCard;
        on[screen] = [&](QDialog &d) {
            auto *help = child<PictureButton>(&d, QStringLiteral("helpButton"));
            QVERIFY(!help->pixmap().isNull());
            QTest::mouseClick(help, Qt::LeftButton);
        };
        openMenuEntry(entry);
        // The help screen is the last screen shown. It opens topic 2 for the list and the card,
        // and topic 7 for the exam screens.
        QCOMPARE(host.shown.last(), QStringLiteral("helpScreen"));
        QCOMPARE(host.helpTopic, topic);
    }
};

QTEST_MAIN(TstBrowser)
#include "tst_kanji_screens.moc"
