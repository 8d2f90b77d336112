// SPDX-License-Identifier: GPL-3.0-or-later
// The six searches over the built-in terms, and the search screen driven
// offscreen with a scripted prompter and screen host.
#include "../menutest.h"
#include "app/mainmenu.h"
#include "app/splash.h"
#include "core/search/searchengine.h"
#include "core/study/quizsession.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/search/searchcriteria.h"
#include "gui/search/searchscreen.h"
#include "gui/study/studyscreen.h"
#include "searchrecords.h"
#include "tests/scripted.h"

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

// Registers StudyMode with Qt's meta-type system, so that listeningNeedsSound_data can declare a
// StudyMode column and listeningNeedsSound can QFETCH it.
Q_DECLARE_METATYPE(kivora::StudyMode)
using kivora::test::child;
using kivora::test::keysOf;
using kivora::test::MenuTest;
using kivora::test::recordCovering;
using kivora::test::recordWith;

namespace {

// Text as an input method hands it over once the learner confirms it.
void commitText(QWidget *w, const QString &text)
{
    // A single event carries the whole confirmed string, instead of one key event per character.
    // Full-width text such as "１０問" reaches the line edit the way a learner's input method would
    // deliver it.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // sendEvent is synchronous, so the text is already in the box when this returns and the next
    // key press acts on it.
    QApplication::sendEvent(w, &commit);
}

void click(QWidget *w)
{
    // Clicks the middle of the widget's own rect, so the click lands inside it whatever its size.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The search button of row i (0..5).
PictureButton *searchButton(QWidget *screen, int i)
{
    // Row 0 is the free word box. Rows 1 to 5 are the random-count, genre, character-count,
    // weak-point and tone-pattern boxes, in the order the tab-order test walks them.
    return child<PictureButton>(screen, QStringLiteral("searchButtons(%1)").arg(i));
}

} // namespace

// Each test starts from freshContext in init() and ends with dropContext in cleanup(). No record,
// selection or scripted answer carries over from one test to the next.
class TstSearch : public MenuTest {
    Q_OBJECT

    Content content;

    // The screen as the main menu opens it, over a live menu.
    std::unique_ptr<SearchScreen> openScreen()
    {
        // The screen is shown without going through the host's showModal, so the test keeps
        // control and drives it directly. It is not recorded in host.shown. The unique_ptr
        // destroys it when the test returns.
        auto s = std::make_unique<SearchScreen>(*ctx, toc.get());
        s->show();
        return s;
    }

private slots:
    void initTestCase()
    {
        // Fonts are set up before any widget is built. The content is built once for the whole
        // run, not for each test.
        setupFonts();
        content = buildContent();
    }

    void init()
    {
        // A fixed seed makes the random-count searches draw the same terms on every run.
        freshContext();
        ctx->random.seed(8);
    }

    void cleanup() { dropContext(); }

    // The engine alone is tested without a display in tst_search_engine.cpp.

    void freshRecordHasNoWeakPoint()
    {
        LearnerRecord fresh;
        // readSettings is called on a path with no file, so every count is 0 and no term has ever
        // been asked.
        readSettings(fresh, ctx->confPath); // no file: every count 0
        Selections sel;
        // Each item of the weak-point row is parsed into a quiz and a threshold, just as the
        // screen does. With nothing asked, none can pick a term.
        for (const QString &text : SearchScreen::rowItems[4]) {
            const WeakPoint weak = weakPointOf(text);
            searchWeakPoint(sel, fresh, ctx->random, weak.quiz, weak.threshold);
            QCOMPARE(int(sel.termSet.size()), 0);
        }
    }

    // ---------------------------------------------------------------- screen

