// The kanji lists, the kanji card and the exam analysis, driven offscreen
// from the main menu as the learner reaches them.
#include "kit/context.h"
#include "kit/fonts.h"
#include "app/frmsplash.h"
#include "app/frmtoc.h"
#include "kit/scripted.h"
#include "browser/frmchar.h"
#include "browser/frmexamlistc.h"
#include "browser/frmexamtoc.h"
#include "browser/browserlogic.h"
#include "browser/frmlistc.h"
#include "../widgettest.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace kivora;
using namespace kivora::test;

namespace {

int shownRows(KanjiListScreen &list)
{
    int n = 0;
    for (int b = 0; b < rowsPerPage; ++b) {
        const bool shown = !list.imgHanyu[size_t(b)]->isHidden();
        // Rows fill from the top; a hidden slot holds no picture and no text.
        if (shown)
            ++n;
        else if (!list.imgHanyu[size_t(b)]->picture().isNull() || !list.lblNo[size_t(b)]->text().isEmpty())
            return -1;
    }
    return n;
}

// Saves what the learner would see when KIVORA_SHOTS names a folder.
void shot(QWidget *w, const QString &name)
{
    const QByteArray dir = qgetenv("KIVORA_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class TstBrowser : public WidgetTest {
    Q_OBJECT

    // What to do with each screen while it is open, by objectName.
    std::map<QString, std::function<void(QDialog &)>> on;

    template <typename T> static T &as(QDialog &d) { return *qobject_cast<T *>(&d); }

    void openMenuEntry(int i) { toc->imgContents_Click(i); }

    // A card on kanji list position pos of the 総合 order.
    std::unique_ptr<FrmChar> overallCard(int pos)
    {
        ctx->charListType = 1;
        buildOverallCharList(*ctx);
        FrmChar::setFrmChar_maxcno(*ctx, ctx->charListCount - 1);
        ctx->frmChar_cno = pos;
        auto card = std::make_unique<FrmChar>(*ctx, toc.get());
        card->setFrmChar(ctx->charList[size_t(pos)]);
        card->show();
        return card;
    }

    // Opens the screen the way the learner reaches it (a card on the first
    // kanji of 総合, the TOP10 list of the whole exam) and runs body there.
    void reach(const QString &screen, const std::function<void(QDialog &)> &body)
    {
        on["frmExamTOC"] = [&](QDialog &d) { as<FrmExamTOC>(d).imgContents_Click(1); };
        on["frmListC"] = [&](QDialog &d) { static_cast<KanjiListScreen &>(d).imgHanyu_Click(0); };
        on[screen] = body; // screens it opens in turn only show
        openMenuEntry(screen.startsWith(QLatin1String("frmExam")) ? 6 : 1);
    }

private slots:
    void initTestCase() { setupFonts(); }

    void init()
    {
        freshContext();
        on.clear();
        host.script = [this](QDialog &d) {
            const auto it = on.find(d.objectName());
            if (it != on.end())
                it->second(d);
            return int(QDialog::Rejected);
        };
        startMenu();
        ctx->random.seed(7);
    }

    void cleanup() { dropContext(); }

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
        on["frmListC"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<FrmListC>(d);
            QCOMPARE(list.currentPage(), 1);
            QCOMPARE(list.lblType->text(), caption);
            QCOMPARE(list.accessibleName(), caption);
            for (int i = 0; i < pageDowns; ++i)
                QTest::keyClick(&list, Qt::Key_PageDown);
            const int page = pageDowns + 1;
            QCOMPARE(list.lblCPagenum->text(), QString::number(page));
            QTEST(list.lblTPagenum->text(), "pages");
            QTEST(list.lblCount->text(), "count");
            QCOMPARE(list.lblNo[0]->text(), firstRank);
            QCOMPARE(shownRows(list), rows);
            QCOMPARE(!list.imgNext->isHidden(), next);
            QCOMPARE(!list.kit().twinOf(list.imgNext)->isHidden(), next);
            QCOMPARE(!list.imgBefore->isHidden(), before);
            QCOMPARE(!list.kit().twinOf(list.imgBefore)->isHidden(), before);
            // The keys stop at the ends.
            QTest::keyClick(&list, next ? Qt::Key_PageUp : Qt::Key_PageDown);
            if (!next)
                QCOMPARE(list.currentPage(), page);
            if (!before)
                QCOMPARE(list.currentPage(), 1);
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
        openMenuEntry(entry);
        QVERIFY(seen);
        QCOMPARE(host.shown, QStringList{"frmListC"});
    }

    void listRowsShowTheStoredFields()
    {
        bool seen = false;
        on["frmListC"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<FrmListC>(d);
            QCOMPARE(list.lblLatter[0]->text(), QStringLiteral("1000 ")); // as stored, space and all
            QCOMPARE(list.lblTermNum[0]->text(), QStringLiteral("3個"));
            QCOMPARE(list.lblTermNum[1]->text(), QStringLiteral("2個")); // "230,319"
            QCOMPARE(list.imgHanyu[0]->accessibleName(), QStringLiteral("第1位 的"));
            QVERIFY(!list.imgHanyu[0]->picture().isNull());
            QCOMPARE(list.imgHanyu[0]->size(), QSize(57, 57));
            QCOMPARE(list.imgHanyu[0]->cursor().shape(), Qt::BitmapCursor);
            for (int k = 0; k < 58; ++k)
                QTest::keyClick(&list, Qt::Key_PageDown);
            QCOMPARE(list.lblNo[1]->text(), QStringLiteral("第582位."));
            QCOMPARE(list.lblLatter[1]->text(), QStringLiteral("5 "));
            QCOMPARE(list.lblTermNum[1]->text(), QStringLiteral("1個"));
            shot(&list, QStringLiteral("list_last_page"));
        };
        openMenuEntry(1);
        QVERIFY(seen);

        // The listening order shows the listening score.
        seen = false;
        on["frmListC"] = [&](QDialog &d) {
            seen = true;
            QCOMPARE(as<FrmListC>(d).lblLatter[0]->text(), QStringLiteral("708 "));
        };
        openMenuEntry(2);
        QVERIFY(seen);
    }

    void hoverBordersTheKanji()
    {
        bool seen = false;
        on["frmListC"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<FrmListC>(d);
            moveOver(list.imgHanyu[2]);
            moveOver(list.imgHanyu[7]);
            QVERIFY(list.imgHanyu[2]->isBordered());
            QVERIFY(list.imgHanyu[7]->isBordered());
            moveOver(list.imgNext);
            QVERIFY(list.imgNext->isLit());
            moveOver(&list, barePoint(&list));
            for (KanjiPicture *p : list.imgHanyu)
                QVERIFY(!p->isBordered());
            QVERIFY(!list.imgNext->isLit());
        };
        openMenuEntry(1);
        QVERIFY(seen);
    }

    void kanjiClickOpensCardAtItsPosition()
    {
        bool cardSeen = false;
        on["frmListC"] = [&](QDialog &d) {
            auto &list = as<FrmListC>(d);
            QTest::keyClick(&list, Qt::Key_PageDown);
            QTest::mouseClick(list.imgHanyu[3], Qt::LeftButton);
            QVERIFY(cardSeen);
            QCOMPARE(list.currentPage(), 2); // unchanged under the card
            QCOMPARE(list.lblNo[0]->text(), QStringLiteral("第11位."));
            QTest::keyClick(&list, Qt::Key_Escape);
            QVERIFY(list.isHidden());
        };
        on["frmChar"] = [&](QDialog &d) {
            cardSeen = true;
            auto &card = as<FrmChar>(d);
            QCOMPARE(ctx->frmChar_cno, 13);
            QCOMPARE(card.lblCount[0]->text(), QStringLiteral("14/582位"));
            QCOMPARE(card.lblType->text(), QStringLiteral("総合出る順"));
            QCOMPARE(card.accessibleName(), QStringLiteral("漢字データ"));
            QCOMPARE(card.imgChar->accessibleName(), ctx->content.charWritten[ctx->charList[13]]);
        };
        openMenuEntry(1);
        QCOMPARE(host.shown, (QStringList{"frmListC", "frmChar"}));
    }

    void keyboardOpensTheCard()
    {
        bool cardSeen = false;
        on["frmListC"] = [&](QDialog &d) {
            auto &list = as<FrmListC>(d);
            list.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&list));
            list.imgHanyu[6]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list.imgHanyu[6], Qt::Key_Return);
        };
        on["frmChar"] = [&](QDialog &) {
            cardSeen = true;
            QCOMPARE(ctx->frmChar_cno, 6);
        };
        openMenuEntry(2);
        QVERIFY(cardSeen);
    }

    void cardStepsWithinItsList()
    {
        auto card = overallCard(0);
        QVERIFY(card->imgBefore->isHidden());
        QVERIFY(card->kit().twinOf(card->imgBefore)->isHidden());
        QVERIFY(!card->imgNext->isHidden());
        QTest::keyClick(card.get(), Qt::Key_PageUp);
        QCOMPARE(ctx->frmChar_cno, 0);
        QTest::mouseClick(card->kit().twinOf(card->imgNext), Qt::LeftButton);
        QCOMPARE(ctx->frmChar_cno, 1);
        QCOMPARE(card->lblCount[0]->text(), QStringLiteral("2/582位"));
        QVERIFY(!card->imgBefore->isHidden());

        card = overallCard(580);
        QVERIFY(!card->imgNext->isHidden());
        QTest::keyClick(card.get(), Qt::Key_PageDown);
        QCOMPARE(ctx->frmChar_cno, 581);
        QCOMPARE(card->lblCount[0]->text(), QStringLiteral("582/582位"));
        QVERIFY(card->imgNext->isHidden());
        QTest::keyClick(card.get(), Qt::Key_PageDown);
        QCOMPARE(ctx->frmChar_cno, 581);
        QTest::keyClick(card.get(), Qt::Key_PageUp);
        QCOMPARE(ctx->frmChar_cno, 580);
    }

    void cardTermsAndChart_data()
    {
        QTest::addColumn<int>("ckey");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("termLevel");
        QTest::addColumn<QPoint>("lowerLeft");
        QTest::newRow("13 terms") << 25 << 13 << "10" << QPoint(474, 308);
        QTest::newRow("one term") << 4 << 1 << "1" << QPoint(526, 236);
        QTest::newRow("的") << 1 << 3 << "3" << QPoint(513, 253);
    }
    void cardTermsAndChart()
    {
        QFETCH(int, ckey);
        QFETCH(int, pictures);
        auto card = overallCard(ckey - 1); // the 総合 order is the key order
        QCOMPARE(card->lblCount[1]->text(), QString::number(pictures));
        for (int i = 0; i < 13; ++i) {
            QLabel *t = card->imgTerm[size_t(i)];
            QCOMPARE(!t->isHidden(), i < pictures);
            QCOMPARE(t->pixmap().isNull(), i >= pictures);
        }
        const std::vector<int> keys = relatedTermKeys(ctx->content, ckey);
        QCOMPARE(card->imgTerm[0]->accessibleName(), ctx->content.termWritten[keys[0]]);
        QVERIFY(!card->imgTerm[0]->accessibleName().isEmpty());
        QTEST(card->lblPenta[2]->text(), "termLevel");
        QTEST(card->penta->vertices()[AxisLowerLeft], "lowerLeft");
        if (ckey == 1) {
            QCOMPARE(card->penta->vertices()[AxisLowerRight], QPoint(532, 228));
            QCOMPARE(card->lblPenta[3]->text(), QStringLiteral("0"));
            QCOMPARE(card->penta->accessibleDescription(),
                     QStringLiteral("総合 10、ヒアリング 10、関連単語 3、筆記単語 0、筆記文 10"));
            shot(card.get(), QStringLiteral("card_3_terms"));
        }
        if (pictures == 13)
            shot(card.get(), QStringLiteral("card_13_terms"));
        if (pictures == 1)
            shot(card.get(), QStringLiteral("card_1_term"));
        // The chart is drawn red at its vertices.
        const QImage img = card->grab().toImage();
        const QPoint up = card->penta->vertices()[AxisUp];
        const QColor c = img.pixelColor(up * img.devicePixelRatio());
        QVERIFY2(c.red() > 200 && c.green() < 80 && c.blue() < 80, qPrintable(c.name()));
    }

    void steppingClearsLeftoverTermSlots()
    {
        auto card = overallCard(64); // kanji 65: five terms; kanji 66: two
        QCOMPARE(card->lblCount[1]->text(), QStringLiteral("5"));
        QVERIFY(!card->imgTerm[4]->pixmap().isNull());
        card->imgNext_Click();
        QCOMPARE(card->lblCount[1]->text(), QStringLiteral("2"));
        for (int i = 2; i <= 4; ++i) {
            QVERIFY(card->imgTerm[size_t(i)]->pixmap().isNull());
            QVERIFY(card->imgTerm[size_t(i)]->isHidden());
        }
        QVERIFY(!card->imgTerm[1]->pixmap().isNull());
    }

    void pinyinQuizOfferedAbove50_data()
    {
        // The menu's figure is the mean of both typed quizzes; the tone quiz's
        // own share above 50 opens the pinyin quiz as well.
        QTest::addColumn<int>("toneTerms");
        QTest::addColumn<int>("pinyinTerms");
        QTest::addColumn<int>("coverage");
        QTest::addColumn<bool>("shown");
        QTest::newRow("figure 50") << 10 << 517 << 50 << false;
        QTest::newRow("figure 51") << 11 << 517 << 51 << true;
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
            recordAnswer(ctx->record, Quiz::P2, k, true);
        for (int k = 1; k <= pinyinTerms; ++k)
            recordAnswer(ctx->record, Quiz::P, k, true);
        ctx->updateCoverage();
        QCOMPARE(toc->lblMouraP->text(), QString::number(coverage));
        auto card = overallCard(0);
        QCOMPARE(!card->imgP1->isHidden(), shown);
        QCOMPARE(!card->kit().twinOf(card->imgP1)->isHidden(), shown);
        // Decided when the card loads, not while it stays open.
        recordAnswer(ctx->record, Quiz::P, shown ? 12 : 11, true);
        ctx->updateCoverage();
        card->imgNext_Click();
        QCOMPARE(!card->imgP1->isHidden(), shown);
    }

    // A related term speaks when clicked, by F2 when it has the focus, and
    // by a screen reader's 発音; without sound a quiet note says so, once.
    void cardTermsSpeak()
    {
        auto card = overallCard(0);
        QVERIFY(activate(card.get()));
        const std::vector<int> related = relatedTermKeys(ctx->content, ctx->charList[0]);
        QVERIFY(related.size() >= 2);
        QTest::mouseClick(card->imgTerm[1], Qt::LeftButton);
        card->imgTerm[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->imgTerm[0], Qt::Key_F2);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(card->imgTerm[1]);
        QVERIFY(a->actionInterface()->actionNames().contains(QStringLiteral("発音")));
        QVERIFY(a->text(QAccessible::Description).contains(QStringLiteral("発音")));
        a->actionInterface()->doAction(QStringLiteral("発音"));
        QTRY_COMPARE(voice.spoken, (QList<int>{related[1], related[0], related[1]}));
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("lblNote")));

        voice.works = false;
        QTest::mouseClick(card->imgTerm[0], Qt::LeftButton);
        auto *note = child<QLabel>(card.get(), QStringLiteral("lblNote"));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("音声を再生できません"));
        QVERIFY(prompter.messages.isEmpty());
        // Once in a run: the next card says nothing more.
        card.reset();
        card = overallCard(1);
        QTest::mouseClick(card->imgTerm[0], Qt::LeftButton);
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("lblNote")));
        QCOMPARE(voice.spoken.size(), 5);
    }

    void studyButtonsFillTheTermSet_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("screen");
        QTest::newRow("解答を確認 (twin)") << "lblDui"
                                           << "frmListDui";
        QTest::newRow("日訳を解答 (twin)") << "lblR"
                                           << "frmListR";
        QTest::newRow("声調を解答") << "imgP"
                                    << "frmListP2";
        QTest::newRow("ﾋﾟﾝｲﾝを解答") << "imgP1"
                                     << "frmListP1";
    }
    void studyButtonsFillTheTermSet()
    {
        QFETCH(QString, control);
        QFETCH(QString, screen);
        for (int k = 1; k <= termCount; ++k)
            for (Quiz q : {Quiz::P, Quiz::P2})
                recordAnswer(ctx->record, q, k, true);
        // The study screen sees the filled set when it opens.
        on[screen] = [&](QDialog &) {
            QCOMPARE(ctx->termSetCount, 2);
            QCOMPARE(ctx->quizPhase, 1);
        };
        auto card = overallCard(1); // kanji 2: terms 230 and 319
        std::set<std::vector<int>> orders;
        for (int round = 0; round < 24; ++round) {
            ctx->quizPhase = 4;
            QTest::mouseClick(child(card.get(), control), Qt::LeftButton);
            QCOMPARE(ctx->termSetCount, 2);
            std::vector<int> sorted = ctx->termSet;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (std::vector<int>{230, 319}));
            QCOMPARE(ctx->quizPhase, 1);
            orders.insert(ctx->termSet);
        }
        QCOMPARE(int(orders.size()), 2); // both orders turn up
        QCOMPARE(host.shown.size(), 24);
        QCOMPARE(host.shown.first(), screen);
        // The card shows the same kanji afterwards.
        QCOMPARE(card->lblCount[0]->text(), QStringLiteral("2/582位"));
    }

    void studyGroupLightsOneAtATime()
    {
        auto card = overallCard(0);
        moveOver(card->imgDui);
        moveOver(card->imgP);
        QVERIFY(!card->imgDui->isLit());
        QVERIFY(card->imgP->isLit());
        moveOver(card->kit().twinOf(card->imgR)); // the twin alone does not light it
        QVERIFY(!card->imgR->isLit());
        moveOver(card->imgBack);
        QVERIFY(card->imgP->isLit() && card->imgBack->isLit());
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
        const std::vector<int> termSetBefore = ctx->termSet;
        QStringList ranks;
        bool listSeen = false;
        on["frmExamTOC"] = [&](QDialog &d) {
            QTest::mouseClick(as<FrmExamTOC>(d).imgContents[size_t(entry)], Qt::LeftButton);
        };
        on["frmExamListC"] = [&](QDialog &d) {
            listSeen = true;
            auto &list = as<FrmExamListC>(d);
            QCOMPARE(list.lblType->text(), title);
            QCOMPARE(list.accessibleName(), title);
            QCOMPARE(shownRows(list), 10);
            for (int b = 0; b < 10; ++b) {
                QCOMPARE(list.lblNo[size_t(b)]->text(), rankText(b));
                QCOMPARE(list.lblLatter[size_t(b)]->text(), counts[b]);
                QCOMPARE(list.lblTermNum[size_t(b)]->text(),
                         QString::number(countListItems(ctx->content.kanji(ctx->charList[size_t(b)], TKeys))) + u'個');
            }
            QVERIFY(list.imgNext->isHidden() && list.imgBefore->isHidden());
            QTest::keyClick(&list, Qt::Key_PageDown);
            QCOMPARE(list.currentPage(), 1);
            if (entry == 3)
                shot(&list, QStringLiteral("top10_writing"));
            QTest::mouseClick(list.imgHanyu[0], Qt::LeftButton);
        };
        on["frmChar"] = [&](QDialog &d) {
            auto &card = as<FrmChar>(d);
            QVERIFY(card.imgBefore->isHidden());
            for (int r = 0; r < 10; ++r) {
                ranks << card.lblCount[0]->text();
                QCOMPARE(card.lblType->text(), title);
                QTest::keyClick(&card, Qt::Key_PageDown);
            }
            QVERIFY(card.imgNext->isHidden());
            QCOMPARE(ctx->frmChar_cno, 9);
            QCOMPARE(ctx->termSet, termSetBefore); // untouched until a study button
        };
        openMenuEntry(6);
        QVERIFY(listSeen);
        QCOMPARE(host.shown, (QStringList{"frmExamTOC", "frmExamListC", "frmChar"}));
        QStringList expected;
        for (int r = 1; r <= 10; ++r)
            expected << QStringLiteral("%1/10位").arg(r);
        QCOMPARE(ranks, expected);
        QCOMPARE(ctx->charListType, 1); // the TOP10 lists leave the category alone

        // A frequency order opened afterwards is whole again.
        bool seen = false;
        on["frmListC"] = [&](QDialog &d) {
            seen = true;
            auto &list = as<FrmListC>(d);
            QCOMPARE(list.lblCount->text(), QStringLiteral("582"));
            QCOMPARE(list.lblTPagenum->text(), QStringLiteral("/59"));
            QCOMPARE(list.lblLatter[0]->text(), QStringLiteral("1000 "));
        };
        openMenuEntry(1);
        QVERIFY(seen);
        QCOMPARE(ctx->frmChar_maxcno, 581);
    }

    void examMenuCommentFollowsThePointer()
    {
        bool seen = false;
        on["frmExamTOC"] = [&](QDialog &d) {
            seen = true;
            auto &m = as<FrmExamTOC>(d);
            QCOMPARE(m.accessibleName(), QStringLiteral("第51回試験必勝分析"));
            QCOMPARE(m.lblType->text(), QStringLiteral("第51回試験必勝分析"));
            QCOMPARE(m.imgTitle->pixmap().deviceIndependentSize().toSize(), QSize(587, 59));
            QCOMPARE(m.lblPandaComment->text(), examComment(0));
            shot(&m, QStringLiteral("exam_menu_0"));
            for (int i = 1; i <= 3; ++i) {
                QVERIFY(m.imgContents[size_t(i)]->pixmap().isNull());
                moveOver(m.imgContents[size_t(i)]);
                QCOMPARE(m.lblPandaComment->text(), examComment(i));
                QVERIFY(m.imgContents[size_t(i)]->isLit());
                shot(&m, QStringLiteral("exam_menu_%1").arg(i));
            }
            QVERIFY(m.imgContents[1]->isLit()); // stays lit when moving straight on
            QCOMPARE(m.imgContents[1]->pixmap().deviceIndependentSize().toSize(), QSize(273, 42));
            QCOMPARE(m.imgContents[2]->pixmap().deviceIndependentSize().toSize(), QSize(313, 42));
            QCOMPARE(m.imgContents[3]->pixmap().deviceIndependentSize().toSize(), QSize(237, 42));
            moveOver(&m, barePoint(&m));
            QCOMPARE(m.lblPandaComment->text(), examComment(0));
            for (int i = 1; i <= 3; ++i)
                QVERIFY(!m.imgContents[size_t(i)]->isLit());
            QTest::keyClick(&m, Qt::Key_Escape);
            QVERIFY(m.isHidden());
        };
        openMenuEntry(6);
        QVERIFY(seen);
    }

    void examMenuReadsTheRecordAgain()
    {
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[STATISTICS]\r\nSCORE=42\r\nQUESTIONS=50\r\n");
        f.close();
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
        QStringList ranks{"imgExit"};
        for (int b = 0; b <= 5; ++b)
            ranks << QStringLiteral("imgHanyu(%1)").arg(b);
        QTest::newRow("kanji list") << "frmListC"
                                    << "imgHanyu(0)" << ranks << QStringList{"imgBack", "imgNext", "imgHanyu(9)"};
        // The card's related terms speak, so Tab reaches them first.
        QTest::newRow("card") << "frmChar"
                              << "imgTerm(0)"
                              << QStringList{"imgExit", "imgTerm(0)", "imgTerm(1)", "imgTerm(2)", "imgDui",
                                             "imgR",    "imgP",       "imgNext",    "imgBack",    "imgHelp"}
                              << QStringList{"imgBack", "imgNext"};
        QTest::newRow("exam menu") << "frmExamTOC"
                                   << "imgContents(1)"
                                   << QStringList{"imgExit",        "imgContents(1)", "imgContents(2)",
                                                  "imgContents(3)", "imgBack",        "imgHelp"}
                                   << QStringList{"imgBack", "imgContents(3)"};
        QTest::newRow("TOP10 list") << "frmExamListC"
                                    << "imgHanyu(0)" << ranks << QStringList{"imgBack", "imgHanyu(9)", "imgHanyu(8)"};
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
            child(&d, "imgHelp")->setFocus(Qt::TabFocusReason);
            QCOMPARE(tabWalk(tabs.size()), tabs);
            child(&d, "imgHelp")->setFocus(Qt::TabFocusReason);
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
        const auto add = [](const char *name, const char *screen, const char *focus, int key, QStringList events) {
            QTest::newRow(name) << screen << focus << key << events;
        };
        add("list: F1", "frmListC", "imgHanyu(3)", Qt::Key_F1, {"frmHelp 2"});
        add("list: Enter on 次へ", "frmListC", "imgNext", Qt::Key_Return, {"第11位."});
        add("list: Space on a kanji", "frmListC", "imgHanyu(7)", Qt::Key_Space, {"frmChar 7"});
        add("list: Esc", "frmListC", "imgHanyu(3)", Qt::Key_Escape, {"closed"});
        add("card: F1", "frmChar", "imgDui", Qt::Key_F1, {"frmHelp 2"});
        add("card: Enter on 次へ", "frmChar", "imgNext", Qt::Key_Return, {"2/582位"});
        add("card: Space on 声調を解答", "frmChar", "imgP", Qt::Key_Space, {"frmListP2"});
        add("card: Esc", "frmChar", "imgP", Qt::Key_Escape, {"closed"});
        add("exam menu: F1", "frmExamTOC", "imgContents(2)", Qt::Key_F1, {"frmHelp 7"});
        add("exam menu: Enter on an entry", "frmExamTOC", "imgContents(2)", Qt::Key_Return, {"frmExamListC"});
        add("exam menu: Esc", "frmExamTOC", "imgContents(2)", Qt::Key_Escape, {"closed"});
        add("TOP10: F1", "frmExamListC", "imgHanyu(0)", Qt::Key_F1, {"frmHelp 7"});
        add("TOP10: Enter on a kanji", "frmExamListC", "imgHanyu(0)", Qt::Key_Return, {"frmChar 0"});
        add("TOP10: Esc", "frmExamListC", "imgHanyu(0)", Qt::Key_Escape, {"closed"});
    }
    void keys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QStringList seen;
        reach(screen, [&](QDialog &d) {
            QVERIFY(activate(&d));
            child(&d, focus)->setFocus(Qt::TabFocusReason);
            const qsizetype opened = host.shown.size();
            const auto text = [&d](const char *name) {
                auto *l = d.findChild<QLabel *>(QLatin1String(name));
                return l ? l->text() : QString();
            };
            const QString rank = text("lblNo(0)"), cardRank = text("lblCount(0)");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            for (const QString &s : host.shown.mid(opened))
                seen << (s == u"frmHelp"   ? QStringLiteral("frmHelp %1").arg(ctx->helpTopic)
                         : s == u"frmChar" ? QStringLiteral("frmChar %1").arg(ctx->frmChar_cno)
                                           : s);
            if (text("lblNo(0)") != rank)
                seen << text("lblNo(0)");
            if (text("lblCount(0)") != cardRank)
                seen << text("lblCount(0)");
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
        QTest::newRow("kanji list") << "frmListC"
                                    << "総合出る順" << QStringList{"次へ", "戻る", "ヘルプ", "終了"} << 10;
        QTest::newRow("card") << "frmChar"
                              << "漢字データ"
                              << QStringList{"解答を確認", "日訳を解答", "声調を解答", "次へ", "戻る", "ヘルプ", "終了"}
                              << 3; // its related terms, each with its action 発音
        QTest::newRow("exam menu") << "frmExamTOC"
                                   << "第51回試験必勝分析" << QStringList{"戻る", "ヘルプ", "終了"} << 3;
        QTest::newRow("TOP10 list") << "frmExamListC" << top10List(1).title << QStringList{"戻る", "ヘルプ", "終了"}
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
        QTest::newRow("kanji list") << "frmListC";
        QTest::newRow("TOP10 list") << "frmExamListC";
    }
    void accessibleRows()
    {
        QFETCH(QString, screen);
        bool ran = false;
        reach(screen, [&](QDialog &d) {
            ran = true;
            auto &list = static_cast<KanjiListScreen &>(d);
            QAccessibleInterface *win = QAccessible::queryAccessibleInterface(&d);
            for (int b = 0; b < rowsPerPage; ++b) {
                QAccessibleInterface *group = QAccessible::queryAccessibleInterface(list.grpRow[size_t(b)]);
                QCOMPARE(group->role(), QAccessible::Grouping);
                QCOMPARE(group->parent()->object(), &d);
                QVERIFY(win->indexOfChild(group) >= 0);
                if (list.imgHanyu[size_t(b)]->isHidden()) {
                    QVERIFY(group->state().invisible);
                    continue;
                }
                const int ckey = ctx->charList[size_t(b)];
                QCOMPARE(group->text(QAccessible::Name),
                         list.lblNo[size_t(b)]->text() + u' ' + ctx->content.charWritten[ckey]);
                QStringList held;
                for (int k = 0; k < group->childCount(); ++k) {
                    QCOMPARE(group->indexOfChild(group->child(k)), k);
                    held << group->child(k)->object()->objectName();
                }
                QCOMPARE(held, (QStringList{QStringLiteral("lblNo(%1)").arg(b), QStringLiteral("imgHanyu(%1)").arg(b),
                                            QStringLiteral("lblLatter(%1)").arg(b),
                                            QStringLiteral("lblTermNum(%1)").arg(b)}));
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
        QTest::newRow("list") << 1 << "frmListC" << 2;
        QTest::newRow("card") << 1 << "frmChar" << 2;
        QTest::newRow("exam menu") << 6 << "frmExamTOC" << 7;
        QTest::newRow("TOP10 list") << 6 << "frmExamListC" << 7;
    }
    void helpTopics()
    {
        QFETCH(int, entry);
        QFETCH(QString, screen);
        QFETCH(int, topic);
        on["frmExamTOC"] = [&](QDialog &d) {
            if (screen != d.objectName())
                QTest::mouseClick(as<FrmExamTOC>(d).imgContents[1], Qt::LeftButton);
        };
        const auto openCard = [&](QDialog &d) {
            if (screen != d.objectName())
                QTest::mouseClick(static_cast<KanjiListScreen &>(d).imgHanyu[0], Qt::LeftButton);
        };
        on["frmListC"] = openCard;
        on["frmExamListC"] = openCard;
        on[screen] = [&](QDialog &d) {
            auto *help = child<PictureButton>(&d, QStringLiteral("imgHelp"));
            QVERIFY(!help->pixmap().isNull());
            QTest::mouseClick(help, Qt::LeftButton);
        };
        openMenuEntry(entry);
        QCOMPARE(host.shown.last(), QStringLiteral("frmHelp"));
        QCOMPARE(ctx->helpTopic, topic);
    }
};

QTEST_MAIN(TstBrowser)
#include "tst_browser.moc"
