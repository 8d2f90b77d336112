// SPDX-License-Identifier: GPL-3.0-or-later
// The four study screens on an offscreen display, opened the way the search
// screen and the kanji card open them and driven by objectName.
#include "../menutest.h"
#include "app/mainmenu.h"
#include "app/splash.h"
#include "core/study/notation.h"
#include "gui/help/helpscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/kit/messagebox.h"
#include "gui/study/openstudy.h"
#include "gui/study/studyscreen.h"
#include "tests/scripted.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kivora;
using namespace kivora::test;

// Registers StudyMode with Qt's meta-type system, which QTest::addColumn<StudyMode> and
// QFETCH(StudyMode, …) need in the data-driven tests below; without it those columns do not
// compile.
Q_DECLARE_METATYPE(kivora::StudyMode)

namespace {

// The key of the term written so, or -1.
int keyWritten(const Content &c, const QString &written)
{
    // A linear scan in the table's own order, so if two terms were written alike, the first one's
    // key would be returned. listeningQuiz and dictationQuiz look up 买 and 旅行 this way.
    for (const Term &t : c.terms)
        if (t.written == written)
            return t.key;
    // No term is written so: -1, which is never a key here, since the keys these tests use run
    // from 1.
    return -1;
}

QuizPhase phaseOf(QDialog &d)
{
    // static_cast checks nothing at run time, so this may only be called on a dialog that
    // openStudy really made as a StudyScreen. The session's phase is how the tests tell answering,
    // graded with wrong answers and all right apart.
    return static_cast<StudyScreen &>(d).session().phase();
}

QString row(const char *name, int i)
{
    // The objectName the screens give one widget of a row on the current page; row("marks", 3) is
    // "marks(3)". The number is the row on the page counted from 0, not the term's place in the
    // set, so answerBoxes(0) on page 2 of the tone quiz holds term 13.
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void click(QWidget *w)
{
    // A plain left click at the centre of the widget's own rectangle.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QColor ink(QWidget *w)
{
    // The text colour a choice is painted in. The tests read black (0, 0, 0) as unpicked, blue (0,
    // 0, 255) as the learner's pick, and red (255, 0, 0) as the right answer shown after grading.
    return w->palette().color(QPalette::WindowText);
}

} // namespace

// Every test starts from a fresh context and main menu made in init and dropped in cleanup. It
// opens one or more study screens through open and drives them by objectName with keys and clicks.
// What a grading stored is checked by reading conf.ini back with readSettings.
class TstScreens : public MenuTest {
    Q_OBJECT

    // Opens a study screen on keys and runs body while it is open.
    void open(StudyMode mode, const std::vector<int> &keys, const std::function<void(QDialog &)> &body)
    {
        // The chosen terms go in before the screen opens. A retest replaces them with the wrong
        // ones, and toneQuiz checks that after the screen has closed.
        ctx->selections.termSet = keys;
        // The script captures body by reference, so it is only meant to run while open is on the
        // stack. A test that shows more screens after open, such as failedSaveSurvivesReloads,
        // clears host.script first.
        host.script = [&](QDialog &d) {
            // The help screen is also shown through the host. Skipping it keeps body to the study
            // screen, so clicking the help button inside body does not run body again on the help
            // screen.
            if (d.objectName() != QLatin1String("helpScreen"))
                body(d);
            // Each dialog the script is given is answered with Rejected once body is done. A test
            // that wants the dialog's own result reads d.result() inside body, before this return.
            return int(QDialog::Rejected);
        };
        // Returns only after the host has shown the screen and run the script, which is why tests
        // check their ran flag straight after open.
        openStudy(*ctx, mode, toc.get());
    }

    // Keys 1 to n in order, and empty for n 0. Many row checks rely on this order, since row i of
    // page 1 then holds key i + 1.
    static std::vector<int> firstKeys(int n)
    {
        std::vector<int> keys;
        for (int k = 1; k <= n; ++k)
            keys.push_back(k);
        return keys;
    }

    // The tone quiz's right answer for a term: the tone digits of its pinyin. For example,
    // hao3wan2r gives the "32" that typedAnswersAsGraded counts as right.
    QString tone(int tkey) const { return toneDigits(ctx->content.term(tkey).pinyin); }
    // Image 1 of the marks is the one rows marked 正解 show, and image 2 the one rows marked 不正解
    // show. Comparing cache keys tells which picture a label holds without comparing pixels.
    qint64 maru(int i) const { return ctx->images().ilMarks(i).cacheKey(); }
    // The keys are equal only when the label holds that very pixmap or a shared copy of it, which
    // keeps the cache key. An image that merely looks alike does not match.
    qint64 markOf(QWidget *d, int i) const { return child<QLabel>(d, row("marks", i))->pixmap().cacheKey(); }

private slots:
    // Fonts are set once for the whole run, since the layout and fit checks measure text with
    // them.
    void initTestCase() { setupFonts(); }

    // Each test starts from a new context and menu, so counts stored by one grading never appear
    // in the next test's conf.ini or record.
    void init()
    {
        freshContext();
        startMenu();
    }

    void cleanup() { dropContext(); }

    // A 13-term tone quiz typed with key events, paged, graded, retested.
    void toneQuiz()
    {
        // Keys 1 to 13: one more than the twelve rows a tone page holds, so the quiz has two pages
        // and page 2 holds only term 13.
        std::vector<int> keys;
        for (int k = 1; k <= 13; ++k)
            keys.push_back(k);
        bool ran = false;
        open(StudyMode::Tone, keys, [&](QDialog &d) {
            ran = true;
            QCOMPARE(d.objectName(), QStringLiteral("toneQuizScreen"));
            QCOMPARE(d.accessibleName(), QStringLiteral("声調を解答"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Kivora ～三級～"));
            QCOMPARE(phaseOf(d), QuizPhase::Answering);
            // 13 terms at twelve a page give "/2".
            QCOMPARE(child<QLabel>(&d, "countLabel")->text(), QStringLiteral("13"));
            QCOMPARE(child<QLabel>(&d, "pageCountLabel")->text(), QStringLiteral("/2"));
            QVERIFY(child(&d, "nextButton")->isVisible());
            QVERIFY(!child(&d, "previousButton")->isVisible());
            QVERIFY(!child(&d, "scoreLabel")->isVisible());
            // The pinyin with each tone digit blanked, so an1jing4 shows as "an jing ".
            QCOMPARE(child<QLabel>(&d, row("blankedPinyin", 0))->text(), QStringLiteral("an jing "));
            // Translations are shown after an ideographic space (U+3000). answerList and
            // dictationQuiz build the same prefix.
            QCOMPARE(child<QLabel>(&d, row("translationLabels", 0))->text(), QStringLiteral("　静か"));
            QCOMPARE(child(&d, row("termPictures", 0))->accessibleName(), QStringLiteral("安静"));

            // Page 1, typed from the first box on, Enter moving down the
            // column: right everywhere but row 11.
            for (int i = 0; i < 12; ++i) {
                auto *box = child<QLineEdit>(&d, row("answerBoxes", i));
                // This is asserted before typing, so after Enter in box i the focus must have
                // moved on to box i + 1 down the column.
                QCOMPARE(d.focusWidget(), box);
                // Input methods are off in the boxes, so the digits typed go in directly rather
                // than through a composition.
                QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
                // Every box gets its term's tone digits except row 11, which gets "0". That leaves
                // one wrong answer out of 13 before grading.
                QTest::keyClicks(box, i == 11 ? QStringLiteral("0") : tone(i + 1));
                QTest::keyClick(box, Qt::Key_Return);
            }
            // Enter in the page's last box leaves the focus there. It neither wraps round nor
            // moves to the next page.
            QCOMPARE(d.focusWidget(), child(&d, row("answerBoxes", 11)));
            QTest::keyClick(child(&d, row("answerBoxes", 11)), Qt::Key_PageUp); // no page before: nothing
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("1"));
            // The PageDown goes to the focused box, so the paging keys work from inside a box too.
            QTest::keyClick(child(&d, row("answerBoxes", 11)), Qt::Key_PageDown);
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("2"));
            // Row numbers give the term's place in the set, so row 0 of page 2 reads "13.".
            QCOMPARE(child<QLabel>(&d, row("rowNumbers", 0))->text(), QStringLiteral("13."));
            auto *box13 = child<QLineEdit>(&d, row("answerBoxes", 0));
            // The boxes are the same widgets on every page. The one now showing term 13 must be
            // empty, not still show what row 0 held on page 1.
            QCOMPARE(box13->text(), QString());
            QCOMPARE(box13->accessibleName(), QStringLiteral("解答 13"));
            // Rows 1 to 11 of page 2 have no term, and their boxes are hidden.
            for (int i = 1; i < 12; ++i)
                QVERIFY(!child(&d, row("answerBoxes", i))->isVisible());
            QVERIFY(!child(&d, "nextButton")->isVisible() && child(&d, "previousButton")->isVisible());
            QTest::keyClicks(box13, tone(13));
            QTest::keyClick(box13, Qt::Key_PageDown); // last page: nothing
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("2"));
            // Back on page 1, the answers typed before paging are still there: box 0 right and box
            // 11 "0". Answers belong to the terms, not to the boxes.
            QTest::keyClick(box13, Qt::Key_PageUp);
            QCOMPARE(child<QLineEdit>(&d, row("answerBoxes", 0))->text(), tone(1));
            QCOMPARE(child<QLineEdit>(&d, row("answerBoxes", 11))->text(), QStringLiteral("0"));

            // F5 grades every position.
            QTest::keyClick(&d, Qt::Key_F5);
            // Grading covers both pages: 12 right out of 13, the wrong one being row 11.
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("12／13点"));
            QVERIFY(child(&d, "scoreLabel")->isVisible());
            // With a wrong answer, the grade button becomes the retest button, and its next press
            // starts the retest instead of grading again.
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("誤答再試験"));
            QCOMPARE(phaseOf(d), QuizPhase::GradedWithWrong);
            for (int i = 0; i < 12; ++i) {
                // Row 11 carries the wrong mark and the others the right one. The boxes become
                // read-only, so a graded answer can no longer change.
                QCOMPARE(markOf(&d, i), maru(i == 11 ? 2 : 1));
                QVERIFY(child(&d, row("marks", i))->isVisible());
                QCOMPARE(child(&d, row("marks", i))->accessibleName(),
                         i == 11 ? QStringLiteral("不正解") : QStringLiteral("正解"));
                QVERIFY(child<QLineEdit>(&d, row("answerBoxes", i))->isReadOnly());
                QVERIFY(child(&d, row("rightPinyin", i))->isVisible());
            }
            // The right pinyin shown beside the wrong row is term 12's, the term in row 11.
            QCOMPARE(child<QLabel>(&d, row("rightPinyin", 11))->text(), ctx->content.term(12).pinyin);
            // On page 2 after grading, term 13's row is marked right, and the empty rows show
            // neither a mark nor a right pinyin.
            clickCaption(child<PictureButton>(&d, "nextButton"));
            QCOMPARE(markOf(&d, 0), maru(1));
            for (int i = 1; i < 12; ++i) {
                QVERIFY(!child(&d, row("marks", i))->isVisible());
                QVERIFY(!child(&d, row("rightPinyin", i))->isVisible());
            }
            // The grading reached conf.ini and the main menu.
            LearnerRecord onDisk;
            readSettings(onDisk, ctx->confPath);
            // 13 questions with 12 right. Only the wrong term, 12, is in the P2_NOGPT list, and it
            // is absent from P2_NORPT.
            QCOMPARE(onDisk.QUESTIONS, 13);
            QCOMPARE(onDisk.SCORE, 12);
            QCOMPARE(onDisk.list(P2_NOGPT).count(12), 1);
            QCOMPARE(onDisk.list(P2_NORPT).count(12), 0);
            QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("1"));

            // The retest asks the wrong term again, in editable boxes.
            clickCaption(child<PictureButton>(&d, "gradeButton"));
            // The retest button replaced the selected set with the one wrong key.
            QCOMPARE(int(ctx->selections.termSet.size()), 1);
            QCOMPARE(ctx->selections.termSet, std::vector<int>{12});
            QCOMPARE(child<QLabel>(&d, "countLabel")->text(), QStringLiteral("1"));
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("1"));
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("採点"));
            QVERIFY(!child(&d, "scoreLabel")->isVisible());
            QVERIFY(!child(&d, "nextButton")->isVisible() && !child(&d, "previousButton")->isVisible());
            auto *box = child<QLineEdit>(&d, row("answerBoxes", 0));
            // The retest's box is editable again, empty and unmarked.
            QVERIFY(!box->isReadOnly());
            QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
            QCOMPARE(box->text(), QString());
            QVERIFY(!child(&d, row("marks", 0))->isVisible());
            QTest::keyClicks(box, tone(12));
            // Grading the retest with the right digits gives 1／1 and the all-right phase, in which
            // the grade button is hidden.
            click(child(&d, "gradeButton"));
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("1／1点"));
            QCOMPARE(phaseOf(d), QuizPhase::AllRight);
            QVERIFY(!child(&d, "gradeButton")->isVisible());
            QVERIFY(d.isVisible());
            QTest::keyClick(box, Qt::Key_F5); // no grade button: F5 goes back
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(ran);
        // Only the quiz was shown. Closing it with F5 opened nothing else.
        QCOMPARE(host.shown, QStringList{"toneQuizScreen"});
        // The retest's set stays for the next study mode.
        QCOMPARE(ctx->selections.termSet, std::vector<int>{12});
    }

    void pinyinQuizShowsExpectedBesideAnswer()
    {
        // Keys 3 and 430. The checks below show term 3's pinyin to be yi4si, and term 430 is
        // answered right by wan2r.
        open(StudyMode::Pinyin, {3, 430}, [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("pinyinQuizScreen"));
            QCOMPARE(d.accessibleName(), QStringLiteral("ﾋﾟﾝｲﾝを解答"));
            // The pinyin quiz asks for the whole pinyin, so it has no blanked-pinyin labels at
            // all.
            QVERIFY(!d.findChild<QWidget *>(row("blankedPinyin", 0)));
            QTest::keyClicks(child(&d, row("answerBoxes", 0)), QStringLiteral("yi4si5"));
            QTest::keyClicks(child(&d, row("answerBoxes", 1)), QStringLiteral("wan2r"));
            // yi4si5 spells the neutral tone out, yet row 0 is marked wrong against the written
            // yi4si, while wan2r in row 1 is right.
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("1／2点"));
            // After grading, the box keeps the answer as typed, and the right pinyin is shown
            // beside it.
            QCOMPARE(child<QLineEdit>(&d, row("answerBoxes", 0))->text(), QStringLiteral("yi4si5"));
            QCOMPARE(child<QLabel>(&d, row("rightPinyin", 0))->text(), QStringLiteral("yi4si"));
            QCOMPARE(markOf(&d, 0), maru(2));
            QCOMPARE(markOf(&d, 1), maru(1));
            // With only two terms, row 2 is empty and shows no mark.
            QVERIFY(!child(&d, row("marks", 2))->isVisible());
        });
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        // The pinyin quiz stores into the P_ lists: the wrong term 3 once in P_NOGPT, and the
        // right term 430 once in P_NORPT.
        QCOMPARE(onDisk.list(P_NOGPT).count(3), 1);
        QCOMPARE(onDisk.list(P_NORPT).count(430), 1);
    }

    // A page's empty rows show bare paper: no cell, no empty box, no arrow;
    // a row with a term has its cell.
    void emptyRowsShowBarePaper_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("background");
        // Each mode's paper image under its rows (listp, listr or listdui), loaded through
        // images().ui.
        QTest::newRow("tone") << StudyMode::Tone << "listp";
        QTest::newRow("translation") << StudyMode::Translation << "listr";
        QTest::newRow("answer list") << StudyMode::AnswerList << "listdui";
    }
    void emptyRowsShowBarePaper()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, background);
        open(mode, firstKeys(13), [&](QDialog &d) {
            QTest::keyClick(&d, Qt::Key_PageDown); // one term on the last page
            shot(&d, QStringLiteral("empty_rows_") + background);
            // The screen as drawn, grabbed whole and converted to the same format as the paper
            // image, so that regions compare pixel for pixel.
            const QImage seen = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage paper = ctx->images().ui(background).toImage().convertToFormat(QImage::Format_RGB32);
            const auto area = [&](int i) { return child(&d, row("rowGroups", i))->geometry(); };
            // Row 0 holds term 13, so it must differ from bare paper.
            QVERIFY(seen.copy(area(0)) != paper.copy(area(0)));
            // Rows per page are 10 on the translation screen and 12 on the others. The 13 terms
            // leave 13 − size of them on the last page, so the bare rows run from 13 − size up to
            // size − 1. That is rows 1 to 11 on a 12-row page, and rows 3 to 9 on the translation
            // screen, whose page 2 holds terms 11 to 13.
            const int size = mode == StudyMode::Translation ? 10 : 12;
            for (int i = 13 - size; i < size; ++i)
                QVERIFY2(seen.copy(area(i)) == paper.copy(area(i)), qPrintable(row("rowGroups", i)));
        });
    }

    // One focus mark at a time: a choice the keyboard is on shows the ring,
    // not a frame as well.
    void keyboardChoiceShowsOneMark()
    {
        open(StudyMode::Translation, firstKeys(3), [&](QDialog &d) {
            // activate gives the screen the keyboard, and the focus lands on the first choice of
            // the first question.
            QVERIFY(activate(&d));
            QCOMPARE(focusName(), QStringLiteral("choice1(0)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            auto *on = child<LabelButton>(&d, "choice2(0)");
            // After the Down key the keyboard cues are on. boxWidth 0 on all four choices then
            // means no hover frame is drawn besides the focus ring.
            QVERIFY(on->hasFocus() && ScreenKit::keyboardCues());
            for (int n = 1; n <= 4; ++n)
                QCOMPARE(child<LabelButton>(&d, QStringLiteral("choice%1(0)").arg(n))->boxWidth(), 0);
            shot(&d, QStringLiteral("translation_focus"));
            // The pointer still marks what it is over.
            moveOver(child(&d, "choice4(1)"));
            // Hovering still draws a frame (boxWidth above 0) on the choice under the pointer,
            // even with the keyboard cues on.
            QVERIFY(child<LabelButton>(&d, "choice4(1)")->boxWidth() > 0);
        });
    }

    // The focus ring of a term's picture goes round it, never across the
    // term's characters.
    void focusRingLeavesTheTermWhole()
    {
        open(StudyMode::AnswerList, firstKeys(3), [&](QDialog &d) {
            QVERIFY(activate(&d));
            auto *pic = child<LabelButton>(&d, "termPictures(0)");
            // The picture's contents sit at (44, 5) in its parent and measure 95 by 23 pixels.
            // listeningGradedLinesFit checks the same 95 by 23 on the listening screen.
            QCOMPARE(QRect(pic->mapTo(pic->parentWidget(), pic->contentsRect().topLeft()), pic->contentsRect().size()),
                     QRect(44, 5, 95, 23));
            QTest::keyClick(&d, Qt::Key_Tab); // keyboard cues on
            pic->setFocus(Qt::TabFocusReason);
            QVERIFY(ScreenKit::keyboardCues());
            shot(&d, QStringLiteral("answer_list_focus"));
            // The picture is grabbed with its focus ring and then again without focus. The two
            // grabs must differ overall yet be equal inside the contents rectangle, so the ring
            // lies wholly outside the term's characters.
            const QImage ringed = pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
            pic->clearFocus();
            const QImage plain = pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY(ringed != plain);                                                    // the ring is drawn ...
            QCOMPARE(ringed.copy(pic->contentsRect()), plain.copy(pic->contentsRect())); // ... round the picture
        });
    }

    // Every click on 次へ/前へ counts, the second of a double click too: a
    // double click turns two pages. On 採点 it grades once and shows the
    // marks, without starting the retest at once.
    void doubleClickOnPagingCountsTwiceOnGradeOnce()
    {
        // 25 terms at twelve a page give three pages, the last holding term 25 alone.
        open(StudyMode::Tone, firstKeys(25), [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // On page 1 the previous button has nothing to do, so the page stays 1.
            doubleClick(child(&d, "previousButton"));
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("1"));
            clickCaption(child<PictureButton>(&d, "nextButton"));
            // From page 2, the first click reaches page 1 and the second finds no page before it.
            doubleClick(child(&d, "previousButton"));
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("1"));
            // From page 1 both clicks count, reaching page 3.
            doubleClick(child(&d, "nextButton"));
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("3"));
            // The first click grades. The second lands on what is now the retest button but does
            // not start the retest: the set still has all 25 keys, and only one grading of 25
            // questions is in the record.
            doubleClick(child(&d, "gradeButton"));
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("誤答再試験"));
            QCOMPARE(int(ctx->selections.termSet.size()), 25);
            QCOMPARE(ctx->record.QUESTIONS, 25);
            QVERIFY(child(&d, row("marks", 0))->isVisible());
        });
    }

    // Four quick clicks, as the window system groups them (two double
    // clicks), turn four pages on every paging screen.
    void fourQuickClicksTurnFourPages_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::newRow("answer list") << StudyMode::AnswerList;
        QTest::newRow("translation") << StudyMode::Translation;
        QTest::newRow("pinyin") << StudyMode::Pinyin;
    }
    void fourQuickClicksTurnFourPages()
    {
        QFETCH(StudyMode, mode);
        // 60 terms give at least five pages on each of these screens, so four turns from page 1
        // stay within the set.
        open(mode, firstKeys(60), [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto *next = child<PictureButton>(&d, "nextButton");
            // Once with the pointer on the button's middle and once on its caption, so both parts
            // of the button take every click.
            for (const QPoint on : {next->rect().center(), next->captionRect().center()}) {
                doubleClick(next, on);
                doubleClick(next, on);
                // Two double clicks are four clicks, each turning one page: page 1 to page 5.
                QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("5"));
                // Back to page 1 with PageUp, so the second point starts from where the first did.
                for (int k = 0; k < 4; ++k)
                    QTest::keyClick(&d, Qt::Key_PageUp);
                QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QStringLiteral("1"));
            }
        });
    }

    // Esc with typed or picked answers not yet graded asks before leaving;
    // without any, or once graded, it leaves at once.
    void escapeAsksBeforeLosingAnswers_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("typed"); // on row 0 of page 1, or picked choice
        QTest::addColumn<bool>("onOtherPage");
        QTest::addColumn<bool>("graded");
        QTest::addColumn<bool>("asks");
        // On the typing screens, typed is the text put in row 0 of page 1. On the choice screens,
        // a non-empty value only means a pick of the second choice.
        QTest::newRow("tone, nothing typed") << StudyMode::Tone << "" << false << false << false;
        QTest::newRow("tone, spaces only") << StudyMode::Tone << "  " << false << false << false;
        QTest::newRow("tone, typed") << StudyMode::Tone << "14" << false << false << true;
        QTest::newRow("pinyin, typed on a page left") << StudyMode::Pinyin << "an1jing4" << true << false << true;
        QTest::newRow("tone, graded") << StudyMode::Tone << "14" << false << true << false;
        QTest::newRow("translation, picked") << StudyMode::Translation << "pick" << false << false << true;
        QTest::newRow("translation, none") << StudyMode::Translation << "" << false << false << false;
        QTest::newRow("listening, picked") << StudyMode::Listening << "pick" << false << false << true;
        QTest::newRow("dictation, typed") << StudyMode::Dictation << "an1jing4" << false << false << true;
    }
    void escapeAsksBeforeLosingAnswers()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, typed);
        QFETCH(bool, onOtherPage);
        QFETCH(bool, graded);
        QFETCH(bool, asks);
        // Each case runs twice, with the question answered no and then yes. On no the screen must
        // stay, and on yes it must close.
        for (const bool yes : {false, true}) {
            // The recorded questions are cleared on each run, so the count checked below is this
            // run's alone.
            prompter.questions.clear();
            prompter.answers = {yes};
            bool closed = false;
            open(mode, firstKeys(13), [&](QDialog &d) {
                if (!typed.isEmpty()) {
                    // On the choice screens, a click on choice2 of row 0 stands for any pick.
                    if (mode == StudyMode::Translation || mode == StudyMode::Listening)
                        click(child(&d, row("choice2", 0)));
                    else
                        child<QLineEdit>(&d, row("answerBoxes", 0))->setText(typed);
                }
                // Paging away after typing checks that answers off screen still count as ungraded.
                if (onOtherPage)
                    QTest::keyClick(&d, Qt::Key_PageDown);
                if (graded)
                    QTest::keyClick(&d, Qt::Key_F5);
                QSignalSpy done(&d, &QDialog::finished);
                // Esc goes where a real key press would: to the focused widget, or else to the
                // dialog.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
                // Read at once, so closed only says whether this Esc finished the dialog, before
                // the script's own result is returned.
                closed = done.size() == 1;
            });
            // The question is asked once, and only when ungraded answers would be lost.
            QCOMPARE(prompter.questions.size(), asks ? 1 : 0);
            if (asks) {
                QCOMPARE(prompter.questions[0], QStringLiteral("確認|採点していない解答があります。戻りますか？"));
                QCOMPARE(prompter.defaults[0], Prompter::Default::No); // Enter keeps the answers
            }
            // Without a question the screen closes at once. With one, it closes only on yes.
            QCOMPARE(closed, !asks || yes);
        }
    }

    // The real question box: Enter answers いいえ, and the quiz stays open.
    void enterKeepsUngradedAnswers()
    {
        // The real message-box prompter replaces the recording one for this test.
        MessageBoxPrompter boxes;
        ctx->prompter = &boxes;
        bool closed = true;
        open(StudyMode::Tone, firstKeys(3), [&](QDialog &d) {
            child<QLineEdit>(&d, row("answerBoxes", 0))->setText(QStringLiteral("14"));
            // A zero-time timer fires at the next turn of an event loop. When the Esc below opens
            // a modal question box, that turn is the box's own, and the Return goes to the box.
            QTimer::singleShot(0, [] {
                if (QWidget *box = QApplication::activeModalWidget())
                    QTest::keyClick(box, Qt::Key_Return);
            });
            QSignalSpy done(&d, &QDialog::finished);
            QTest::keyClick(&d, Qt::Key_Escape);
            closed = done.size() == 1;
        });
        // The recording prompter is put back before boxes, a local, goes out of scope.
        ctx->prompter = &prompter;
        // Return took the box's default answer, いいえ, so the quiz stayed open.
        QVERIFY(!closed);
    }

    // The answer boxes show full-width letters and digits as typed in half
    // width, and grade them so; spaces around an answer are not part of it;
    // case and inner spaces still count and get their note.
    void typedAnswersAsGraded_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("note");
        // Full-width ３２ is shown and graded as the half-width "32", the tone digits of hao3wan2r.
        QTest::newRow("３２") << StudyMode::Tone << "hao3wan2r"
                              << "３２"
                              << "32" << true << "";
        // The trailing space stays in the box as typed, but the answer is still graded right.
        QTest::newRow("trailing space") << StudyMode::Pinyin << "xue2xiao4"
                                        << "xue2xiao4 "
                                        << "xue2xiao4 " << true << "";
        QTest::newRow("full-width pinyin") << StudyMode::Pinyin << "xue2xiao4"
                                           << "ｘｕｅ２ｘｉａｏ４"
                                           << "xue2xiao4" << true << "";
        QTest::newRow("capital") << StudyMode::Pinyin << "xue2xiao4"
                                 << "Xue2xiao4"
                                 << "Xue2xiao4" << false << "大文字・小文字に注意";
        QTest::newRow("inner space") << StudyMode::Pinyin << "xue2xiao4"
                                     << "xue2 xiao4"
                                     << "xue2 xiao4" << false << "空白を入れない";
    }
    void typedAnswersAsGraded()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, pinyin);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, right);
        QFETCH(QString, note);
        // A linear search over all 517 term keys. The last term with this pinyin wins, and key
        // stays 0 if none has it.
        int key = 0;
        for (int t = 1; t <= 517; ++t)
            if (ctx->content.term(t).pinyin == pinyin)
                key = t;
        open(mode, {key}, [&](QDialog &d) {
            auto *box = child<QLineEdit>(&d, row("answerBoxes", 0));
            // Typed key by key, as a keyboard or an input method gives it.
            for (QChar c : typed) {
                // A press with key code 0 that carries only text, one character at a time and
                // never released. The box gets just the text, as an input method commits it; the
                // half-width form is checked on what the box holds after the last character.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
            }
            QCOMPARE(box->text(), shown);
            // F5 sent to the box grades, as it does from the dialog.
            QTest::keyClick(box, Qt::Key_F5);
            QCOMPARE(child(&d, row("marks", 0))->accessibleName(),
                     right ? QStringLiteral("正解") : QStringLiteral("不正解"));
            // A right answer has an empty note, while the capital and the inner space each get
            // their own.
            QCOMPARE(child<QLabel>(&d, row("notationNotes", 0))->text(), note);
            shot(&d, QStringLiteral("typed_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        });
        // Read from the in-memory record after the screen has closed: one point only when the
        // answer was right.
        QCOMPARE(ctx->record.SCORE, right ? 1 : 0);
    }

    // One grading per press of F5: a held key repeats, and presses before the
    // key was let go do not grade the retest they started.
    void gradeKeyActsOncePerPress()
    {
        open(StudyMode::Tone, {3, 430}, [&](QDialog &d) {
            QWidget *box = child(&d, row("answerBoxes", 0));
            // Sends one F5 event to the box with a chosen auto-repeat flag and timestamp. This
            // stages press, release and repeat exactly as a window system may deliver them.
            const auto f5 = [box](QEvent::Type type, bool autoRepeat, quint64 at = 0) {
                QKeyEvent e(type, Qt::Key_F5, Qt::NoModifier, QString(), autoRepeat);
                e.setTimestamp(at);
                QApplication::sendEvent(box, &e);
            };
            // Reads conf.ini afresh on each call, so each check sees what the last grading wrote.
            const auto onDisk = [this] {
                LearnerRecord r;
                readSettings(r, ctx->confPath);
                return r;
            };
            f5(QEvent::KeyPress, false);
            // A window system sends a held key as release and press pairs marked auto-repeat. None
            // of them may grade again or start the retest.
            for (int i = 0; i < 12; ++i) { // held: the key repeats
                f5(QEvent::KeyRelease, true);
                f5(QEvent::KeyPress, true);
            }
            // One grading of the two questions: NOG 1 and QUESTIONS 2, with the button offering
            // the retest. The second grading later takes these to 2 and 4.
            QCOMPARE(onDisk().NOG, 1);
            QCOMPARE(onDisk().QUESTIONS, 2);
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("誤答再試験"));
            // A busy program may get a repeat unmarked: a release and a press
            // of the same moment. Still the same press.
            f5(QEvent::KeyRelease, false, 5000);
            f5(QEvent::KeyPress, false, 5000);
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("誤答再試験"));
            // A release at 5040 followed by a press at 5300 make a new press, which starts the
            // retest.
            f5(QEvent::KeyRelease, false, 5040);
            f5(QEvent::KeyPress, false, 5300); // the retest
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("採点"));
            f5(QEvent::KeyPress, false); // not let go: the empty retest stays ungraded
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("採点"));
            QCOMPARE(onDisk().NOG, 1);
            // Released and pressed again, this grades the retest. Both questions are still wrong,
            // so NOG becomes 2 and QUESTIONS 4.
            f5(QEvent::KeyRelease, false);
            f5(QEvent::KeyPress, false);
            QCOMPARE(onDisk().NOG, 2);
            QCOMPARE(onDisk().QUESTIONS, 4);
        });
    }

    // Three quick presses of F5 (80-200 ms apart) grade and retest; the
    // third does not grade the retest nobody has seen. A press half a second
    // after the retest began does.
    void quickPressesLeaveTheRetestUngraded()
    {
        open(StudyMode::Tone, {3, 430}, [&](QDialog &d) {
            QWidget *box = child(&d, row("answerBoxes", 0));
            // A full press: key down at the given time and up 40 ms later, both sent to the box.
            const auto press = [box](quint64 at) {
                for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent e(type, Qt::Key_F5, Qt::NoModifier);
                    e.setTimestamp(type == QEvent::KeyPress ? at : at + 40);
                    QApplication::sendEvent(box, &e);
                }
            };
            press(10000); // graded
            // 80 ms after the grading press, this press starts the retest, which so begins at
            // 10080.
            press(10080); // the retest
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("採点"));
            // The wait is measured from the retest's start at 10080, not from the grading before
            // it.
            press(10280); // 200 ms later: too soon
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("採点"));
            // The in-memory record still holds only the one grading of two questions.
            QCOMPARE(ctx->record.NOG, 1);
            QCOMPARE(ctx->record.QUESTIONS, 2);
            // 10579 is 10580 − 1, i.e. 499 ms after the retest began.
            press(10579); // still within the half second
            QCOMPARE(ctx->record.NOG, 1);
            // 10580 is exactly 500 ms after 10080, so this press grades. With both answers empty,
            // the button offers the retest again.
            press(10580);
            QCOMPARE(child<PictureButton>(&d, "gradeButton")->caption(), QStringLiteral("誤答再試験"));
            QCOMPARE(ctx->record.NOG, 2);
            QCOMPARE(ctx->record.QUESTIONS, 4);
        });
    }

    // The translation quiz: Tab goes question to question, the arrows move
    // among a question's choices and 1-4 pick one.
    void translationChoicesByKeyboard()
    {
        open(StudyMode::Translation, firstKeys(3), [&](QDialog &d) {
            QVERIFY(activate(&d));
            QCOMPARE(focusName(), QStringLiteral("choice1(0)"));
            // Down moves within the question's own choices.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(focusName(), QStringLiteral("choice2(0)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // round to the last
            QCOMPARE(focusName(), QStringLiteral("choice4(0)"));
            // A digit key picks that choice and moves the focus onto it. The picked choice is
            // inked blue, and the others stay black.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
            QCOMPARE(focusName(), QStringLiteral("choice3(0)"));
            QCOMPARE(ink(child(&d, "choice3(0)")), QColor(0, 0, 255));
            QCOMPARE(ink(child(&d, "choice1(0)")), QColor(0, 0, 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the next question...
            QCOMPARE(focusName(), QStringLiteral("choice1(1)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusName(), QStringLiteral("choice3(0)"));     // ...and back to the choice left
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_5); // no fifth choice
            QCOMPARE(ink(child(&d, "choice3(0)")), QColor(0, 0, 255));
        });
    }

    // A grading the disk refused is not undone when the search screen or the
    // exam menu reads conf.ini again; the next good write holds it.
    void failedSaveSurvivesReloads()
    {
        // The guard removes the folder put at conf.ini's path, even when a check fails on the way.
        const auto tidy = qScopeGuard([&] { QDir(ctx->confPath).removeRecursively(); });
        QVERIFY(QDir().mkpath(ctx->confPath)); // a folder where conf.ini should be
        // Both terms are graded wrong while the save fails.
        open(StudyMode::Tone, {3, 430}, [&](QDialog &d) { QTest::keyClick(&d, Qt::Key_F5); });
        // The context knows that this grading is not on disk.
        QVERIFY(ctx->unsaved());
        // No script, so the quiz body captured by reference cannot run on the screens opened next.
        host.script = {};
        // The in-memory record must come through these reads unchanged rather than take counts
        // from the path that could not be written.
        toc->openEntry(5); // the search screen reads conf.ini as it loads
        toc->openEntry(6); // so does the exam menu
        QCOMPARE(host.shown, (QStringList{"toneQuizScreen", "searchScreen", "examMenu"}));
        // The record still holds the first grading: two questions and one grading.
        QCOMPARE(ctx->record.QUESTIONS, 2);
        QCOMPARE(ctx->record.NOG, 1);
        // With the folder gone, the next save can write conf.ini.
        QVERIFY(QDir(ctx->confPath).removeRecursively());
        open(StudyMode::Tone, {5}, [&](QDialog &d) { QTest::keyClick(&d, Qt::Key_F5); });
        // The second grading's save succeeds, and nothing is left unsaved.
        QVERIFY(!ctx->unsaved());
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        // The file holds both gradings: 2 + 1 questions, NOG 2, and each of the three wrong terms
        // once.
        QCOMPARE(onDisk.QUESTIONS, 3);
        QCOMPARE(onDisk.NOG, 2);
        for (int tkey : {3, 430, 5})
            QCOMPARE(onDisk.list(P2_NOGPT).count(tkey), 1);
    }

    // A term picture speaks its row's term on every screen and in every
    // phase; F2 speaks the row that holds the focus.
    void termsSpeak_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("focusOnRow2"); // a control of row 2 that takes the focus
        QTest::newRow("answer list") << StudyMode::AnswerList << "termPictures(2)";
        QTest::newRow("tone") << StudyMode::Tone << "answerBoxes(2)";
        QTest::newRow("pinyin") << StudyMode::Pinyin << "answerBoxes(2)";
        QTest::newRow("translation") << StudyMode::Translation << "choice3(2)";
    }
    void termsSpeak()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, focusOnRow2);
        // Four terms on one page fill rows 0 to 3, and row 4 is empty.
        open(mode, {30, 40, 50, 60}, [&](QDialog &d) {
            QVERIFY(activate(&d));
            // A reference to the set as the screen shows it, with row i holding set[i].
            const std::vector<int> &set = ctx->selections.termSet; // in the order shown
            // A click on row 1's picture speaks set[1]. F2 from row 2's control speaks set[2],
            // whatever kind of control that is.
            click(child(&d, row("termPictures", 1)));
            child(&d, focusOnRow2)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCOMPARE(voice.spoken, (QList<int>{set[1], set[2]}));
            // The answer list has no grading, so F5 is only tried on the quizzes.
            if (mode != StudyMode::AnswerList) {
                QTest::keyClick(&d, Qt::Key_F5); // graded: the pictures still speak
                click(child(&d, row("termPictures", 0)));
                QCOMPARE(voice.spoken.last(), set[0]);
            }
            click(child(&d, row("termPictures", 3)));
            QCOMPARE(voice.spoken.last(), set[3]);
            // Cleared so that the empty row's check below sees only what its own click spoke.
            voice.spoken.clear();
            click(child(&d, row("termPictures", 4))); // an empty row says nothing
            QVERIFY(voice.spoken.isEmpty());
        });
    }

    // Every term picture says it can be heard: a tooltip, and a speaker mark
    // at its corner while the pointer or the focus is on it, gone after.
    void termPicturesSayTheyCanBeHeard_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::newRow("answer list") << StudyMode::AnswerList;
        QTest::newRow("tone") << StudyMode::Tone;
        QTest::newRow("pinyin") << StudyMode::Pinyin;
        QTest::newRow("translation") << StudyMode::Translation;
    }
    void termPicturesSayTheyCanBeHeard()
    {
        QFETCH(StudyMode, mode);
        open(mode, {9, 40, 50}, [&](QDialog &d) {
            QVERIFY(activate(&d));
            QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, barePoint(&d)); // the mouse, not the keys
            for (int i = 0; i < 3; ++i)
                QCOMPARE(child(&d, row("termPictures", i))->toolTip(), QStringLiteral("発音を聞く（クリック／F2）"));
            QWidget *pic = child(&d, row("termPictures", 1));
            // Every visible widget named speakerMark anywhere in the screen. The checks expect
            // zero or one.
            const auto marks = [&] {
                QList<QWidget *> shown;
                for (QWidget *m : d.findChildren<QWidget *>(QStringLiteral("speakerMark")))
                    if (m->isVisible())
                        shown << m;
                return shown;
            };
            QVERIFY(marks().isEmpty());
            // An enter event at (5, 5) of the picture, with the matching window and global
            // positions. The same event is sent to an empty row further down.
            QEnterEvent enter(QPointF(5, 5), pic->mapTo(&d, QPointF(5, 5)), pic->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(pic, &enter);
            QCOMPARE(marks().size(), 1);
            // At the picture's top right corner, inside the window.
            const QRect mark = marks()[0]->geometry();
            QVERIFY(mark.contains(pic->mapTo(&d, QPoint(pic->width() - 1, 0))));
            QVERIFY(d.rect().contains(mark));
            shot(&d, QStringLiteral("speaker_mark_%1").arg(int(mode)));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(pic, &leave);
            QVERIFY(marks().isEmpty());
            // The keyboard's way to the term: its picture (answer list) or its row.
            if (mode == StudyMode::AnswerList) {
                pic->setFocus();
                // Tab moves the focus to row 2's picture, whose speaker mark then shows at the top
                // of its right edge.
                QTest::keyClick(pic, Qt::Key_Tab);
                QCOMPARE(focusName(), row("termPictures", 2));
                QCOMPARE(marks().size(), 1);
                QVERIFY(marks()[0]->geometry().contains(child(&d, row("termPictures", 2))->mapTo(&d, QPoint(94, 0))));
                // Back to the mouse: the focus marks go, the speaker mark with them.
                QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, barePoint(&d));
                // QTRY retries while events are processed, since the marks may go only after the
                // click has been handled.
                QTRY_VERIFY(marks().isEmpty());
            }
            // An empty row has nothing to hear.
            QWidget *empty = child(&d, row("termPictures", 3));
            QCoreApplication::sendEvent(empty, &enter);
            QVERIFY(marks().isEmpty());
        });
    }

    // No sound on this machine: a quiet note on the screen, once, and no box.
    void noSoundLeavesANote()
    {
        // From now on the voice reports failure for every term, on both screens opened below.
        voice.works = false;
        open(StudyMode::Tone, {30, 40}, [&](QDialog &d) {
            // The note label is only made once sound has failed, not before.
            QVERIFY(!d.findChild<QWidget *>(QStringLiteral("noteLabel")));
            click(child(&d, row("termPictures", 0)));
            auto *note = child<QLabel>(&d, QStringLiteral("noteLabel"));
            QVERIFY(note->isVisible());
            QCOMPARE(note->text(), QStringLiteral("音声を再生できません"));
            shot(&d, QStringLiteral("no_sound_note"));
        });
        // The same context on a second screen: the failure is already noted, and the answer list
        // makes no note label for it.
        open(StudyMode::AnswerList, {30, 40}, [&](QDialog &d) {
            click(child(&d, row("termPictures", 0)));
            QVERIFY(!d.findChild<QWidget *>(QStringLiteral("noteLabel")));
        });
        // Both clicks still asked the voice to speak, and the failures brought no message through
        // the prompter.
        QCOMPARE(voice.spoken.size(), 2);
        QVERIFY(prompter.messages.isEmpty());
    }

    // The voice back (a sound server restarted): the note goes, and a later
    // failure is noted again.
    void noteGoesWhenTheVoiceComesBack()
    {
        voice.works = false;
        // init made a fresh context for this test, so this failure is the first one, and here the
        // answer list does show the note.
        open(StudyMode::AnswerList, {30, 40}, [&](QDialog &d) {
            click(child(&d, row("termPictures", 0)));
            auto *note = child<QLabel>(&d, QStringLiteral("noteLabel"));
            QVERIFY(note->isVisible());
            // A success hides the note, and the failure after it shows the note again.
            voice.works = true;
            click(child(&d, row("termPictures", 1)));
            QVERIFY(!note->isVisible());
            voice.works = false;
            click(child(&d, row("termPictures", 0)));
            QVERIFY(note->isVisible());
        });
    }

    void failedSaveIsShown_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }

    // A grading that cannot reach the disk keeps its score but says so.
    void failedSaveIsShown()
    {
        QFETCH(bool, writable);
        // A folder where conf.ini should be: nothing can replace it.
        const auto tidy = qScopeGuard([&] { QDir(ctx->confPath).removeRecursively(); });
        if (!writable)
            QVERIFY(QDir().mkpath(ctx->confPath));
        open(StudyMode::Tone, {3, 430}, [&](QDialog &d) {
            // No error is shown before any grading.
            QVERIFY(!child(&d, "saveError")->isVisible());
            QTest::keyClick(&d, Qt::Key_F5);
            // With both rows unanswered the score is 0 of 2, whether or not the save worked.
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("0／2点"));
            // The save error is visible only when the write failed.
            QCOMPARE(child(&d, "saveError")->isVisible(), !writable);
            QCOMPARE(ctx->record.QUESTIONS, 2); // the record in memory holds the grading
            QTest::keyClick(&d, Qt::Key_F5);    // the retest starts clean
            QVERIFY(!child(&d, "saveError")->isVisible());
        });
    }

    void translationQuiz()
    {
        std::vector<int> keys;
        for (int k = 1; k <= 12; ++k)
            keys.push_back(k);
        // 12 terms at ten rows a page make two pages, with page 2 holding terms 11 and 12.
        open(StudyMode::Translation, keys, [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("translationQuizScreen"));
            QCOMPARE(d.accessibleName(), QStringLiteral("日訳を解答"));
            QCOMPARE(child<QLabel>(&d, "pageCountLabel")->text(), QStringLiteral("/2"));
            // Choice n of row i, with n counted from 0; the objectName counts choices from 1.
            const auto choice = [&](int n, int i) {
                return child<LabelButton>(&d, QStringLiteral("choice%1(%2)").arg(n + 1).arg(i));
            };
            // The index of the first choice in row i whose text is the term's Japanese (right
            // true) or is not (right false), or -1 if there is none.
            const auto rightOf = [&](int i, bool right) {
                const QString jp = ctx->content.term(ctx->selections.termSet[size_t(i)]).japanese;
                for (int n = 0; n < 4; ++n)
                    if ((choice(n, i)->text() == jp) == right)
                        return n;
                return -1;
            };
            // r0 is row 0's right choice and w0 its first wrong one. w0b ends as the last index
            // that is neither, so it is a second wrong choice.
            const int r0 = rightOf(0, true), w0 = rightOf(0, false);
            int w0b = -1;
            for (int n = 0; n < 4; ++n)
                if (n != r0 && n != w0)
                    w0b = n;
            // Pick, re-pick: only the last pick is blue.
            click(choice(w0b, 0));
            QCOMPARE(ink(choice(w0b, 0)), QColor(0, 0, 255));
            click(choice(w0, 0));
            for (int n = 0; n < 4; ++n)
                QCOMPARE(ink(choice(n, 0)), n == w0 ? QColor(0, 0, 255) : QColor(0, 0, 0));
            // Row 1 is answered right; every other row stays wrong or empty.
            click(choice(rightOf(1, true), 1));
            // Hover draws a single-line border on one choice of the row.
            moveOver(choice(2, 3));
            QVERIFY(choice(2, 3)->boxWidth() > 0);
            moveOver(choice(1, 3));
            // Moving to choice 2 of row 3 moves the frame: the old choice's boxWidth drops back to
            // 0.
            QCOMPARE(choice(2, 3)->boxWidth(), 0);
            QVERIFY(choice(1, 3)->boxWidth() > 0);
            moveOver(&d, barePoint(&d));
            QCOMPARE(choice(1, 3)->boxWidth(), 0);

            // Away and back: the picks are still blue.
            click(child(&d, "nextButton"));
            // Page 2 starts at term 11. Row 2 there has no term and shows no choice text.
            QCOMPARE(child<QLabel>(&d, row("rowNumbers", 0))->text(), QStringLiteral("11."));
            QCOMPARE(choice(0, 2)->text(), QString());
            click(child(&d, "previousButton"));
            // Back on page 1, row 2, never answered, is black in all four choices.
            QCOMPARE(ink(choice(w0, 0)), QColor(0, 0, 255));
            for (int n = 0; n < 4; ++n)
                QCOMPARE(ink(choice(n, 2)), QColor(0, 0, 0));

            clickCaption(child<PictureButton>(&d, "gradeButton"));
            // Only row 1 is right: 1 of 12.
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("1／12点"));
            // After grading, the learner's wrong pick stays blue, and the right choice turns red.
            QCOMPARE(ink(choice(w0, 0)), QColor(0, 0, 255));
            QCOMPARE(ink(choice(r0, 0)), QColor(255, 0, 0));
            QCOMPARE(markOf(&d, 0), maru(2));
            // In a row answered right, the picked choice is the right one and shows red, not blue.
            const int r1 = rightOf(1, true);
            for (int n = 0; n < 4; ++n)
                QCOMPARE(ink(choice(n, 1)), n == r1 ? QColor(255, 0, 0) : QColor(0, 0, 0));
            QCOMPARE(markOf(&d, 1), maru(1));
            // Row 2, left unanswered, is marked wrong.
            QCOMPARE(markOf(&d, 2), maru(2));

            // The retest asks the eleven wrong ones afresh, unpicked.
            click(child(&d, "gradeButton"));
            QCOMPARE(child<QLabel>(&d, "countLabel")->text(), QStringLiteral("11"));
            // On the retest's first page, rows 0 to 9 carry no mark and no pick.
            for (int i = 0; i < 10; ++i) {
                QVERIFY(!child(&d, row("marks", i))->isVisible());
                for (int n = 0; n < 4; ++n)
                    QCOMPARE(ink(choice(n, i)), QColor(0, 0, 0));
            }
        });
        // The grading was saved: 12 questions, and term 2, answered right in row 1, appears once
        // in R_NORPT.
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        QCOMPARE(onDisk.QUESTIONS, 12);
        QCOMPARE(onDisk.list(R_NORPT).count(2), 1);
    }

    void translationAllRightIgnoresChoices()
    {
        // One term, term 1, whose Japanese 静か is among its four choices.
        open(StudyMode::Translation, {1}, [&](QDialog &d) {
            const auto choice = [&](int n) { return child<LabelButton>(&d, QStringLiteral("choice%1(0)").arg(n + 1)); };
            int right = 0;
            for (int n = 0; n < 4; ++n)
                if (choice(n)->text() == QStringLiteral("静か"))
                    right = n;
            // Picked right and graded, which gives the all-right phase.
            click(choice(right));
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(phaseOf(d), QuizPhase::AllRight);
            const int other = (right + 1) % 4;
            // Once all is right, a click picks nothing and hovering frames nothing. The other
            // choice stays black with no box, and the right one stays red.
            click(choice(other));
            moveOver(choice(other));
            QCOMPARE(ink(choice(other)), QColor(0, 0, 0));
            QCOMPARE(ink(choice(right)), QColor(255, 0, 0));
            QCOMPARE(choice(other)->boxWidth(), 0);
            // With the grade button gone, F5 closes the screen with Accepted.
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
    }

    void answerList_data()
    {
        QTest::addColumn<int>("terms");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("filled");
        // The columns are the number of terms, the page gone to, the page count shown, and how
        // many rows that page fills. At twelve a page, 13 terms fill one row of page 2, and 25 one
        // row of page 3.
        QTest::newRow("12 on one page") << 12 << 1 << "/1" << 12;
        QTest::newRow("13, page 2") << 13 << 2 << "/2" << 1;
        QTest::newRow("25, page 3") << 25 << 3 << "/3" << 1;
    }
    void answerList()
    {
        QFETCH(int, terms);
        QFETCH(int, page);
        QFETCH(QString, pages);
        QFETCH(int, filled);
        std::vector<int> keys;
        for (int k = 1; k <= terms; ++k)
            keys.push_back(k);
        open(StudyMode::AnswerList, keys, [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("answerListScreen"));
            QCOMPARE(d.accessibleName(), QStringLiteral("解答を確認"));
            QCOMPARE(child<QLabel>(&d, "countLabel")->text(), QString::number(terms));
            QCOMPARE(child<QLabel>(&d, "pageCountLabel")->text(), pages);
            QCOMPARE(child<QLabel>(&d, "pageSeparator")->text(), QStringLiteral("ページ"));
            // page − 1 presses of PageDown reach the page to check.
            for (int p = 1; p < page; ++p)
                QTest::keyClick(&d, Qt::Key_PageDown);
            QTest::keyClick(&d, Qt::Key_PageDown); // past the last page: nothing
            QCOMPARE(child<QLabel>(&d, "currentPageLabel")->text(), QString::number(page));
            QCOMPARE(child(&d, "nextButton")->isVisible(), false);
            QCOMPARE(child(&d, "previousButton")->isVisible(), page > 1);
            // The place of the page's first term. For 25 terms on page 3 it is 24, so row 0 shows
            // "25." and term 25.
            const int first = (page - 1) * 12;
            for (int i = 0; i < 12; ++i) {
                const bool shown = i < filled;
                // The key is the place plus one, because the set is keys 1 to terms in order.
                const int tkey = first + i + 1;
                QCOMPARE(child<QLabel>(&d, row("rowNumbers", i))->text(),
                         shown ? QString::number(tkey) + u'.' : QString());
                // Empty rows have no number, no picture, no right pinyin and no translation.
                QCOMPARE(child<LabelButton>(&d, row("termPictures", i))->pixmap().isNull(), !shown);
                QCOMPARE(child(&d, row("rightPinyin", i))->isVisible(), shown);
                if (shown) {
                    QCOMPARE(child<QLabel>(&d, row("rightPinyin", i))->text(), ctx->content.term(tkey).pinyin);
                    QCOMPARE(child<QLabel>(&d, row("translationLabels", i))->text(),
                             u'\u3000' + ctx->content.term(tkey).japanese);
                } else {
                    QCOMPARE(child<QLabel>(&d, row("translationLabels", i))->text(), QString());
                }
            }
            // Esc on the answer list closes it at once, with Accepted.
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(!QFile::exists(ctx->confPath)); // the list records nothing
    }

    void helpTopics_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<int>("topic");
        QTest::newRow("answer list") << StudyMode::AnswerList << 0;
        QTest::newRow("tone") << StudyMode::Tone << 4;
        QTest::newRow("pinyin") << StudyMode::Pinyin << 4;
        QTest::newRow("translation") << StudyMode::Translation << 5;
        QTest::newRow("listening") << StudyMode::Listening << 5;
        QTest::newRow("dictation") << StudyMode::Dictation << 4;
    }
    void helpTopics()
    {
        QFETCH(StudyMode, mode);
        QFETCH(int, topic);
        // Set to -1 first, so a topic the help screen never set would show.
        host.helpTopic = -1;
        open(mode, {1, 2}, [&](QDialog &d) {
            // The help button has its picture, and a click opens the help screen on the mode's
            // topic.
            QVERIFY(!child<PictureButton>(&d, "helpButton")->pixmap().isNull());
            click(child(&d, "helpButton"));
        });
        // The quiz, then the help screen; the script skipped the body for the help screen.
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(host.shown.at(1), QStringLiteral("helpScreen"));
        // Topic 0 for the answer list, 4 for the typed quizzes, and 5 for the choice quizzes.
        QCOMPARE(host.helpTopic, topic);
    }

    // Back from any quiz lets the main menu re-choose its mascot.
    void backRechoosesMascot_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<int>("panda");
        QTest::newRow("tone") << StudyMode::Tone << 4;
        QTest::newRow("pinyin") << StudyMode::Pinyin << 4;
        QTest::newRow("translation") << StudyMode::Translation << 4;
        QTest::newRow("answer list") << StudyMode::AnswerList << 1;
    }
    void backRechoosesMascot()
    {
        QFETCH(StudyMode, mode);
        QFETCH(int, panda);
        // With both coverages at 100, the menu shows panda picture 1 before any study screen
        // opens.
        toc->setCoverage({100, 100});
        QCOMPARE(toc->pandaPicture(), 1);
        // Leaving by the back button lets the menu choose its picture again: 4 after a quiz, 1
        // after the answer list.
        open(mode, {1}, [&](QDialog &d) { clickCaption(child<PictureButton>(&d, "backButton")); });
        QCOMPARE(toc->pandaPicture(), panda);
    }

    // What a screen reader hears: the choices as buttons named by their
    // text, the term pictures by their written form, the marks and score.
    void screenReaderNames()
    {
        open(StudyMode::Translation, {1, 2}, [&](QDialog &d) {
            // A choice is read as a button named by its own text.
            auto *c = child(&d, QStringLiteral("choice1(0)"));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), child<LabelButton>(&d, QStringLiteral("choice1(0)"))->text());
            // Each question is read whole, the first before the second: the
            // header, the questions' groups in number order, the buttons.
            QAccessibleInterface *win = QAccessible::queryAccessibleInterface(&d);
            // A widget's position among the dialog's accessible children, which Qt gives as -1
            // when it is not a direct child.
            const auto at = [&](const QString &name) {
                return win->indexOfChild(QAccessible::queryAccessibleInterface(child(&d, name)));
            };
            QVERIFY(at(QStringLiteral("countLabel")) < at(row("rowGroups", 0)));
            QVERIFY(at(row("rowGroups", 0)) < at(row("rowGroups", 1)));
            QVERIFY(at(row("rowGroups", 1)) < at(QStringLiteral("gradeButton")));
            QAccessibleInterface *group = QAccessible::queryAccessibleInterface(child(&d, row("rowGroups", 0)));
            const auto inGroup = [&](const QString &name) {
                return group->indexOfChild(QAccessible::queryAccessibleInterface(child(&d, name)));
            };
            QVERIFY(inGroup(QStringLiteral("choice1(0)")) >= 0);
            QVERIFY(inGroup(QStringLiteral("choice1(0)")) < inGroup(QStringLiteral("choice4(0)")));
            QVERIFY(inGroup(QStringLiteral("choice4(0)")) < inGroup(row("marks", 0)));
            QAccessibleInterface *pic = QAccessible::queryAccessibleInterface(child(&d, row("termPictures", 1)));
            // A term picture is read by the term's written form; 以后 belongs to row 1's term.
            QCOMPARE(pic->text(QAccessible::Name), QStringLiteral("以后"));
            // Graded with nothing picked, the mark reads 不正解 and the score's name holds 0／2.
            QTest::keyClick(&d, Qt::Key_F5);
            QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(child(&d, row("marks", 0)));
            QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("不正解"));
            QAccessibleInterface *score = QAccessible::queryAccessibleInterface(child(&d, "scoreLabel"));
            QVERIFY(score->text(QAccessible::Name).contains(QStringLiteral("0／2点")));
        });
    }

    // Tab follows the question numbers, down the left column first, a
    // question's four choices together; round both ways.
    void tabOrder_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("tabs");     // after each Tab from the start
        QTest::addColumn<QStringList>("backtabs"); // after each Shift+Tab from the start
        // Tabs from box 0 reach boxes 1 to 7. They go down the left column to box 5, then to box 6
        // at the top of the right column, then to box 7.
        QStringList boxes;
        for (int i = 1; i <= 7; ++i)
            boxes << row("answerBoxes", i);
        // Shift+Tab from the first control goes round to the buttons, last to first, and then up
        // the page's last rows.
        const QStringList fromTheEnd{"closeButton", "helpButton", "backButton", "gradeButton", "nextButton"};
        // The answer list's term pictures speak, so Tab visits them.
        QTest::newRow("answer list") << StudyMode::AnswerList << "termPictures(0)"
                                     << QStringList{"termPictures(1)", "termPictures(2)"}
                                     << QStringList{"closeButton", "helpButton"};
        // The tone quiz's Shift+Tab reaches box 11 and then box 10. The pinyin quiz's list checks
        // only as far as box 11.
        QTest::newRow("tone: 1..6, then 7..12") << StudyMode::Tone << "answerBoxes(0)" << boxes
                                                << fromTheEnd + QStringList{"answerBoxes(11)", "answerBoxes(10)"};
        QTest::newRow("pinyin") << StudyMode::Pinyin << "answerBoxes(0)" << boxes
                                << fromTheEnd + QStringList{"answerBoxes(11)"};
        // Ten questions a page on the translation screen, so Shift+Tab reaches choice1(9) and then
        // choice1(8), with one stop per question.
        QTest::newRow("translation: question by question")
            << StudyMode::Translation << "choice1(0)" << QStringList{"choice1(1)", "choice1(2)", "choice1(3)"}
            << fromTheEnd + QStringList{"choice1(9)", "choice1(8)"};
    }
    void tabOrder()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, initial);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, backtabs);
        bool ran = false;
        // 13 terms, so page 1 is full.
        open(mode, firstKeys(13), [&](QDialog &d) {
            ran = true;
            QVERIFY(activate(&d));
            QCOMPARE(focusName(), initial);
            QCOMPARE(tabWalk(tabs.size()), tabs);
            // Back to the start before walking the other way, so both walks begin at the same
            // control.
            child(&d, initial)->setFocus(Qt::TabFocusReason);
            QCOMPARE(tabWalk(backtabs.size(), true), backtabs);
        });
        QVERIFY(ran);
    }

    // The screens' own keys first, then F1, then Enter and Space on the
    // focused button or choice.
    void keys_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("focus"); // empty: where the screen put it
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        // Adds one row: the mode, where to put the focus, the key, and the outcomes expected in
        // the order keys collects them.
        const auto add = [](const char *name, StudyMode mode, const char *focus, int key, const QStringList &events) {
            QTest::newRow(name) << mode << focus << key << events;
        };
        // "helpScreen 0" means the help screen was shown, on topic 0.
        add("answer list: F1", StudyMode::AnswerList, "", Qt::Key_F1, {"helpScreen 0"});
        // On the last page 次へ goes; the focus goes to the page's first
        // control, not on to 戻る or ?.
        add("answer list: Enter on 次へ", StudyMode::AnswerList, "nextButton", Qt::Key_Return,
            {"page 2", "focus termPictures(0)"});
        add("tone: PageDown onto the last page from 次へ", StudyMode::Tone, "nextButton", Qt::Key_PageDown,
            {"page 2", "focus answerBoxes(0)"});
        add("answer list: Esc", StudyMode::AnswerList, "nextButton", Qt::Key_Escape, {"closed"});
        add("tone: F1 from a box", StudyMode::Tone, "", Qt::Key_F1, {"helpScreen 4"});
        add("tone: Space on 採点", StudyMode::Tone, "gradeButton", Qt::Key_Space, {"graded"});
        add("tone: Enter on 戻る", StudyMode::Tone, "backButton", Qt::Key_Return, {"closed"});
        add("tone: Esc from a box", StudyMode::Tone, "answerBoxes(3)", Qt::Key_Escape, {"closed"});
        add("tone: PageDown before the focused box", StudyMode::Tone, "answerBoxes(3)", Qt::Key_PageDown,
            {"page 2", "focus answerBoxes(0)"});
        add("pinyin: F1", StudyMode::Pinyin, "nextButton", Qt::Key_F1, {"helpScreen 4"});
        // Enter in a pinyin box moves to the next box, here from box 5 to box 6 at the top of the
        // right column.
        add("pinyin: Enter in box 6 goes on to 7", StudyMode::Pinyin, "answerBoxes(5)", Qt::Key_Return,
            {"focus answerBoxes(6)"});
        // F5 grades even with the focus on the next-page button.
        add("pinyin: F5 before the focused 次へ", StudyMode::Pinyin, "nextButton", Qt::Key_F5, {"graded"});
        add("translation: F1", StudyMode::Translation, "", Qt::Key_F1, {"helpScreen 5"});
        add("translation: Space picks the choice", StudyMode::Translation, "choice3(6)", Qt::Key_Space,
            {"picked choice3(6)"});
        // With the focus where the screen put it, on choice1(0), Enter picks that choice.
        add("translation: Enter picks the choice", StudyMode::Translation, "", Qt::Key_Return, {"picked choice1(0)"});
        add("translation: Esc", StudyMode::Translation, "choice3(6)", Qt::Key_Escape, {"closed"});
    }
    void keys()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QStringList seen;
        open(mode, firstKeys(13), [&](QDialog &d) {
            QVERIFY(activate(&d));
            // An empty focus leaves it where activate put it.
            if (!focus.isEmpty())
                child(&d, focus)->setFocus(Qt::TabFocusReason);
            // The focus within the screen: a help screen may have taken the application's.
            const auto focusIn = [&d] { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); };
            // The focus within the screen before the key, so that a move the key causes can be
            // told apart.
            const QString before = focusIn();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            // Lets queued work run, such as the focus settling after a page turn, before the
            // outcome is read.
            QCoreApplication::processEvents();
            // Each screen the host showed after the quiz, each paired with the help topic last
            // set.
            for (const QString &opened : host.shown.mid(1))
                seen << QStringLiteral("%1 %2").arg(opened).arg(host.helpTopic);
            // A page other than 1 is reported as "page N".
            if (child<QLabel>(&d, "currentPageLabel")->text() != u"1")
                seen << QStringLiteral("page ") + child<QLabel>(&d, "currentPageLabel")->text();
            // Looked up with findChild and checked for null, so a screen without a score label
            // just adds nothing.
            if (auto *score = d.findChild<QLabel *>(QStringLiteral("scoreLabel")); score && !score->isHidden())
                seen << QStringLiteral("graded");
            // A picked choice is one whose accessible description is 選択中.
            for (LabelButton *c : d.findChildren<LabelButton *>())
                if (c->accessibleDescription() == u"選択中")
                    seen << QStringLiteral("picked ") + c->objectName();
            // The focus is only reported while the screen is still open.
            if (d.isVisible() && focusIn() != before)
                seen << QStringLiteral("focus ") + focusIn();
            if (!d.isVisible())
                seen << QStringLiteral("closed");
        });
        // The outcomes are joined in the fixed order they are collected above, so each expected
        // list must follow that order.
        QCOMPARE(seen.join(u'|'), events.join(u'|'));
    }

    // Each caption button is heard once, under the screen's own name.
    void accessibleTree_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("choices"); // and the term pictures, which speak
        // The buttons the quizzes share. The answer list lacks 採点.
        const QStringList quiz{"次へ", "採点", "戻る", "ヘルプ", "終了"};
        QTest::newRow("answer list") << StudyMode::AnswerList << "解答を確認"
                                     << QStringList{"次へ", "戻る", "ヘルプ", "終了"} << 12;
        QTest::newRow("tone") << StudyMode::Tone << "声調を解答" << quiz << 12;
        QTest::newRow("pinyin") << StudyMode::Pinyin << "ﾋﾟﾝｲﾝを解答" << quiz << 12;
        // Translation has ten questions of four choices plus ten pictures: 40 + 10.
        QTest::newRow("translation") << StudyMode::Translation << "日訳を解答" << quiz << 40 + 10;
    }
    void accessibleTree()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QFETCH(int, choices);
        open(mode, firstKeys(13), [&](QDialog &d) {
            QCOMPARE(QAccessible::queryAccessibleInterface(&d)->text(QAccessible::Name), name);
            // Each expected button is heard exactly once, and the total leaves room for nothing
            // but the buttons and the choices.
            const QStringList heard = heardButtons(&d);
            for (const QString &b : buttons)
                QVERIFY2(heard.count(b) == 1, qPrintable(b + u' ' + heard.join(u' ')));
            QCOMPARE(heard.size(), buttons.size() + choices);
        });
    }

    // Each row is one group named by its number and term, holding its
    // number and picture, its answer, its mark and its right answer, in that
    // order. An empty row is not in the reading at all.
    void accessibleRows_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QStringList>("inRow"); // what row 2 holds, in reading order, once graded
        QTest::newRow("answer list") << StudyMode::AnswerList << QStringList{"translationLabels(2)", "rightPinyin(2)"};
        QTest::newRow("tone") << StudyMode::Tone
                              << QStringList{"translationLabels(2)", "blankedPinyin(2)", "answerBoxes(2)", "marks(2)",
                                             "rightPinyin(2)",       "notationNotes(2)"};
        QTest::newRow("pinyin") << StudyMode::Pinyin
                                << QStringList{"translationLabels(2)", "answerBoxes(2)", "marks(2)", "rightPinyin(2)",
                                               "notationNotes(2)"};
        QTest::newRow("translation") << StudyMode::Translation
                                     << QStringList{"choice1(2)", "choice2(2)", "choice3(2)", "choice4(2)", "marks(2)"};
        QTest::newRow("dictation") << StudyMode::Dictation
                                   << QStringList{"playButtons(2)", "translationLabels(2)", "answerBoxes(2)",
                                                  "marks(2)",       "rightPinyin(2)",       "notationNotes(2)"};
    }
    void accessibleRows()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QStringList, inRow);
        // The play control comes first, before the term it plays.
        const bool heard = inRow.first().startsWith(QLatin1String("playButtons"));
        // The row number always comes first, then the term picture, which on the dictation screen
        // follows its play control. For dictation that gives rowNumbers, playButtons,
        // termPictures, translationLabels, answerBoxes, marks, rightPinyin, notationNotes.
        inRow.insert(heard ? 1 : 0, QStringLiteral("termPictures(2)"));
        inRow.prepend(QStringLiteral("rowNumbers(2)"));
        bool ran = false;
        // Three terms, so rows 0 to 2 are filled and row 3 is empty.
        open(mode, {1, 2, 3}, [&](QDialog &d) {
            ran = true;
            // Graded first, so the marks and right answers are visible in the reading.
            QTest::keyClick(&d, Qt::Key_F5);
            QAccessibleInterface *group = QAccessible::queryAccessibleInterface(child(&d, row("rowGroups", 2)));
            QCOMPARE(group->role(), QAccessible::Grouping);
            // The group is named by its number and the term's written form: "3. " followed by term
            // 3's.
            QCOMPARE(group->text(QAccessible::Name), QStringLiteral("3. ") + ctx->content.termWritten(3));
            QStringList held;
            // Each child's index and parent must agree with the group, so a screen reader can walk
            // the group both ways.
            for (int k = 0; k < group->childCount(); ++k) {
                QAccessibleInterface *c = group->child(k);
                QCOMPARE(group->indexOfChild(c), k);
                QCOMPARE(c->parent()->object(), group->object());
                held << c->object()->objectName();
            }
            // The row's children by objectName, in the expected reading order.
            QCOMPARE(held, inRow);
            if (mode != StudyMode::AnswerList) {
                // The mark is heard inside its row.
                QAccessibleInterface *mark = group->child(int(inRow.indexOf(row("marks", 2))));
                // Nothing was answered, so the mark reads 不正解 and is not hidden from the reader.
                QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("不正解"));
                QVERIFY(!mark->state().invisible);
            }
            QVERIFY(!group->state().invisible);
            // Row 3 has no term, so it is hidden from the reading.
            QVERIFY(QAccessible::queryAccessibleInterface(child(&d, row("rowGroups", 3)))->state().invisible);
            // The groups take no place in the keyboard's way.
            for (QWidget *w : static_cast<ScreenDialog &>(d).kit().tabChain())
                QVERIFY(!w->objectName().startsWith(QLatin1String("rowGroups")));
        });
        QVERIFY(ran);
    }

    // The groups are not in the pointer's way: between a row's controls the
    // pointer is on the bare screen, and the controls still take it.
    void rowGroupsLetThePointerThrough()
    {
        open(StudyMode::Translation, {1, 2}, [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QWidget *choice = child(&d, QStringLiteral("choice2(0)"));
            // At the choice's centre, in dialog coordinates, childAt finds the choice itself
            // rather than the group around it.
            const QPoint over = choice->mapTo(&d, choice->rect().center());
            QCOMPARE(d.childAt(over), choice);
            moveOver(choice);
            QVERIFY(child<LabelButton>(&d, QStringLiteral("choice2(0)"))->boxWidth() > 0);
            // The cell's empty left part, under the picture: bare.
            QWidget *cell = child(&d, row("rowGroups", 0));
            // A point in the cell's empty left part, where childAt finds no child at all, not even
            // the group.
            const QPoint gap = cell->mapTo(&d, QPoint(8, 70));
            QCOMPARE(d.childAt(gap), nullptr);
            moveOver(&d, gap);
            // Moving the pointer there clears the choice's hover frame.
            QCOMPARE(child<LabelButton>(&d, QStringLiteral("choice2(0)"))->boxWidth(), 0);
            // An empty row's cell is bare through and through.
            QWidget *empty = child(&d, row("rowGroups", 5));
            // With two terms, row 5 is empty, and nothing is found at (180, 30) of its cell.
            QCOMPARE(d.childAt(empty->mapTo(&d, QPoint(180, 30))), nullptr);
        });
    }

    // Each typed quiz says how an answer is written, under its title, in
    // one line that fits.
    void notationHint_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QStringList>("mentions");
        // Words each hint must contain; "14" is the tone quiz's example answer.
        QTest::newRow("tone") << StudyMode::Tone << QStringList{"数字だけ", "軽声", "14"};
        QTest::newRow("pinyin") << StudyMode::Pinyin << QStringList{"空白なし", "üはv", "大文字", "Bei3jing1"};
        QTest::newRow("dictation") << StudyMode::Dictation << QStringList{"聞こえた", "空白なし", "üはv", "大文字"};
    }
    void notationHint()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QStringList, mentions);
        open(mode, {1}, [&](QDialog &d) {
            auto *hint = child<QLabel>(&d, "hintLabel");
            QVERIFY(hint->isVisible());
            for (const QString &m : mentions)
                QVERIFY2(hint->text().contains(m), qPrintable(m));
            // The hint's text fits its width on one line.
            QVERIFY(hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->contentsRect().width());
            // Nor may the hint lie over the title, the count, the page label, the help button or
            // the first row.
            for (const char *other : {"titleLabel", "countLabel", "currentPageLabel", "helpButton", "rowGroups(0)"})
                QVERIFY2(!hint->geometry().intersects(child(&d, QLatin1String(other))->geometry()), other);
        });
    }

    // After grading, a wrong row written otherwise than graded shows a note
    // beside its right answer; the mark stays wrong, and a right row or a
    // real error shows none.
    void notationNotes()
    {
        std::vector<int> keys;
        // Keys looked up by pinyin, each match added. Exactly four are expected, one per pinyin.
        for (const char *p : {"Zhong1guo2", "yi4si", "xue2xiao4", "lv3xing2"})
            for (int t = 1; t <= 517; ++t)
                if (ctx->content.term(t).pinyin == QLatin1String(p))
                    keys.push_back(t);
        QCOMPARE(keys.size(), size_t(4));
        open(StudyMode::Pinyin, keys, [&](QDialog &d) {
            // A case and spacing slip, a right answer, a wrong tone (a real error), and ü typed
            // where v is expected.
            const QStringList typed{"zhong1 guo2", "yi4si", "xue2xiao3", "lü3xing2"};
            for (int i = 0; i < 4; ++i)
                child<QLineEdit>(&d, row("answerBoxes", i))->setText(typed[i]);
            // No note is shown before grading.
            QVERIFY(!child(&d, row("notationNotes", 0))->isVisible());
            QTest::keyClick(&d, Qt::Key_F5);
            // Only yi4si is right: 1 of 4.
            QCOMPARE(child<QLabel>(&d, "scoreLabel")->text(), QStringLiteral("1／4点"));
            // The first row's two slips share one note, while the right row and the real error
            // have none.
            const QStringList notes{"大文字・空白に注意", "", "", "üはvで入力"};
            for (int i = 0; i < 4; ++i) {
                auto *note = child<QLabel>(&d, row("notationNotes", i));
                QCOMPARE(note->isVisible(), !notes[i].isEmpty());
                if (notes[i].isEmpty())
                    continue;
                QCOMPARE(note->text(), notes[i]);
                // A noted slip is still marked wrong, and its note is part of what the reader
                // hears.
                QCOMPARE(child(&d, row("marks", i))->accessibleName(), QStringLiteral("不正解"));
                QVERIFY(note->accessibleName().contains(notes[i]));
                // Beside the right answer, within the row, overlapping nothing.
                QWidget *cell = child(&d, row("rowGroups", i));
                // cell->rect() is in the cell's own coordinates, which the note's geometry shares
                // as the cell's child.
                QVERIFY(cell->rect().contains(note->geometry()));
                for (const char *other :
                     {"rightPinyin", "marks", "translationLabels", "answerBoxes", "termPictures", "rowNumbers"})
                    QVERIFY2(!note->geometry().intersects(child(&d, row(other, i))->geometry()), other);
            }
        });
    }

    // Every note a single slip or two give is shown whole.
    void notationNotesFit()
    {
        open(StudyMode::Tone, {1}, [&](QDialog &d) {
            auto *note = child<QLabel>(&d, row("notationNotes", 0));
            // Each slip kind alone (a with itself) and each pair, 25 notes in all, every one
            // measured against row 0's note label on the tone screen.
            const unsigned kinds[] = {SlipCase, SlipSpaces, SlipWidth, SlipNeutral, SlipUmlaut};
            for (unsigned a : kinds)
                for (unsigned b : kinds) {
                    const QString text = notationNote(a | b);
                    QVERIFY2(note->fontMetrics().horizontalAdvance(text) <= note->contentsRect().width(),
                             qPrintable(text));
                }
        });
    }

    // The listening quiz: heard on opening and as rows are reached, picked by
    // pointer and keys, graded with the right form, its printed pinyin and
    // translation, and retested; nothing names the term before the grading.
    void listeningQuiz()
    {
        const int mai = keyWritten(ctx->content, QStringLiteral("买"));
        // Eleven terms, with 买 in row 0.
        std::vector<int> keys = firstKeys(11);
        keys[0] = mai;
        // A fixed seed, so the choices are drawn the same way on every run.
        ctx->random.seed(3);
        bool ran = false;
        open(StudyMode::Listening, keys, [&](QDialog &d) {
            ran = true;
            // The first question was heard as the quiz opened, and only it.
            QCOMPARE(voice.spoken, QList<int>{mai});
            // Read through the text property, whatever the widget's class.
            QCOMPARE(d.objectName(), QStringLiteral("listeningQuizScreen"));
            QCOMPARE(child(&d, "countLabel")->property("text").toString(), QStringLiteral("11"));
            QCOMPARE(child(&d, "pageCountLabel")->property("text").toString(), QStringLiteral("/2"));
            // The row's group is the play control's parent.
            const auto rowGroup = [&](int i) { return child(&d, row("playButtons", i))->parentWidget(); };
            // Before grading, the group is named "1. 聞き取り" rather than by the term.
            QCOMPARE(rowGroup(0)->accessibleName(), QStringLiteral("1. 聞き取り"));
            QCOMPARE(child(&d, row("playButtons", 0))->accessibleName(), QStringLiteral("発音を聞く"));
            QVERIFY(!child(&d, row("termPictures", 0))->isVisible());
            QVERIFY(!child(&d, row("rightPinyin", 0))->isVisible());
            // No widget has a tooltip. Only the choices, which show written forms, may name 买 in
            // an accessible name or description.
            for (QWidget *w : d.findChildren<QWidget *>()) {
                QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
                if (!w->objectName().startsWith(QLatin1String("choice")))
                    QVERIFY2(!w->accessibleName().contains(QStringLiteral("买")) &&
                                 !w->accessibleDescription().contains(QStringLiteral("买")),
                             qPrintable(w->objectName()));
            }
            shot(&d, QStringLiteral("listening_open"));

            // A click on a play control, Space on the focused one.
            click(child(&d, row("playButtons", 1)));
            QCOMPARE(voice.spoken.last(), ctx->selections.termSet[1]);
            QVERIFY(activate(&d));
            // activate puts the focus on row 0's play control, and Space then speaks 买 again.
            QCOMPARE(focusName(), QStringLiteral("playButtons(0)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(voice.spoken.last(), mai);
            // The count of terms spoken so far, used to show that the next Tab speaks nothing.
            const qsizetype heard = voice.spoken.size();
            // Tab: the four forms of the same question (not heard again), then
            // the next question, which is heard as it is reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("choice1(0)"));
            QCOMPARE(voice.spoken.size(), heard);
            // Right moves to choice 2 in the same row.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(focusName(), QStringLiteral("choice2(0)"));
            // F2 on a form speaks its row's term.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCOMPARE(voice.spoken.last(), mai);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("playButtons(1)"));
            QCOMPARE(voice.spoken.last(), ctx->selections.termSet[1]);
            QVERIFY(child<PictureButton>(&d, row("playButtons", 1))->isLit());
            shot(&d, QStringLiteral("listening_keyboard"));
            // 1-4 on the play control pick, as on the forms.
            const TermChoices c1 = static_cast<StudyScreen &>(d).session().state().termChoices[1];
            // c1 is row 1's four forms. wrong1 is form 0 unless that form is the right term, in
            // which case it is form 1, so the key below always picks a wrong form.
            const int wrong1 = c1[0] == ctx->selections.termSet[1] ? 1 : 0;
            // A digit on the play control picks that form and moves the focus onto it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + wrong1));
            const QByteArray wrongName = "choice" + QByteArray::number(wrong1 + 1);
            QCOMPARE(focusName(), row(wrongName.constData(), 1));
            QCOMPARE(ink(child(&d, row(wrongName.constData(), 1))), QColor(0, 0, 255));
            // The right form of row 0 by the pointer.
            const TermChoices c0 = static_cast<StudyScreen &>(d).session().state().termChoices[0];
            // The index of 买 among row 0's forms. Once clicked, that form is framed by the hover
            // and inked blue.
            const int right0 = int(std::find(c0.begin(), c0.end(), mai) - c0.begin());
            auto *pick0 =
                child<LabelButton>(&d, row(QByteArray("choice" + QByteArray::number(right0 + 1)).constData(), 0));
            click(pick0);
            QVERIFY(pick0->boxWidth() > 0);
            QCOMPARE(ink(pick0), QColor(0, 0, 255));

            // The next page is reached at its first question.
            click(child(&d, "nextButton"));
            // Ten rows a page, so page 2 opens at set index 10, which is spoken.
            QCOMPARE(voice.spoken.last(), ctx->selections.termSet[10]);
            click(child(&d, "previousButton"));
            QCOMPARE(ink(pick0), QColor(0, 0, 255)); // the pick survived paging

            // Only row 0 is right: 1 of 11. Row 1's wrong pick gets the wrong mark, and row 0's
            // right pick turns red.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            QCOMPARE(child(&d, "scoreLabel")->property("text").toString(), QStringLiteral("1／11点"));
            QCOMPARE(markOf(&d, 0), maru(1));
            QCOMPARE(markOf(&d, 1), maru(2));
            QCOMPARE(ink(pick0), QColor(255, 0, 0));
            auto *answer = child<QLabel>(&d, row("rightPinyin", 0));
            QVERIFY(answer->isVisible());
            // After grading, the row shows the pinyin with tone marks, an ideographic space and
            // the translation.
            QCOMPARE(answer->text(), QStringLiteral("mǎi\u3000") + ctx->content.term(mai).japanese);
            QVERIFY(child(&d, row("termPictures", 0))->isVisible());
            // Now the picture is shown, and the group is named by the term.
            QCOMPARE(rowGroup(0)->accessibleName(), QStringLiteral("1. 买"));
            shot(&d, QStringLiteral("listening_graded"));

            // The counts went to the listening quiz's own section.
            QFile f(ctx->confPath);
            // The section is read straight from the file, while the L_NORPT count comes from the
            // in-memory record.
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray conf = f.readAll();
            QVERIFY(conf.contains("[LISTENING]"));
            QCOMPARE(ctx->record.list(L_NORPT).count(mai), 1);

            // Retest: the ten wrong ones, heard from the first.
            click(child(&d, "gradeButton"));
            // Ten of the eleven were wrong. Once the retest begins, the group's name hides the
            // term again and the score is hidden.
            QCOMPARE(int(ctx->selections.termSet.size()), 10);
            QCOMPARE(voice.spoken.last(), ctx->selections.termSet[0]);
            QCOMPARE(rowGroup(0)->accessibleName(), QStringLiteral("1. 聞き取り"));
            QVERIFY(!child(&d, "scoreLabel")->isVisible());
        });
        QVERIFY(ran);
        // No message came up at any point.
        QVERIFY(prompter.messages.isEmpty());
    }

    // Paging on from a page's last question reaches the next page's first,
    // which plays: 1-4 then answer the question just heard, on the last page
    // (where that last row is gone) too.
    void listeningPagingFocusesTheHeardQuestion_data()
    {
        QTest::addColumn<int>("terms");
        // Ten rows a page, so 13 terms give two pages and 23 give three.
        QTest::newRow("2 pages") << 13;
        QTest::newRow("3 pages") << 23;
    }
    void listeningPagingFocusesTheHeardQuestion()
    {
        QFETCH(int, terms);
        open(StudyMode::Listening, firstKeys(terms), [&](QDialog &d) {
            QVERIFY(activate(&d));
            // Runs once per page that has another after it: page 1 for 13 terms, and pages 1 and 2
            // for 23.
            for (int page = 1; page * 10 < terms; ++page) {
                // The focus goes to the page's last row. On the final page that row has no term,
                // so the focus has to move.
                child(&d, row("choice2", 9))->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
                QCoreApplication::processEvents(); // where a hidden row's focus settles
                // Paging puts the focus on the new page's first play control and speaks its
                // question, set index page × 10.
                QCOMPARE(focusName(), row("playButtons", 0));
                QCOMPARE(voice.spoken.last(), ctx->selections.termSet[size_t(page * 10)]);
                const qsizetype heard = voice.spoken.size();
                // 1 picks the first form of the question just heard, without speaking it again.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
                QCOMPARE(focusName(), row("choice1", 0));
                QCOMPARE(ink(child(&d, row("choice1", 0))), QColor(0, 0, 255));
                QCOMPARE(voice.spoken.size(), heard);
            }
        });
    }

    // Paging back shows every row's card again, before and after the
    // grading: what is on screen is what the screen draws afresh.
    void listeningPagingKeepsRowCards_data()
    {
        QTest::addColumn<int>("terms");
        QTest::addColumn<bool>("graded");
        QTest::newRow("2 pages") << 13 << false;
        QTest::newRow("3 pages") << 23 << false;
        QTest::newRow("2 pages, graded") << 13 << true;
        QTest::newRow("3 pages, graded") << 23 << true;
    }
    void listeningPagingKeepsRowCards()
    {
        QFETCH(int, terms);
        QFETCH(bool, graded);
        // Exposed first, so there is a window to grab.
        open(StudyMode::Listening, firstKeys(terms), [&](QDialog &d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (graded)
                QTest::keyClick(&d, Qt::Key_F5);
            // Pages rounded up: 13 terms give (13 + 9) / 10 = 2, and 23 give 3.
            const int pages = (terms + 9) / 10;
            for (int p = 1; p < pages; ++p) {
                QTest::keyClick(&d, Qt::Key_PageDown);
                QCoreApplication::processEvents();
            }
            for (int p = 1; p < pages; ++p) {
                QTest::keyClick(&d, Qt::Key_PageUp);
                QCoreApplication::processEvents();
            }
            // What the window shows now, against what the dialog draws afresh. Each row's cell
            // must match between the two.
            const QImage onScreen = d.screen()->grabWindow(d.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage drawn = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
            shot(&d, QStringLiteral("listening_paged_back"));
            for (int i = 0; i < 10; ++i) {
                const QRect cell = child(&d, row("rowGroups", i))->geometry();
                QVERIFY2(onScreen.copy(cell) == drawn.copy(cell), qPrintable(row("rowGroups", i)));
            }
        });
    }

    // Once graded, every term's line (pinyin and translation) is shown whole
    // within its row, and its written form under the mark whole too.
    void listeningGradedLinesFit()
    {
        open(StudyMode::Listening, firstKeys(termCount), [&](QDialog &d) {
            // Every term is included, so each pinyin and translation line is measured at least
            // once.
            QTest::keyClick(&d, Qt::Key_F5);
            // Page by page, until the next button hides on the last page.
            for (int page = 1;; ++page) {
                for (int i = 0; i < 10; ++i) {
                    auto *line = child<QLabel>(&d, row("rightPinyin", i));
                    if (!line->isVisible())
                        continue;
                    // The room is the label's contents less its indent. The text's bounding
                    // rectangle, laid out with the label's alignment and wrapping, must fit inside
                    // it.
                    const QRect room = line->contentsRect().adjusted(line->indent(), 0, 0, 0);
                    const int flags = int(line->alignment()) | (line->wordWrap() ? Qt::TextWordWrap : 0);
                    const QRect needed = line->fontMetrics().boundingRect(room, flags, line->text());
                    QVERIFY2(room.contains(needed), qPrintable(line->text()));
                    // The line and the picture must also lie within their row's cell, which is the
                    // line's parent.
                    const QRect cell(QPoint(0, 0), line->parentWidget()->size());
                    QVERIFY2(cell.contains(line->geometry()), qPrintable(line->text()));
                    auto *pic = child<LabelButton>(&d, row("termPictures", i));
                    // Contents of 95 by 23, as on the answer list.
                    QCOMPARE(pic->contentsRect().size(), QSize(95, 23));
                    QVERIFY(cell.contains(pic->geometry()));
                }
                if (page == 1)
                    shot(&d, QStringLiteral("listening_graded_lines"));
                if (!child(&d, "nextButton")->isVisible())
                    break;
                QTest::keyClick(&d, Qt::Key_PageDown);
            }
        });
    }

    // The four forms lie two by two: the arrows move as they lie.
    void listeningArrowsFollowTheGrid_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // The rows give the layout 1 2 over 3 4.
        QTest::newRow("↓ top right") << 2 << int(Qt::Key_Down) << 4;
        QTest::newRow("↓ top left") << 1 << int(Qt::Key_Down) << 3;
        QTest::newRow("→ top left") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("→ bottom left") << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("← bottom right") << 4 << int(Qt::Key_Left) << 3;
        QTest::newRow("↑ bottom right") << 4 << int(Qt::Key_Up) << 2;
        QTest::newRow("↑ bottom left") << 3 << int(Qt::Key_Up) << 1;
    }
    void listeningArrowsFollowTheGrid()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        open(StudyMode::Listening, firstKeys(3), [&](QDialog &d) {
            QVERIFY(activate(&d));
            // Focus on the starting form of row 0, then one arrow key.
            child(&d, QStringLiteral("choice%1(0)").arg(from))->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(focusName(), QStringLiteral("choice%1(0)").arg(to));
        });
    }

    // 聞いて書く: heard on opening, as Tab reaches a row and on Space and F2;
    // the typed pinyin graded as the pinyin quiz grades it, a slip of
    // notation noted; nothing tells the term (written, pinyin or
    // translation) before the grading, and everything after it.
    void dictationQuiz()
    {
        const int mai = keyWritten(ctx->content, QStringLiteral("买"));
        const int lvxing = keyWritten(ctx->content, QStringLiteral("旅行"));
        // 13 terms, with 买 in row 0 and 旅行 in row 1; page 2 holds the 13th term alone.
        std::vector<int> keys = firstKeys(13);
        keys[0] = mai;
        keys[1] = lvxing;
        bool ran = false;
        open(StudyMode::Dictation, keys, [&](QDialog &d) {
            ran = true;
            // Only the first question was spoken on opening.
            QCOMPARE(voice.spoken, QList<int>{mai});
            QCOMPARE(d.objectName(), QStringLiteral("dictationQuizScreen"));
            QCOMPARE(d.accessibleName(), QStringLiteral("聞いて書く"));
            const auto rowGroup = [&](int i) { return child(&d, row("rowGroups", i)); };
            QCOMPARE(rowGroup(0)->accessibleName(), QStringLiteral("1. 聞いて書く"));
            QCOMPARE(child(&d, row("playButtons", 0))->accessibleName(), QStringLiteral("発音を聞く"));
            QVERIFY(!child(&d, row("termPictures", 0))->isVisible());
            QVERIFY(!child(&d, row("rightPinyin", 0))->isVisible());
            const Term &t = ctx->content.term(mai);
            // Nothing may give the term away: not its written form, pinyin or translation, nor the
            // tone-marked mǎi, in any name, description or text.
            for (QWidget *w : d.findChildren<QWidget *>()) {
                QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
                const QString said = w->accessibleName() + w->accessibleDescription() + w->property("text").toString();
                for (const QString &told : {t.written, t.pinyin, t.japanese, QStringLiteral("mǎi")})
                    QVERIFY2(!said.contains(told), qPrintable(w->objectName() + u' ' + said));
            }
            shot(&d, QStringLiteral("dictation_open"));

            QVERIFY(activate(&d));
            // The focus starts in row 0's box. The space typed after mai3 is not part of the
            // answer.
            QCOMPARE(focusName(), QStringLiteral("answerBoxes(0)"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mai3 "));
            // Tab reaches the next question at its play control, which plays
            // it; Space plays it again, its box does not.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("playButtons(1)"));
            QCOMPARE(voice.spoken.last(), lvxing);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            // 买 on opening, 旅行 on reaching its play control, and 旅行 again on Space: three.
            QCOMPARE(voice.spoken.size(), 3);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("answerBoxes(1)"));
            QCOMPARE(voice.spoken.size(), 3);
            // Put in whole rather than typed; the grading below notes the ü as a slip.
            qobject_cast<QLineEdit *>(QApplication::focusWidget())
                ->insert(QStringLiteral("lü3xing2")); // no key types ü
            // F2 in the box speaks its row's term.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCOMPARE(voice.spoken, (QList<int>{mai, lvxing, lvxing, lvxing}));

            // The next page is reached at its first question, typed into.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            QCOMPARE(voice.spoken.last(), keys[12]);
            // keys[12] is page 2's only question, and the focus lands in its box.
            QCOMPARE(focusName(), QStringLiteral("answerBoxes(0)"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            // 买 is right and 旅行 wrong with a note, the other eleven empty: 1 of 13.
            QCOMPARE(child(&d, "scoreLabel")->property("text").toString(), QStringLiteral("1／13点"));
            QCOMPARE(markOf(&d, 0), maru(1));
            QCOMPARE(markOf(&d, 1), maru(2));
            QCOMPARE(rowGroup(0)->accessibleName(), QStringLiteral("1. 买"));
            QVERIFY(child(&d, row("termPictures", 0))->isVisible());
            auto *answer = child<QLabel>(&d, row("rightPinyin", 0));
            QVERIFY(answer->isVisible());
            // The right pinyin is shown with tone marks, and is read as 正答 followed by it.
            QCOMPARE(answer->text(), QStringLiteral("mǎi"));
            QCOMPARE(answer->accessibleName(), QStringLiteral("正答 mǎi"));
            QCOMPARE(child<QLabel>(&d, row("translationLabels", 0))->text(), u'\u3000' + t.japanese);
            // 旅行's right pinyin, lǚxíng, with the ü note beside it.
            QCOMPARE(child<QLabel>(&d, row("rightPinyin", 1))->text(), QStringLiteral("lǚxíng"));
            QCOMPARE(child<QLabel>(&d, row("notationNotes", 1))->text(), QStringLiteral("üはvで入力"));
            shot(&d, QStringLiteral("dictation_graded"));
            // Once graded, reaching a row no longer plays it.
            const qsizetype heard = voice.spoken.size();
            child(&d, row("playButtons", 2))->setFocus(Qt::TabFocusReason);
            QCOMPARE(voice.spoken.size(), heard);

            QFile f(ctx->confPath);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Counts go to the dictation quiz's own section and D_ lists; the pinyin quiz's
            // P_NOGPT list gets nothing for 买.
            QVERIFY(f.readAll().contains("[DICTATION]"));
            QCOMPARE(ctx->record.list(D_NORPT).count(mai), 1);
            QCOMPARE(ctx->record.list(D_NOGPT).count(lvxing), 1);
            QCOMPARE(ctx->record.list(P_NOGPT).count(mai), 0);
            // The dictation schedule's card for 买 is marked reviewed.
            QVERIFY(ctx->record.card(scheduleIndex(Quiz::Dictation), mai).reviewed());
        });
        QVERIFY(ran);
    }

    // The choice quizzes' help tells how the listening quiz is answered, and
    // the longer text still fits its page.
    void listeningHelpFits_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("quiz");
        QTest::newRow("listening") << 5 << "「聞き取り」";
        QTest::newRow("dictation") << 4 << "「聞いて書く」";
    }
    void listeningHelpFits()
    {
        QFETCH(int, topic);
        QFETCH(QString, quiz);
        // The help screen is built on its own, without the host, and given its topic before it is
        // shown.
        HelpScreen help(*ctx, toc.get());
        help.setHelp(topic);
        help.show();
        auto *text = child<QLabel>(&help, QStringLiteral("entryComment"));
        QVERIFY(text->text().contains(quiz));
        // heightForWidth at the label's width is no more than its height, so the whole text fits.
        QVERIFY(text->heightForWidth(text->width()) <= text->height());
        shot(&help, QStringLiteral("help_%1").arg(topic));
    }

    void emptySetShowsNothing()
    {
        open(StudyMode::Tone, {}, [&](QDialog &d) {
            // With no terms there are no pages at all: "/0".
            QCOMPARE(child<QLabel>(&d, "pageCountLabel")->text(), QStringLiteral("/0"));
            QVERIFY(!child(&d, "nextButton")->isVisible() && !child(&d, "previousButton")->isVisible());
            for (int i = 0; i < 12; ++i)
                QVERIFY(!child(&d, row("answerBoxes", i))->isVisible());
            // F5 grades nothing: no score appears, and the phase stays answering.
            QTest::keyClick(&d, Qt::Key_F5);
            QVERIFY(!child(&d, "scoreLabel")->isVisible());
            QCOMPARE(phaseOf(d), QuizPhase::Answering);
        });
        // Nothing was graded, so nothing was written.
        QVERIFY(!QFile::exists(ctx->confPath));
    }
};

// QTEST_MAIN builds a full QApplication, which the widget screens need, where QTEST_GUILESS_MAIN
// would give only a QCoreApplication.
QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