    void screenOpensAsDesigned()
    {
        startMenu();
        auto s = openScreen();
        QCOMPARE(s->objectName(), QStringLiteral("searchScreen"));
        QCOMPARE(s->accessibleName(), QStringLiteral("単語総合検索"));
        QCOMPARE(s->windowTitle(), QStringLiteral("Kivora ～三級～"));
        // The screen has a fixed size. The mask and line geometries checked below depend on it.
        QCOMPARE(s->size(), QSize(779, 599));
        QCOMPARE(child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->text(), QString());
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("freeWordCaption"))->text(),
                 QStringLiteral("（ﾋﾟﾝｲﾝ・日本語）"));
        QCOMPARE(child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->accessibleName(),
                 QStringLiteral("自由検索"));
        const QList<QComboBox *> boxes{child<QComboBox>(s.get(), QStringLiteral("randomCountBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("genreBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("charCountBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("weakPointBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))};
        // Rows 1 to 5 map to boxes[row - 1]. Each box is editable and starts on its row's prompt
        // as its text. Each is named for accessibility by its row heading and lists exactly that
        // row's items.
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
        // The tone row offers 20 patterns.
        QCOMPARE(child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))->count(), 20);
        // The genre row lists the content's genre names from index 1 through 7. mid(1, 7) leaves
        // out entry 0.
        QCOMPARE(SearchScreen::rowItems[2], ctx->content.genreNames.mid(1, 7));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(searchButton(s.get(), i)->caption(), QStringLiteral("検索"));
        // Masked: the count and the study buttons are out of sight and reach.
        QVERIFY(child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        // While the mask is up, the count reads 0 and is hidden along with the study buttons.
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("0"));
        for (QWidget *w :
             {static_cast<QWidget *>(child<QLabel>(s.get(), QStringLiteral("hitCount"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("translationQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("answerListButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton")))})
            QVERIFY(!w->isVisible());
        // The mask covers this rectangle, where the count and the study buttons sit.
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("resultMask"))->geometry(), QRect(70, 384, 640, 209));
        // Hidden study buttons are left out of the tab chain, so Tab cannot reach them. The last
        // box and its 検索 are in it.
        const QList<QWidget *> chain = s->kit().tabChain();
        for (QWidget *w :
             {static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("translationQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("answerListButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton")))})
            QVERIFY(!chain.contains(w));
        QVERIFY(chain.contains(child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))) &&
                chain.contains(searchButton(s.get(), 5)));
        // Every search button has the same visible name, 検索. The description tells a screen reader
        // which row it belongs to; row 1 is the random search.
        QAccessibleInterface *random = QAccessible::queryAccessibleInterface(searchButton(s.get(), 1));
        QCOMPARE(random->text(QAccessible::Name), QStringLiteral("検索"));
        QCOMPARE(random->text(QAccessible::Description), QStringLiteral("ランダム検索"));
        // The help button is drawn from a picture. A null pixmap would leave it blank.
        QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("helpButton"))->pixmap().isNull());
        // Opening the screen raises no message.
        QVERIFY(prompter.messages.isEmpty());
    }

    void menuEntryFiveOpensSearch()
    {
        startMenu();
        QString seen;
        // The script presses Esc inside the screen the host "opened" and returns whatever result
        // Esc left on it. This is what the menu gets back from the host.
        host.script = [&](QDialog &screen) {
            seen = screen.accessibleName();
            QTest::keyClick(&screen, Qt::Key_Escape);
            return int(screen.result());
        };
        // Menu entry 5 opens the search screen through the host, exactly once.
        click(menuButton("menuEntries(5)"));
        QCOMPARE(host.shown, QStringList{QStringLiteral("searchScreen")});
        QCOMPARE(seen, QStringLiteral("単語総合検索"));
    }

    void promptsRefuse_data()
    {
        // The data rows list texts that each row refuses, with the message the refusal must show.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed"); // empty: leave the prompt
        QTest::addColumn<QString>("message");
        for (int row = 1; row <= 5; ++row)
            QTest::addRow("row %d at its prompt", row) << row << QString() << SearchScreen::prompts[size_t(row)];
        const QString &count = SearchScreen::prompts[1];
        // The random-count row also refuses these three typed texts, each with the count row's
        // prompt.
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
        const QList<QComboBox *> boxes{child<QComboBox>(s.get(), QStringLiteral("randomCountBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("genreBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("charCountBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("weakPointBox")),
                                       child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))};
        // Every box is given a real choice first, so only the row under test holds a prompt or a
        // refused text.
        for (QComboBox *c : boxes)
            c->setCurrentIndex(0);
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("静か"));
        // A first search finds one term, 1. The checks below show that the refused search leaves
        // this result standing.
        click(searchButton(s.get(), 0));
        QCOMPARE(ctx->selections.termSet, std::vector<int>{1});
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());

        QComboBox *c = boxes[row - 1];
        // Index -1 clears the picked item, so the edit text set next is exactly what the search
        // reads.
        c->setCurrentIndex(-1);
        c->setEditText(typed.isEmpty() ? SearchScreen::prompts[size_t(row)] : typed);
        // The row's 検索 is pressed through its caption.
        kivora::test::clickCaption(searchButton(s.get(), row));
        // Exactly one message is shown. The earlier selection, count, unmasked area and study
        // buttons all stay as they were.
        QCOMPARE(prompter.messages, QStringList{message});
        QCOMPARE(ctx->selections.termSet, std::vector<int>{1});
        QCOMPARE(int(ctx->selections.termSet.size()), 1);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("1"));
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        QVERIFY(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))->isVisible());
    }

    void searchResults()
    {
        startMenu();
        auto s = openScreen();
        // One hit: the count, the study buttons, no message.
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("静か"));
        // Enter in the free word box runs row 0's search, just as its 検索 would.
        QTest::keyClick(child<QLineEdit>(s.get(), QStringLiteral("freeWordBox")),
                        Qt::Key_Return); // Enter searches the row
        QCOMPARE(int(ctx->selections.termSet.size()), 1);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->accessibleName(),
                 QStringLiteral("検索結果 1 単語"));
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        for (QWidget *w :
             {static_cast<QWidget *>(child<QLabel>(s.get(), QStringLiteral("hitCount"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("translationQuizButton"))),
              static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("answerListButton")))})
            QVERIFY(w->isVisible());
        // A fresh record leaves the pinyin quiz closed, so its button stays hidden even though the
        // other study buttons appear.
        QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))
                     ->isVisible()); // not offered on a fresh record
        // Once a search shows the study buttons, they join the tab chain.
        QVERIFY(s->kit().tabChain().contains(child<PictureButton>(s.get(), QStringLiteral("answerListButton"))));

        // An exact hit shows no loose-reading line.
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("looseLine"))->isVisible());

        // No hit read exactly, hits read loosely: those are the result, with
        // a line saying how the word was read; no message.
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("zhe yang"));
        click(searchButton(s.get(), 0));
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(int(ctx->selections.termSet.size()), 1);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("1"));
        QVERIFY(child<QLabel>(s.get(), QStringLiteral("looseLine"))->isVisible());
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("looseLine"))->text(),
                 QStringLiteral("声調の数字・空白を無視して 1 語"));
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        // The line lies between the count and the study buttons, over neither.
        for (QWidget *w : {static_cast<QWidget *>(child<QLabel>(s.get(), QStringLiteral("hitCount"))),
                           static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))),
                           static_cast<QWidget *>(child<PictureButton>(s.get(), QStringLiteral("answerListButton")))})
            QVERIFY(!child<QLabel>(s.get(), QStringLiteral("looseLine"))->geometry().intersects(w->geometry()));
        // An exact hit shows no such line.
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("静か"));
        click(searchButton(s.get(), 0));
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("looseLine"))->isVisible());

        // No hit: the message, the mask back, the count 0 under it.
        child<QComboBox>(s.get(), QStringLiteral("weakPointBox"))->setCurrentIndex(0);
        click(searchButton(s.get(), 4));
        QCOMPARE(prompter.messages, QStringList{QStringLiteral("検索条件に該当する問題はありませんでした")});
        QCOMPARE(int(ctx->selections.termSet.size()), 0);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("0"));
        QVERIFY(child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        // With no hit, the mask returns and the count and study buttons are hidden again.
        QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("toneQuizButton"))->isVisible() &&
                !child<PictureButton>(s.get(), QStringLiteral("answerListButton"))->isVisible() &&
                !child<QLabel>(s.get(), QStringLiteral("hitCount"))->isVisible());

        // A typed random count, searched as typed with Enter, then a picked one.
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit()->clear();
        // The window must be active and the box focused, or the typed keys and Enter would not
        // reach the box's line edit.
        QApplication::setActiveWindow(s.get());
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setFocus();
        QTest::keyClicks(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit(), QStringLiteral("1"));
        QTest::keyClick(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit(), Qt::Key_Return);
        // Enter searches the typed text "1" and leaves it as typed, finding one term.
        QCOMPARE(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->currentText(), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("1"));
        // Picking item 1 draws ten terms. The message count is still the one from the earlier
        // no-hit search.
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setCurrentIndex(1);
        kivora::test::clickCaption(searchButton(s.get(), 1));
        QCOMPARE(int(ctx->selections.termSet.size()), 10);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("10"));
        QCOMPARE(prompter.messages.size(), 1);
    }

    void fullWidthTypedOnTheScreen()
    {
        // A typed "１０問" searches ten terms instead of being refused, and
        // a typed "１声＋４声" finds what the picked "1声＋4声" finds.
        startMenu();
        auto s = openScreen();
        QApplication::setActiveWindow(s.get());
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit()->clear();
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setFocus();
        // "１０問" is typed in full-width digits through an input method commit. It must be read as
        // the count 10, not refused.
        commitText(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit(), QStringLiteral("１０問"));
        QTest::keyClick(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->lineEdit(), Qt::Key_Return);
        // The box keeps the full-width text as typed. Only the search reads it as 10.
        QCOMPARE(child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->currentText(), QStringLiteral("１０問"));
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(int(ctx->selections.termSet.size()), 10);
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("10"));

        // The picked half-width pattern is searched first, and its key set becomes the reference.
        child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))
            ->setCurrentIndex(int(SearchScreen::rowItems[5].indexOf(QStringLiteral("1声＋4声"))));
        click(searchButton(s.get(), 5));
        // keysOf stops the test on any key outside 1..517 or any repeat, so a malformed selection
        // cannot pass the comparison.
        const QSet<int> picked = keysOf(ctx->selections);
        child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))->lineEdit()->clear();
        child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))->setFocus();
        // The same pattern, typed in full-width digits, must give the same key set.
        commitText(child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"))->lineEdit(),
                   QStringLiteral("１声＋４声"));
        kivora::test::clickCaption(searchButton(s.get(), 5));
        QVERIFY(prompter.messages.isEmpty());
        // A non-empty reference keeps the comparison from passing on two empty sets.
        QVERIFY(!picked.isEmpty());
        QCOMPARE(keysOf(ctx->selections), picked);
    }

    void weakPointReadsTheFileAtLoad()
    {
        // The menu loaded an empty record; the file meanwhile holds a weak term.
        startMenu();
        // The file is written after the menu has loaded its record. Term 9 was answered right once
        // out of four times in the translation quiz, which is 25%, under the 30% item chosen
        // below.
        QVERIFY(writeSettings(recordWith(Quiz::Translation, 9, 4, 1), ctx->confPath));
        auto s = openScreen();
        child<QComboBox>(s.get(), QStringLiteral("weakPointBox"))
            ->setCurrentIndex(int(SearchScreen::rowItems[4].indexOf(QStringLiteral("日訳正答率30%以下"))));
        click(searchButton(s.get(), 4));
        // Only term 9 is found. This shows the screen read the file when it opened, rather than
        // using the record the menu had loaded.
        QCOMPARE(ctx->selections.termSet, std::vector<int>{9});
    }

    void pinyinPairFollowsCoverage()
    {
        startMenu();
        // Every pinyin term is right and 10 tone terms are right. updateCoverage brings the menu's
        // figure to 50.
        ctx->record = recordCovering(517, 10);
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        ctx->updateCoverage();
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("50"));
        {
            auto s = openScreen();
            click(searchButton(s.get(), 0));
            // At this coverage the pinyin quiz is not offered after a search.
            QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible());
            // A grading meanwhile raises the figure; this opening keeps its choice.
            ctx->record = recordCovering(517, 11);
            QVERIFY(writeSettings(ctx->record, ctx->confPath));
            ctx->updateCoverage();
            click(searchButton(s.get(), 0));
            QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible());
        }
        auto s = openScreen();
        // A new screen starts masked, so the button is hidden until a search.
        QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible()); // masked
        click(searchButton(s.get(), 0));
        // After a search, the new screen offers the pinyin quiz with its own caption.
        QVERIFY(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible());
        QCOMPARE(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->caption(),
                 QStringLiteral("ﾋﾟﾝｲﾝを解答"));
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("51"));
    }

    // Where the pinyin quiz's button would be: how far the tone quiz is from
    // opening it. A grading that opens it tells the learner once, and the
    // button takes the line's place.
    void pinyinQuizProgressAndOpening()
    {
        startMenu();
        // 263 of 517 terms is 50.87%, shown as 50. The next right term makes 264, which is 51.06%,
        // the figure that opens the pinyin quiz.
        ctx->record = recordCovering(0, 263); // 50 %: one more term opens it
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("Zhong1guo2"));
        click(searchButton(s.get(), 0));
        QCOMPARE(int(ctx->selections.termSet.size()), 1);
        QVERIFY(!child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible());
        // The progress line shows in place of the button, at the same position.
        QVERIFY(child<QLabel>(s.get(), QStringLiteral("pinyinProgress"))->isVisible());
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("pinyinProgress"))->text(),
                 QStringLiteral("声調 50 %／51 % で解放"));
        QVERIFY(child<QLabel>(s.get(), QStringLiteral("pinyinProgress"))
                    ->geometry()
                    .intersects(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->geometry()));
        // The term found must lie beyond the first 263 keys. Those are already counted as right,
        // so answering this one raises the count to 264.
        const int term = ctx->selections.termSet[0];
        QVERIFY(term > 263);
        // The script types the term's tone digits into the first answer box, presses F5 and
        // accepts. The unlock message that follows shows the answer was graded.
        host.script = [&](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("answerBoxes(0)"))
                ->setText(toneDigits(ctx->content.term(term).pinyin));
            QTest::keyClick(&d, Qt::Key_F5);
            return int(QDialog::Accepted);
        };
        // This grading crosses the threshold. There is one message announcing the unlock, the
        // button appears and the progress line goes.
        click(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton")));
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].startsWith(QStringLiteral("ﾋﾟﾝｲﾝの問題が解放されました")));
        QVERIFY(child<PictureButton>(s.get(), QStringLiteral("pinyinQuizButton"))->isVisible());
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("pinyinProgress"))->isVisible());
        // Once: a later quiz says nothing more.
        click(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton")));
        QCOMPARE(prompter.messages.size(), 1);
    }

    void loadRefreshesCoverage()
    {
        startMenu();
        QByteArray ones;
        for (int i = 0; i < 517; ++i)
            ones += ",1";
        // A settings file is written directly with CRLF line ends. Each of the two keys holds 517
        // entries, each written as ",1".
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[STATISTICS]\r\nR_NOGPT=" + ones + "\r\nR_NORPT=" + ones + "\r\n");
        f.close();
        // The menu loaded its record earlier and still shows 0.
        QCOMPARE(menuLabel("translationCoverage")->text(), QStringLiteral("0"));
        auto s = openScreen();
        // Opening the screen reads the file and refreshes the menu's coverage to 100.
        QCOMPARE(menuLabel("translationCoverage")->text(), QStringLiteral("100"));
    }

    void studyButtonsOpenTheStudyScreens_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        // There are four study buttons, each paired with the screen it opens.
        const std::pair<const char *, const char *> studyButtons[] = {
            {"toneQuiz", "toneQuizScreen"},
            {"translationQuiz", "translationQuizScreen"},
            {"answerList", "answerListScreen"},
            {"pinyinQuiz", "pinyinQuizScreen"},
        };
        // Each button gets two rows: one clicked on the button itself and one on its caption.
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
        // Full coverage in both quizzes makes the pinyin quiz button available.
        ctx->record = recordCovering(517, 517); // the pinyin quiz is offered
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        // Character-count item 3 finds 15 terms, the set each study screen must start on.
        child<QComboBox>(s.get(), QStringLiteral("charCountBox"))->setCurrentIndex(3);
        click(searchButton(s.get(), 3));
        const std::vector<int> found = ctx->selections.termSet;
        QCOMPARE(int(ctx->selections.termSet.size()), 15);
        QuizPhase phase = QuizPhase::GradedWithWrong;
        QString count;
        // The script only records the study screen's phase and count label, then rejects, so
        // nothing is graded.
        host.script = [&](QDialog &study) {
            phase = static_cast<StudyScreen &>(study).session().phase();
            if (auto *l = study.findChild<QLabel *>(QStringLiteral("countLabel")))
                count = l->text();
            return int(QDialog::Rejected);
        };
        if (button.endsWith(QLatin1String("Caption")))
            kivora::test::clickCaption(child<PictureButton>(s.get(), button.chopped(7) + QLatin1String("Button")));
        else
            click(child(s.get(), button));
        QCOMPARE(host.shown, QStringList{screen});
        QCOMPARE(phase, QuizPhase::Answering);
        // The answer list has no count label, so only the quizzes are checked for 15.
        if (screen != u"answerListScreen")
            QCOMPARE(count, QStringLiteral("15")); // init ran on the search's set
        // Opening and leaving a study screen leaves the selection, the screen and its unmasked
        // results as they were.
        QCOMPARE(ctx->selections.termSet, found);
        QVERIFY(s->isVisible());
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
    }

    void studyAfterARetestWorksOnTheRetestSet()
    {
        startMenu();
        auto s = openScreen();
        child<QComboBox>(s.get(), QStringLiteral("charCountBox"))->setCurrentIndex(3);
        click(searchButton(s.get(), 3));
        QCOMPARE(int(ctx->selections.termSet.size()), 15);
        std::vector<int> missed;
        std::vector<int> seen;
        host.script = [&](QDialog &study) {
            // Ten right answers and five left empty. The first grade click marks them; the second
            // starts a retest of the wrong ones.
            if (study.objectName() == u"toneQuizScreen") {
                // The first ten of the first page right, the rest left empty.
                for (int i = 0; i < 10; ++i)
                    child<QLineEdit>(&study, QStringLiteral("answerBoxes(%1)").arg(i))
                        ->setText(toneDigits(ctx->content.term(ctx->selections.termSet[size_t(i)]).pinyin));
                // The last five keys are copied before grading, while the selection still holds
                // all fifteen.
                missed.assign(ctx->selections.termSet.begin() + 10, ctx->selections.termSet.end());
                auto *grade = child<PictureButton>(&study, QStringLiteral("gradeButton"));
                grade->click(); // 採点
                grade->click(); // 誤答再試験
            } else {
                seen = ctx->selections.termSet;
            }
            return int(QDialog::Rejected);
        };
        click(child<PictureButton>(s.get(), QStringLiteral("toneQuizButton")));
        // After the retest starts, the selection is the five missed terms.
        QCOMPARE(int(ctx->selections.termSet.size()), 5);
        // The answer list opens on the retest set, not the search's 15.
        kivora::test::clickCaption(child<PictureButton>(s.get(), QStringLiteral("answerListButton")));
        QCOMPARE(host.shown, (QStringList{QStringLiteral("toneQuizScreen"), QStringLiteral("answerListScreen")}));
        // Both lists are sorted, since the retest's order is not what is being checked.
        std::sort(seen.begin(), seen.end());
        std::sort(missed.begin(), missed.end());
        QCOMPARE(seen, missed);
        // The count label is not refreshed, so it still reads 15.
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(),
                 QStringLiteral("15")); // nothing is refreshed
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
        // Keys in an editable combo box go to its line edit, so Esc is sent there.
        if (auto *c = qobject_cast<QComboBox *>(w))
            target = c->lineEdit();
        // finished must fire exactly once, and the screen must hide.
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
        child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("静か"));
        click(searchButton(s.get(), 0));
        QComboBox *c = child<QComboBox>(s.get(), QStringLiteral("tonePatternBox"));
        // With the list open, Esc belongs to the list view.
        c->showPopup();
        QVERIFY(c->view()->isVisible());
        QSignalSpy done(s.get(), &QDialog::finished);
        QTest::keyClick(c->view(), Qt::Key_Escape);
        QVERIFY(!c->view()->isVisible());
        // The first Esc leaves the dialog unfinished, and the query and the count of 1 remain.
        QCOMPARE(done.size(), 0);
        QVERIFY(s->isVisible());
        QCOMPARE(child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->text(), QStringLiteral("静か"));
        QCOMPARE(child<QLabel>(s.get(), QStringLiteral("hitCount"))->text(), QStringLiteral("1"));
        // With the list closed, the next Esc on the box closes the screen.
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
        // One weak pinyin term lets row 4's 30% item find something on this record.
        ctx->record = recordWith(Quiz::Pinyin, 9, 4, 1); // one weak term
        QVERIFY(writeSettings(ctx->record, ctx->confPath));
        auto s = openScreen();
        // The window must be active for focus and key events to land.
        QVERIFY(kivora::test::activate(s.get()));
        // These are the items picked for rows 1 to 5. Entry 0 is a placeholder for the free word
        // row, which gets "xue" instead.
        const QStringList picks{"", "10問", "家庭", "2文字", "ピンイン正答率30%以下", "1声＋4声"};
        QWidget *box = child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"));
        if (row == 0) {
            child<QLineEdit>(s.get(), QStringLiteral("freeWordBox"))->setText(QStringLiteral("xue"));
        } else {
            QComboBox *c = child<QComboBox>(s.get(), QStringList{"", "randomCountBox", "genreBox", "charCountBox",
                                                                 "weakPointBox", "tonePatternBox"}[row]);
            c->setCurrentIndex(SearchScreen::rowItems[size_t(row)].indexOf(picks[row]));
            box = c->lineEdit();
        }
        QWidget *target = onButton ? static_cast<QWidget *>(searchButton(s.get(), row)) : box;
        // Focus is set as Tab would set it, so the widget acts as when reached from the keyboard.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        // The first Enter only searches. No study screen opens and no message appears, and focus
        // moves to the first study button.
        QVERIFY(host.shown.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(int(ctx->selections.termSet.size()) > 0);
        QVERIFY(!child<QLabel>(s.get(), QStringLiteral("resultMask"))->isVisible());
        QCOMPARE(kivora::test::focusName(), QStringLiteral("toneQuizButton"));
        // A second Enter acts on that button and opens the tone quiz.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(host.shown, QStringList{QStringLiteral("toneQuizScreen")});
    }

    void helpAndExit()
    {
        startMenu();
        auto s = openScreen();
        click(child<PictureButton>(s.get(), QStringLiteral("helpButton")));
        QCOMPARE(host.shown, QStringList{QStringLiteral("helpScreen")});
        // The help screen opens on topic 3 for this screen.
        QCOMPARE(host.helpTopic, 3);
        click(child<PictureButton>(s.get(), QStringLiteral("closeButton")));
        // The prompter's answer queue is empty, so the close question is answered No and the
        // screen stays open.
        QCOMPARE(prompter.questions.size(), 1); // answered No: the screen stays
        QVERIFY(s->isVisible());
    }

    // Row by row: each row's box, then its 検索; the study buttons once a
    // search has found terms; round both ways.
    // Without sound the quizzes that play their terms have nothing to ask:
    // the button stays, opening it says so in one quiet line, and nothing
    // else happens.
    void listeningNeedsSound_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("screen");
        QTest::newRow("listening") << StudyMode::Listening << "聞き取りには音声が必要です"
                                   << "listeningQuizScreen";
        QTest::newRow("dictation") << StudyMode::Dictation << "聞いて書くには音声が必要です"
                                   << "dictationQuizScreen";
    }
    void listeningNeedsSound()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, note);
        QFETCH(QString, screen);
        startMenu();
        auto s = openScreen();
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setCurrentIndex(1);
        // The search is run directly on row 1, whose item 1 draws ten terms.
        s->search(1);
        // The button is looked up by the name the study mode table gives for this mode.
        auto *button = s->findChild<PictureButton *>(QLatin1String(studyMode(mode).buttonName));
        QVERIFY(button && button->isVisible());
        // With the voice failing, the press opens no screen and shows no message box. A note on
        // the screen's kit says why, and the button stays.
        voice.works = false;
        click(button);
        QVERIFY(host.shown.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(s->kit().note()->text(), note);
        QVERIFY(s->kit().note()->isVisible());
        QVERIFY(button->isVisible());
        // Once the voice works again, the same button opens its screen.
        voice.works = true;
        click(button);
        QCOMPARE(host.shown, QStringList{screen});
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("tabs");     // after each Tab
        QTest::addColumn<QStringList>("backtabs"); // after each Shift+Tab from `from`
        // From the free word box, Tab goes through each row's box and 検索, then help, close and
        // back, and wraps to the free word box. Shift+Tab goes back to back and then close.
        QTest::newRow("rows") << false << "freeWordBox"
                              << QStringList{"searchButtons(0)", "randomCountBox", "searchButtons(1)", "genreBox",
                                             "searchButtons(2)", "charCountBox",   "searchButtons(3)", "weakPointBox",
                                             "searchButtons(4)", "tonePatternBox", "searchButtons(5)", "helpButton",
                                             "closeButton",      "backButton",     "freeWordBox"}
                              << QStringList{"backButton", "closeButton"};
        // After a search, Tab from the last 検索 goes through the visible study buttons before help.
        // The pinyin button is hidden on a fresh record.
        QTest::newRow("study buttons after a search")
            << true << "searchButtons(5)"
            << QStringList{"toneQuizButton",      "translationQuizButton", "answerListButton",
                           "listeningQuizButton", "dictationQuizButton",   "helpButton"}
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
            child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setCurrentIndex(1);
            // Searching moves focus to the first study button.
            s->search(1);
            QCOMPARE(kivora::test::focusName(), QStringLiteral("toneQuizButton")); // the first study button
        }
        // The walk starts again from `from` for each direction.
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
        // F1 opens help on topic 3, whether focus is in the free word box or in a drop-down.
        QTest::newRow("F1 from the free word box") << false << "" << int(Qt::Key_F1) << QStringList{"helpScreen 3"};
        QTest::newRow("F1 from a drop-down") << false << "genreBox" << int(Qt::Key_F1) << QStringList{"helpScreen 3"};
        QTest::newRow("Enter on a focused 検索")
            << false << "searchButtons(1)" << int(Qt::Key_Return) << QStringList{"found 10"};
        // The genre row is still at its prompt, so Space on its 検索 shows the prompt as a message.
        QTest::newRow("Space on 検索 at its prompt")
            << false << "searchButtons(2)" << int(Qt::Key_Space) << QStringList{"ジャンルを選んでください"};
        // Space on 声調を解答 opens the tone quiz, and the count of 10 is still shown afterwards.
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
        // Every row sets the random count to item 1, so any search of row 1 reports 10.
        child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setCurrentIndex(1);
        if (searched)
            s->search(1);
        QStringList seen;
        // Each opened screen is recorded, and help also records its topic.
        host.script = [&](QDialog &d) {
            seen << (d.objectName() == u"helpScreen" ? QStringLiteral("helpScreen %1").arg(host.helpTopic)
                                                     : d.objectName());
            return int(QDialog::Rejected);
        };
        if (!focus.isEmpty())
            child(s.get(), focus)->setFocus(Qt::TabFocusReason);
        // The key goes to whatever holds focus, either the screen's own choice or the widget set
        // above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Events are listed in a fixed order: screens opened, messages, any shown count, then
        // whether the screen closed.
        seen += prompter.messages;
        if (child<QLabel>(s.get(), QStringLiteral("hitCount"))->isVisible())
            seen << QStringLiteral("found ") + child<QLabel>(s.get(), QStringLiteral("hitCount"))->text();
        if (!s->isVisible())
            seen << QStringLiteral("closed");
        QCOMPARE(seen, events);
    }

    // Six buttons named 検索, one for each row, and each study button once.
    void accessibleTree_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QStringList>("buttons");
        // Six search buttons share one name, alongside back, help and close.
        const QStringList always{"検索", "検索", "検索", "検索", "検索", "検索", "戻る", "ヘルプ", "終了"};
        QTest::newRow("masked") << false << always;
        // A search adds five study buttons. The pinyin quiz stays hidden on a fresh record.
        QTest::newRow("after a search") << true
                                        << always + QStringList{"声調を解答", "日訳を解答", "解答を確認", "聞き取り",
                                                                "聞いて書く"};
    }
    void accessibleTree()
    {
        QFETCH(bool, searched);
        QFETCH(QStringList, buttons);
        startMenu();
        auto s = openScreen();
        if (searched) {
            child<QComboBox>(s.get(), QStringLiteral("randomCountBox"))->setCurrentIndex(1);
            s->search(1);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(s.get())->text(QAccessible::Name),
                 QStringLiteral("単語総合検索"));
        QStringList heard = kivora::test::heardButtons(s.get());
        // Both lists are sorted, so only the names and their number are compared, not their order.
        heard.sort();
        buttons.sort();
        QCOMPARE(heard, buttons);
    }

    void hoverIsExclusiveAmongSearchButtons()
    {
        startMenu();
        auto s = openScreen();
        // The back button is hovered first. The search buttons are then hovered over their
        // captions.
        kivora::test::moveOver(child<PictureButton>(s.get(), QStringLiteral("backButton")));
        kivora::test::moveOver(searchButton(s.get(), 2), searchButton(s.get(), 2)->captionRect().center());
        kivora::test::moveOver(searchButton(s.get(), 3), searchButton(s.get(), 3)->captionRect().center());
        // Hovering search button 3 unlights button 2, but the back button stays lit.
        QVERIFY(!searchButton(s.get(), 2)->isLit());
        QVERIFY(searchButton(s.get(), 3)->isLit());
        QVERIFY(child<PictureButton>(s.get(), QStringLiteral("backButton"))
                    ->isLit()); // only the six search buttons exclude each other
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSearch)
#include "tst_search.moc"
