// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, main menu, the day's entries, message boxes, help and about,
// driven offscreen.
#include "../menutest.h"
#include "app/aboutscreen.h"
#include "app/mainmenu.h"
#include "app/splash.h"
#include "app/translations.h"
#include "gui/help/helpscreen.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/progress/dailyscreens.h"
#include "gui/search/searchscreen.h"
#include "tests/scripted.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kivora;
using namespace kivora::test;

namespace {

// The static_cast is unchecked, so the widget passed in must be a PictureButton.
bool lit(QWidget *button)
{
    return static_cast<PictureButton *>(button)->isLit();
}

// Entry i (0..8) of help's contents.
LabelButton *topicLink(QWidget *help, int i)
{
    return child<LabelButton>(help, QStringLiteral("topicLinks(%1)").arg(i));
}

} // namespace

// Runs start-up, menu, help and about tests on the shared MenuTest fixture. init gives each test a
// fresh context whose quit and URL opening only record the call. cleanup drops any opened screen
// and then the context, so no test sees another's state or record file.
class TstApp : public MenuTest {
    Q_OBJECT

    int quits = 0;
    // URLs the context was asked to open, in order, so that link tests can check them without
    // launching anything.
    QStringList opened;

    // Owns a help or about screen opened by openScreen; the main menu opened there is held in toc
    // instead.
    std::unique_ptr<QWidget> screen;

    // One of the screens under test, shown and active: the main menu, help on
    // a topic ("help3") or the about screen.
    QWidget *openScreen(const QString &which)
    {
        QWidget *w = nullptr;
        if (which == QLatin1String("menu")) {
            startMenu();
            w = toc.get();
        } else if (which.startsWith(QLatin1String("help"))) {
            auto *help = new HelpScreen(*ctx, nullptr);
            // The text after "help" gives the topic: "help3" gives 3, and a bare "help" gives 0,
            // the contents.
            help->setHelp(which.mid(4).toInt());
            screen.reset(w = help);
        } else {
            // Any other name opens the about screen.
            screen.reset(w = new AboutScreen(*ctx, nullptr));
        }
        w->show();
        QApplication::setActiveWindow(w);
        // qFatal ends the whole run rather than one test, since the focus and key checks that
        // follow depend on an active window.
        if (!QTest::qWaitForWindowActive(w))
            qFatal("%s did not become active", qPrintable(which));
        return w;
    }

    void writeConf(const QByteArray &text)
    {
        // A QVERIFY failure in this void helper returns only from the helper; the calling test
        // goes on and fails at its next check.
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    void initTestCase()
    {
        // Fonts and Qt's own translations are set up once for the whole run;
        // messageBoxesSpeakJapanese checks the translated button and menu texts that depend on
        // this.
        setupFonts();
        QVERIFY(installQtTranslations(*qApp));
    }

    void init()
    {
        freshContext();
        // Quitting and URL opening are replaced by counters, so the exit and licence tests see
        // each call without ending the test run.
        ctx->quit = [this] { ++quits; };
        ctx->urlOpener = [this](const QString &a) { opened << a; };
        // The counters are reset after freshContext, and each test starts at zero.
        quits = 0;
        opened.clear();
    }

    void cleanup()
    {
        // The screen goes before the context it was built with.
        screen.reset();
        dropContext();
    }

    void startupWithoutRecord()
    {
        startMenu();
        QCOMPARE(toc->windowTitle(), QStringLiteral("Kivora　～三級～"));
        QCOMPARE(toc->size(), QSize(779, 599));
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("0"));
        QCOMPARE(menuLabel("translationCoverage")->text(), QStringLiteral("0"));
        QCOMPARE(toc->pandaPicture(), 1);
        QVERIFY(!child<LabelButton>(toc.get(), QStringLiteral("panda"))->pixmap().isNull());
        QVERIFY(!menuButton("helpButton")->pixmap().isNull());
        QVERIFY(menuButton("closeButton")->pixmap().isNull());
        // These content sizes are the denominators seen in later tests: 517 terms in the coverage
        // figures and 582 kanji for the full character list.
        QCOMPARE(int(ctx->content.terms.size()), 517);
        QCOMPARE(int(ctx->content.kanjis.size()), 582);
        QVERIFY(!QFile::exists(ctx->confPath)); // reading never creates the file
    }

    void splashRunsStartupOnce()
    {
        // The splash is watched through a QPointer because it is expected to delete itself once
        // start-up has run.
        auto *splash = new SplashScreen(*ctx);
        QPointer<SplashScreen> alive(splash);
        QCOMPARE(splash->windowTitle(), QStringLiteral("Kivora ～三級～"));
        QCOMPARE(splash->size(), QSize(500, 332));
        int started = 0;
        // Ownership of the main menu that started hands over passes to toc.
        connect(splash, &SplashScreen::started, this, [&](MainMenu *t) {
            ++started;
            toc.reset(t);
        });
        splash->show();
        QVERIFY(ctx->content.terms.empty()); // nothing is built before the first tick
        // The start-up timer is started by hand here, after show, so nothing is built before the
        // first tick.
        splash->startupTimer.start();
        QTRY_VERIFY(toc);
        QVERIFY(toc->isVisible());
        QCOMPARE(toc->pandaPicture(), 1);
        QTRY_VERIFY(alive.isNull()); // the splash is gone, and its timer with it
        // The short wait gives a second started signal time to arrive, so the count of one is
        // meaningful.
        QTest::qWait(50);
        QCOMPARE(started, 1);
    }

    // Once the splash has painted, the build does not wait out the timer.
    void paintedSplashStartsAtOnce()
    {
        auto *splash = new SplashScreen(*ctx);
        connect(splash, &SplashScreen::started, this, [&](MainMenu *t) { toc.reset(t); });
        // A 60-second interval lies well past QTRY_VERIFY's default timeout, so toc can only
        // appear if painting the splash starts the build early.
        splash->startupTimer.setInterval(60000);
        splash->startupTimer.start();
        splash->show();
        QTRY_VERIFY(toc);
    }

    void startupReadsRecord()
    {
        // Every term right once in the translation quiz, nothing else.
        QByteArray ones;
        // One ",1" per term gives 517 values, each with a leading comma.
        for (int i = 0; i < 517; ++i)
            ones += ",1";
        // The record file is written with CRLF lines before startMenu, so the start-up read finds
        // it.
        writeConf("[STATISTICS]\r\nR_NOGPT=" + ones + "\r\nR_NORPT=" + ones + "\r\n");
        startMenu();
        QCOMPARE(menuLabel("translationCoverage")->text(), QStringLiteral("100"));
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("0"));
        // The panda picture comes from the sum of the two coverages: 0 + 100 = 100 falls in the 50
        // to 139 band, giving picture 2.
        QCOMPARE(toc->pandaPicture(), 2);
    }

    // The coverage labels tell a screen reader, and the pointer, the counts
    // behind their percentages; the pinyin figure names both of its quizzes.
    void coverageCounts()
    {
        // rightOnce(n) gives 1 for the first n terms and 0 for the rest.
        const auto rightOnce = [](int n) {
            QByteArray list;
            for (int i = 1; i <= 517; ++i)
                list += i <= n ? ",1" : ",0";
            return list;
        };
        writeConf("[STATISTICS]\r\nP_NOGPT=" + rightOnce(21) + "\r\nP_NORPT=" + rightOnce(21) +
                  "\r\nP2_NOGPT=" + rightOnce(300) + "\r\nP2_NORPT=" + rightOnce(300) +
                  "\r\nR_NOGPT=" + rightOnce(517) + "\r\nR_NORPT=" + rightOnce(120) + "\r\n");
        startMenu();
        // (21 + 300) / 2 = 160.5 terms, and 160.5 / 517 is 31.04 %, shown as 31.
        QCOMPARE(menuLabel("pinyinCoverage")->text(), QStringLiteral("31")); // (21 + 300) / 2 of 517
        const QString p = QStringLiteral("ピンイン 21 語 ／ 517 語と声調 300 語 ／ 517 語の平均");
        // The translation counts come from R_NORPT (120), not R_NOGPT (517).
        const QString r = QStringLiteral("日訳 120 語 ／ 517 語");
        QCOMPARE(QAccessible::queryAccessibleInterface(menuLabel("pinyinCoverage"))->text(QAccessible::Description),
                 QStringLiteral("ピンイン達成率（％）：") + p);
        QCOMPARE(menuLabel("pinyinCoverage")->toolTip(), p);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(menuLabel("translationCoverage"))->text(QAccessible::Description),
            QStringLiteral("日訳達成率（％）：") + r);
        QCOMPARE(menuLabel("translationCoverage")->toolTip(), r);
        // A grading moves them with the figures.
        recordAnswer(ctx->record, Quiz::Translation, 200, true);
        // The labels change only when updateCoverage is called after the grading.
        ctx->updateCoverage();
        QCOMPARE(menuLabel("translationCoverage")->toolTip(), QStringLiteral("日訳 121 語 ／ 517 語"));
    }

    // The listening quiz's share goes with the translation figure once the
    // quiz has been used.
    void listeningCoverage()
    {
        startMenu();
        const QString r = QStringLiteral("日訳 0 語 ／ 517 語");
        QCOMPARE(menuLabel("translationCoverage")->toolTip(), r);
        // Terms 1 to 6 are each answered once, all right except term 6, which gives the five words
        // in the listening line.
        for (int k = 1; k <= 6; ++k)
            recordAnswer(ctx->record, Quiz::Listening, k, k != 6);
        ctx->updateCoverage();
        const QString l = QStringLiteral("\n聞き取り 5 語 ／ 517 語（0％）");
        QCOMPARE(menuLabel("translationCoverage")->toolTip(), r + l);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(menuLabel("translationCoverage"))->text(QAccessible::Description),
            QStringLiteral("日訳達成率（％）：") + r + l);
        // The listening line changes only the tooltip and description; the figure shown stays 0.
        QCOMPARE(menuLabel("translationCoverage")->text(), QStringLiteral("0"));
    }

    void pandaThresholds_data()
    {
        QTest::addColumn<int>("pinyin");
        QTest::addColumn<int>("translation");
        QTest::addColumn<int>("picture");
        // Each row is named by the sum of the two coverages; bands are below 50 for picture 1, 50
        // to 139 for 2, 140 to 199 for 3 and 200 for 4.
        QTest::newRow("49") << 49 << 0 << 1;
        QTest::newRow("50") << 25 << 25 << 2;
        QTest::newRow("139") << 100 << 39 << 2;
        QTest::newRow("140") << 40 << 100 << 3;
        QTest::newRow("199") << 100 << 99 << 3;
        QTest::newRow("200") << 100 << 100 << 4;
    }

    void pandaThresholds()
    {
        QFETCH(int, pinyin);
        QFETCH(int, translation);
        QFETCH(int, picture);
        startMenu();
        toc->setCoverage({pinyin, translation});
        QCOMPARE(toc->pandaPicture(), 1); // the mascot moves only when asked
        // setPanda picks the picture from the coverage given to setCoverage.
        toc->setPanda();
        QCOMPARE(toc->pandaPicture(), picture);
        // Matching cache keys shows that the label holds the image store's own pixmap for that
        // picture.
        QCOMPARE(child<LabelButton>(toc.get(), QStringLiteral("panda"))->pixmap().cacheKey(),
                 ctx->images().ilPanda(picture).cacheKey());
    }

    void exitAsksFirst()
    {
        startMenu();
        // One answer is used per question: No to the first click, Yes to the second.
        prompter.answers = {false, true};
        QTest::mouseClick(menuButton("closeButton"), Qt::LeftButton);
        // Each question is recorded as its title and text joined by a bar.
        QCOMPARE(prompter.questions, QStringList{QStringLiteral("終了確認|本当に終了しますか？")});
        QCOMPARE(quits, 0);
        QVERIFY(toc->isVisible());
        QTest::mouseClick(menuButton("closeButton"), Qt::LeftButton);
        QCOMPARE(quits, 1);
    }

    // A grading the disk refused is written on the way out; if the disk
    // still refuses, the question says the results will be lost. leave()
    // (a logout's SIGTERM) writes without asking.
    void exitWritesTheUnsavedRecord()
    {
        startMenu();
        // A folder at the record's path makes every write fail until it is removed.
        QVERIFY(QDir().mkdir(ctx->confPath)); // a folder where conf.ini goes
        ctx->record.NOG = 2;
        ctx->record.QUESTIONS = 20;
        QVERIFY(!ctx->writeSettings());
        QVERIFY(ctx->unsaved());

        prompter.answers = {false};
        // With the write still refused, the question gains the lost-results warning ahead of the
        // usual text; answering No keeps the run going and the record unsaved.
        QTest::mouseClick(menuButton("closeButton"), Qt::LeftButton);
        QCOMPARE(prompter.questions.size(), 1);
        QVERIFY(prompter.questions[0].startsWith(QStringLiteral("終了確認|最後の成績を保存できませんでした。")));
        QVERIFY(prompter.questions[0].endsWith(QStringLiteral("本当に終了しますか？")));
        QCOMPARE(quits, 0);
        QVERIFY(ctx->unsaved());

        // Once the folder is gone the write on the way out succeeds, so the plain question is
        // asked and the unsaved mark is cleared.
        QVERIFY(QDir().rmdir(ctx->confPath));
        prompter.answers = {true};
        QTest::mouseClick(menuButton("closeButton"), Qt::LeftButton);
        QCOMPARE(prompter.questions.last(), QStringLiteral("終了確認|本当に終了しますか？"));
        QCOMPARE(quits, 1);
        QVERIFY(!ctx->unsaved());
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        QCOMPARE(onDisk.NOG, 2);
        QCOMPARE(onDisk.QUESTIONS, 20);

        // leave(): no question, the record written, the run ended.
        QVERIFY(QFile::remove(ctx->confPath) && QDir().mkdir(ctx->confPath));
        ctx->record.NOG = 3;
        QVERIFY(!ctx->writeSettings());
        // The folder is removed before leave so that its own write can succeed.
        QVERIFY(QDir().rmdir(ctx->confPath));
        ctx->leave();
        QCOMPARE(quits, 2);
        // The question count stays at two, showing that leave asked nothing.
        QCOMPARE(prompter.questions.size(), 2);
        readSettings(onDisk, ctx->confPath);
        QCOMPARE(onDisk.NOG, 3);
    }

    // A re-read that finds no readable file (a folder in its place, or none
    // once the record was read) keeps the record, marked unsaved, and the
    // screen that read says so; the next write puts it back. Only a read
    // replaces the record.
    void vanishedRecordIsKept()
    {
        startMenu();
        {
            // A first start has no file yet, and nothing to say about it.
            SearchScreen search(*ctx, nullptr);
            const auto *note = search.findChild<QLabel *>(QStringLiteral("noteLabel"));
            // Either the note label is absent or its text is empty.
            QVERIFY(!note || note->text().isEmpty());
        }
        ctx->record.NOG = 1;
        ctx->record.QUESTIONS = 10;
        QVERIFY(ctx->writeSettings());
        // The record file is first replaced by a folder and then simply removed; both cases must
        // behave alike.
        for (const bool folder : {true, false}) {
            QVERIFY(QFile::remove(ctx->confPath));
            if (folder)
                QVERIFY(QDir().mkdir(ctx->confPath));
            {
                SearchScreen search(*ctx, nullptr);
                QCOMPARE(child<QLabel>(&search, QStringLiteral("noteLabel"))->text(),
                         QStringLiteral("※成績を読み込めませんでした"));
            }
            QCOMPARE(ctx->record.NOG, 1);
            QCOMPARE(ctx->record.QUESTIONS, 10);
            QVERIFY(ctx->unsaved());
            if (folder)
                QVERIFY(QDir().rmdir(ctx->confPath));
            QVERIFY(ctx->readSettings()); // written first, then read back
            // After a successful write and read the unsaved mark is gone and the file holds the
            // kept record.
            QVERIFY(!ctx->unsaved());
            LearnerRecord onDisk;
            QCOMPARE(readSettings(onDisk, ctx->confPath), ReadResult::Read);
            QCOMPARE(onDisk.NOG, 1);
        }
        LearnerRecord changed = ctx->record;
        changed.NOG = 5;
        // A record changed on disk is taken in by the next read, since only a read replaces the
        // record.
        QVERIFY(writeSettings(changed, ctx->confPath));
        QVERIFY(ctx->readSettings());
        QCOMPARE(ctx->record.NOG, 5);
    }

    // A first read that fails leaves a record without the learner's
    // history: once the file can be read, a write takes the file rather than
    // putting that record over it.
    void unreadRecordIsNeverOverwritten()
    {
        // The folder is made before startMenu so that the very first read fails.
        QVERIFY(QDir().mkdir(ctx->confPath));
        startMenu();
        QCOMPARE(child<QLabel>(toc.get(), QStringLiteral("noteLabel"))->text(),
                 QStringLiteral("※成績を読み込めませんでした"));
        QVERIFY(QDir().rmdir(ctx->confPath));
        LearnerRecord history;
        history.NOG = 7;
        // The learner's history lands on disk only after the read has failed.
        QVERIFY(writeSettings(history, ctx->confPath));

        ctx->record.NOG = 1; // a grading on the empty record
        // The write is refused and the file read in its place: the disk keeps 7 and the record
        // becomes 7, so the grading on the empty record is dropped.
        QVERIFY(!ctx->writeSettings());
        LearnerRecord onDisk;
        QCOMPARE(readSettings(onDisk, ctx->confPath), ReadResult::Read);
        QCOMPARE(onDisk.NOG, 7);
        QCOMPARE(ctx->record.NOG, 7);
        ctx->record.NOG = 8;
        // Once the record has been read, writes go through again.
        QVERIFY(ctx->writeSettings());
        QCOMPARE(readSettings(onDisk, ctx->confPath), ReadResult::Read);
        QCOMPARE(onDisk.NOG, 8);
    }

    void menuHoverAndKeys()
    {
        startMenu();
        moveOver(menuButton("menuEntries(2)"));
        // A menu entry shows its picture only while under the pointer; otherwise its pixmap is
        // null.
        QVERIFY(!menuButton("menuEntries(2)")->pixmap().isNull());
        moveOver(menuButton("closeButton"));
        QVERIFY(lit(menuButton("closeButton")));
        QCOMPARE(menuButton("closeButton")->pixmap().cacheKey(), ctx->images().ilBtn(btnCloseLit).cacheKey());
        moveOver(menuButton("helpButton"));
        QCOMPARE(menuButton("helpButton")->pixmap().cacheKey(), ctx->images().ilBtn(btnHelpLit).cacheKey());
        // barePoint gives a spot with no control, so every entry and the close mark lose their
        // pictures while help goes back to its unlit picture.
        moveOver(toc.get(), barePoint(toc.get()));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(menuButton(QStringLiteral("menuEntries(%1)").arg(i))->pixmap().isNull());
        QVERIFY(menuButton("closeButton")->pixmap().isNull());
        QCOMPARE(menuButton("helpButton")->pixmap().cacheKey(), ctx->images().ilBtn(btnHelp).cacheKey());

        // The main menu takes none of the screens' shortcut keys.
        for (int key : {Qt::Key_Escape, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_F5})
            QTest::keyClick(toc.get(), Qt::Key(key));
        // No screen opened and no question asked after those keys.
        QVERIFY(host.shown.isEmpty());
        QVERIFY(prompter.questions.isEmpty());
    }

    void menuListEntriesBuildTheList()
    {
        startMenu();
        QTest::mouseClick(menuButton("menuEntries(3)"), Qt::LeftButton);
        // Entry 3 chooses list type 3 with 308 characters; a second click gives the same list, and
        // entry 1 gives all 582 kanji.
        QCOMPARE(ctx->selections.charListType, 3);
        const std::vector<int> first = ctx->selections.charList;
        QCOMPARE(ctx->selections.charListCount, 308);
        QTest::mouseClick(menuButton("menuEntries(3)"), Qt::LeftButton);
        QCOMPARE(ctx->selections.charList, first);
        QTest::mouseClick(menuButton("menuEntries(1)"), Qt::LeftButton);
        QCOMPARE(ctx->selections.charListCount, 582);
    }

    // Every help topic is read whole on its page; topic 4 says when the
    // pinyin quiz opens.
    void helpTopicsFitTheirPage()
    {
        // Topic 0 is the contents, so the loop starts at 1.
        for (int topic = 1; topic < int(helpTopics().size()); ++topic) {
            auto *help = static_cast<HelpScreen *>(openScreen(QStringLiteral("help%1").arg(topic)));
            auto *text = child<QLabel>(help, QStringLiteral("entryComment"));
            // The text fits when the height it needs at its width is no more than the label's
            // height; the topic number is printed on failure.
            QVERIFY2(text->heightForWidth(text->width()) <= text->height(), qPrintable(QString::number(topic)));
        }
        QVERIFY(helpTopics()[4].text.contains(QStringLiteral("声調 48 %／51 % で解放")));
    }

    void menuDoubleClickOpensOneScreen()
    {
        startMenu();
        // The window must be exposed before the double-click events can reach the entry.
        QVERIFY(QTest::qWaitForWindowExposed(toc.get()));
        doubleClick(menuButton("menuEntries(5)"));
        // The second click of the double-click opens no second screen.
        QCOMPARE(host.shown, QStringList{QStringLiteral("searchScreen")});
        QTest::mouseMove(menuButton("menuEntries(2)"));
        // After the modal screen returns, the lit state still follows the pointer: entry 2 unlit,
        // entry 3 lit.
        QTest::mouseMove(menuButton("menuEntries(3)"));
        QCoreApplication::processEvents();
        QVERIFY(!lit(menuButton("menuEntries(2)")) && lit(menuButton("menuEntries(3)")));
    }

    // The day's entries open one screen too.
    void dailyEntryDoubleClickOpensOneScreen()
    {
        startMenu();
        QVERIFY(QTest::qWaitForWindowExposed(toc.get()));
        doubleClick(menuButton("progressEntry"));
        doubleClick(menuButton("planEntry"));
        // Two double-clicks on two entries open exactly two screens, one for each.
        QCOMPARE(host.shown, (QStringList{QStringLiteral("progressScreen"), QStringLiteral("examDateScreen")}));
    }

    // Every message the program shows is shown whole, at any pixel density
    // (the test also runs with QT_SCALE_FACTOR=2).
    void messageBoxesShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        // Rows marked true are built as question boxes, the others as plain message boxes.
        QTest::newRow("exit") << QStringLiteral("本当に終了しますか？") << true;
        QTest::newRow("prompt") << QStringLiteral("問題数を選んでください") << false;
        QTest::newRow("no hits") << QStringLiteral("検索条件に該当する問題はありませんでした") << false;
        QTest::newRow("no hits, with a hint")
            << QStringLiteral("検索条件に該当する問題はありませんでした\n"
                              "声調の数字や大文字を除くと 5 語見つかります：这样、这么、那么、怎么、怎么样…")
            << false;
        QTest::newRow("all solved") << QStringLiteral("全て解けました") << false;
        QTest::newRow("exit, unsaved") << QStringLiteral("最後の成績を保存できませんでした。\n"
                                                         "終了すると、その成績は失われます。\n"
                                                         "本当に終了しますか？")
                                       << true;
        QTest::newRow("leave ungraded") << QStringLiteral("採点していない解答があります。戻りますか？") << true;
        QTest::newRow("pinyin opens") << QStringLiteral("ﾋﾟﾝｲﾝの問題が解放されました。\n"
                                                        "「ﾋﾟﾝｲﾝを解答」で音節ごとに声調の数字を付けて答えます。")
                                      << false;
        QTest::newRow("nothing to review yet")
            << QStringLiteral("復習する単語はまだありません。解答した単語は、忘れかける頃に復習に出ます。") << false;
        QTest::newRow("next review") << QStringLiteral("今日復習する単語はありません。次の復習は 1月8日、10 語です。")
                                     << false;
    }
    void messageBoxesShowTheirWholeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, question);
        startMenu();
        auto box = question ? MessageBoxPrompter::questionBox(toc.get(), text, QStringLiteral("終了確認"))
                            : MessageBoxPrompter::messageBox(toc.get(), text);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // The label's rectangle is mapped into the box's coordinates so it can be checked against
        // the box.
        const QRect inBox = QRect(label->mapTo(box.get(), QPoint(0, 0)), label->size());
        QVERIFY2(box->rect().contains(inBox), qPrintable(QStringLiteral("label %1,%2 %3x%4 in %5x%6")
                                                             .arg(inBox.x())
                                                             .arg(inBox.y())
                                                             .arg(inBox.width())
                                                             .arg(inBox.height())
                                                             .arg(box->width())
                                                             .arg(box->height())));
        const QStringList lines = text.split(u'\n');
        const QFontMetrics fm(label->font());
        const QRect room = label->contentsRect();
        // Each line's width must fit the label's contents, so no line wraps or is cut; the
        // vertical check then adds up one font height per line.
        for (const QString &line : lines)
            QVERIFY2(
                fm.horizontalAdvance(line) <= room.width(),
                qPrintable(QStringLiteral("%1 px of text in %2 px").arg(fm.horizontalAdvance(line)).arg(room.width())));
        QVERIFY(fm.height() * lines.size() <= room.height());
        // Every button must also lie wholly inside the box.
        for (QAbstractButton *b : box->buttons())
            QVERIFY(box->rect().contains(QRect(b->mapTo(box.get(), QPoint(0, 0)), b->size())));
        // When the screenshot environment variable names a folder, each box is saved there, named
        // by data tag and device pixel ratio.
        if (const QByteArray dir = qgetenv("KIVORA_SHOTS"); !dir.isEmpty())
            box->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/message_%1_%2x.png")
                                                               .arg(QString::fromUtf8(QTest::currentDataTag()))
                                                               .arg(box->devicePixelRatio()));
    }

    void helpFromMainMenu()
    {
        startMenu();
        // The host calls this script while the help dialog is shown. The inner lambda lets a
        // failing QCOMPARE or QVERIFY return from it alone, and the outer code still presses
        // Escape and returns the dialog's result.
        host.script = [this](QDialog &d) {
            auto &help = static_cast<HelpScreen &>(d);
            [&] {
                QCOMPARE(help.windowTitle(), QStringLiteral("Kivora ～三級～"));
                QCOMPARE(help.size(), QSize(540, 418));
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("ヘルプ目次"));
                // The contents page shows all nine topic links.
                for (int i = 0; i < 9; ++i)
                    QVERIFY(topicLink(&help, i)->isVisible());
                shot(&help, QStringLiteral("help_0"));
                QCOMPARE(topicLink(&help, 1)->text(), QStringLiteral("２．出る順（漢字データベース）"));
                QVERIFY(child<QLabel>(&help, QStringLiteral("entryComment"))->isHidden());
                QVERIFY(child<PictureButton>(&help, QStringLiteral("previousButton"))->isHidden());
                QVERIFY(child<PictureButton>(&help, QStringLiteral("nextButton"))->isVisible());
                QTest::keyClick(&help, Qt::Key_PageUp); // nothing before the contents
                QCOMPARE(help.topic(), 0);

                // The click lands at the centre of the next button's caption rectangle.
                QTest::mouseClick(child<PictureButton>(&help, QStringLiteral("nextButton")), Qt::LeftButton, {},
                                  child<PictureButton>(&help, QStringLiteral("nextButton"))->captionRect().center());
                QCOMPARE(help.topic(), 1);
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("1.はじめに"));
                // The accessible description follows the open topic's title.
                QCOMPARE(QAccessible::queryAccessibleInterface(&help)->text(QAccessible::Description),
                         QStringLiteral("1.はじめに"));
                QVERIFY(child<QLabel>(&help, QStringLiteral("entryComment"))->isVisible() &&
                        topicLink(&help, 0)->isHidden());
                QVERIFY(child<PictureButton>(&help, QStringLiteral("previousButton"))->isVisible());
                QTest::mouseClick(child<PictureButton>(&help, QStringLiteral("previousButton")), Qt::LeftButton);
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("ヘルプ目次"));

                // Link 7 opens topic 8: links count from 0, topics from 1.
                QTest::mouseClick(topicLink(&help, 7), Qt::LeftButton);
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("8.発音を聞く"));
                QVERIFY(child<QLabel>(&help, QStringLiteral("entryComment"))
                            ->text()
                            .contains(QStringLiteral("発音を聞く（クリック／F2）")));
                shot(&help, QStringLiteral("help_8"));
                QTest::mouseClick(child<PictureButton>(&help, QStringLiteral("nextButton")), Qt::LeftButton);
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("9.毎日の学習"));
                shot(&help, QStringLiteral("help_9"));
                // On the last topic the next button is hidden.
                QVERIFY(child<PictureButton>(&help, QStringLiteral("nextButton"))->isHidden());
                QTest::keyClick(&help, Qt::Key_PageDown); // no topic after the last
                QCOMPARE(help.topic(), 9);
                QTest::keyClick(&help, Qt::Key_PageUp);
                QTest::keyClick(&help, Qt::Key_PageUp);
                // Two PageUp presses from topic 9 reach topic 7.
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(), QStringLiteral("7.その他"));
                // Feedback goes where the README says, not to a contact that is not there.
                QVERIFY(
                    child<QLabel>(&help, QStringLiteral("entryComment"))->text().contains(QStringLiteral("README.md")));
                QTest::keyClick(&help, Qt::Key_PageUp);
                QCOMPARE(child<QLabel>(&help, QStringLiteral("listTitle"))->text(),
                         QStringLiteral("6.ショートカットキー"));
                QVERIFY(child<QLabel>(&help, QStringLiteral("entryComment"))
                            ->text()
                            .contains(QStringLiteral("「採点」は「F5」")));
                shot(&help, QStringLiteral("help_6"));
                // Every key the program answers to.
                for (const char *key : {"「F1」", "「F2」", "「F5」", "「PageDown」", "「PageUp」", "「Esc」",
                                        "「Tab」", "「Enter」", "「Space」", "矢印キー", "「1」～「4」"})
                    QVERIFY2(
                        child<QLabel>(&help, QStringLiteral("entryComment"))->text().contains(QString::fromUtf8(key)),
                        key);
            }();
            // Escape closes help, and the result goes back to the host.
            QTest::keyClick(&help, Qt::Key_Escape);
            return help.result();
        };
        QTest::mouseClick(menuButton("helpButton"), Qt::LeftButton);
        QCOMPARE(host.shown, QStringList{QStringLiteral("helpScreen")});
    }

    void helpEntryColours()
    {
        HelpScreen help(*ctx, nullptr);
        help.setHelp(0);
        help.show();
        // A link's text colour is read from its palette: red under the pointer and blue otherwise.
        const auto colour = [&](int i) { return topicLink(&help, i)->palette().color(QPalette::WindowText); };
        moveOver(topicLink(&help, 2));
        QCOMPARE(colour(2), QColor(255, 0, 0));
        moveOver(topicLink(&help, 3));
        QCOMPARE(colour(2), QColor(0, 0, 255));
        QCOMPARE(colour(3), QColor(255, 0, 0));
        moveOver(child<PictureButton>(&help, QStringLiteral("nextButton")));
        moveOver(child<PictureButton>(&help, QStringLiteral("backButton")));
        QVERIFY(lit(child<PictureButton>(&help, QStringLiteral("nextButton"))) &&
                lit(child<PictureButton>(&help, QStringLiteral("backButton"))));
        // Moving to a bare spot puts the last link back to blue and unlights both buttons.
        moveOver(&help, barePoint(&help));
        QCOMPARE(colour(3), QColor(0, 0, 255));
        QVERIFY(!lit(child<PictureButton>(&help, QStringLiteral("nextButton"))) &&
                !lit(child<PictureButton>(&help, QStringLiteral("backButton"))));
    }

    void aboutScreen()
    {
        startMenu();
        host.script = [this](QDialog &d) {
            auto &about = static_cast<AboutScreen &>(d);
            [&] {
                QCOMPARE(about.windowTitle(), QStringLiteral("Kivora　～三級～"));
                QStringList texts;
                // The licence link is a LabelButton and the rest are QLabels, so the lookup type
                // is chosen by name.
                for (const char *name : {"programLabel", "versionCaption", "versionValue", "licenceCaption",
                                         "licenceLink", "basisLabel", "basisValue(0)", "basisValue(1)", "historyLabel"})
                    texts << (qstrcmp(name, "licenceLink") == 0
                                  ? child<LabelButton>(&about, QStringLiteral("licenceLink"))->text()
                                  : child<QLabel>(&about, QString::fromLatin1(name))->text());
                // Four version rows, each with a label and a date.
                for (int i = 0; i < 4; ++i)
                    texts << child<QLabel>(&about, QStringLiteral("versionLabel(%1)").arg(i))->text()
                          << child<QLabel>(&about, QStringLiteral("dateLabel(%1)").arg(i))->text();
                QCOMPARE(texts,
                         (QStringList{"【このソフトについて】", "バージョン：", "4.0", "ライセンス：",
                                      "GPL-3.0-or-later", "【使用しているもの】", "Qt 6・libespeak-ng", "IPAフォント",
                                      "【更新履歴】", "Ver1.0 ：", "2003年10月16日", "Ver2.0 ：", "2003年11月09日",
                                      "Ver3.0 ：", "2004年01月11日", "Ver4.0 ：", "2004年01月25日"}));
                // No placeholder contact is left anywhere on it.
                for (const QLabel *l : about.findChildren<QLabel *>())
                    QVERIFY2(!l->text().contains(QStringLiteral("example")), qPrintable(l->text()));
                for (const LabelButton *l : about.findChildren<LabelButton *>())
                    QVERIFY2(!l->text().contains(QStringLiteral("example")), qPrintable(l->text()));
                shot(&about, QStringLiteral("about"));
                // The click goes to urlOpener, which records the URL; that URL must name a local
                // file that exists.
                QTest::mouseClick(child(&about, QStringLiteral("licenceLink")), Qt::LeftButton);
                QCOMPARE(opened, QStringList{AboutScreen::licenceUrl});
                QVERIFY(QFile::exists(QUrl(AboutScreen::licenceUrl).toLocalFile()));
                QTest::mouseClick(child(&about, QStringLiteral("historyLabel")), Qt::LeftButton);
                QVERIFY(about.isVisible()); // a click on a label does not close it
            }();
            // A click on a bare spot closes the about screen.
            QTest::mouseClick(&about, Qt::LeftButton, Qt::NoModifier, barePoint(&about));
            return about.result();
        };
        QTest::mouseClick(child<LabelButton>(toc.get(), QStringLiteral("panda")), Qt::LeftButton);
        QCOMPARE(host.shown, QStringList{QStringLiteral("aboutScreen")});
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("tabs"); // focus after each Tab, round to the start
        QTest::addColumn<QString>("backtab");  // after one Shift+Tab from there

        QStringList menu;
        // The menu starts on entry 1, tabs through entries 2 to 6 and the other controls, and
        // comes back to entry 1.
        for (int i = 2; i <= 6; ++i)
            menu << QStringLiteral("menuEntries(%1)").arg(i);
        QTest::newRow("menu: entries, then the mascot beside them")
            << "menu"
            << "menuEntries(1)" << menu + QStringList{"todayEntry", "reviewEntry", "planEntry",   "progressEntry",
                                                      "panda",      "helpButton",  "closeButton", "menuEntries(1)"}
            << "closeButton";
        QStringList contents;
        // Contents links 1 to 8 follow link 0, which holds the focus when the page opens.
        for (int i = 1; i < 9; ++i)
            contents << QStringLiteral("topicLinks(%1)").arg(i);
        QTest::newRow("help contents") << "help0"
                                       << "topicLinks(0)"
                                       << contents + QStringList{"nextButton", "backButton", "topicLinks(0)"}
                                       << "backButton";
        // With no next button on topic 9, Tab moves only between the back and previous buttons.
        QTest::newRow("help topic 9: no next button")
            << "help9"
            << "previousButton" << QStringList{"backButton", "previousButton"} << "backButton";
        // On about the screen itself holds the focus at first; the licence link is then the only
        // stop, so Tab stays on it.
        QTest::newRow("about: nothing focused, then the licence")
            << "about"
            << "aboutScreen" << QStringList{"licenceLink", "licenceLink"} << "licenceLink";
    }

    void tabOrder()
    {
        QFETCH(QString, which);
        QFETCH(QString, initial);
        QFETCH(QStringList, tabs);
        QFETCH(QString, backtab);
        openScreen(which);
        QCOMPARE(focusName(), initial);
        QStringList seen;
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            // Each Tab goes to whichever widget has the focus at that moment.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << focusName();
        }
        QCOMPARE(seen, tabs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), backtab);
    }

    void focusMarkFollowsTheKeyboard()
    {
        // The Tab on help puts the keyboard in use before the menu opens.
        QTest::keyClick(openScreen("help3"), Qt::Key_Tab); // the keyboard is in use...
        QWidget *s = openScreen("menu");
        QCOMPARE(focusName(), QStringLiteral("menuEntries(1)"));
        for (PictureButton *b : toc->kit().buttons()) // ...but a screen opens as laid out
            QVERIFY2(!lit(b), qPrintable(b->objectName()));
        QTest::keyClick(s, Qt::Key_Tab);
        QTest::keyClick(s, Qt::Key_Backtab, Qt::ShiftModifier);
        PictureButton *entry = menuButton("menuEntries(1)");
        QCOMPARE(QApplication::focusWidget(), entry);
        QVERIFY(ScreenKit::keyboardCues());
        QVERIFY(lit(entry) && !lit(menuButton("closeButton"))); // lit like under the pointer, and alone
        // The lit picture lies where the background's painted button is.
        for (PictureButton *b : toc->kit().buttons())
            QVERIFY2(b->contentsRect() == b->rect(), qPrintable(b->objectName()));
        // Grabbed with the focus mark showing, to compare after the click.
        const QImage marked = entry->grab().toImage();
        // A click anywhere takes the mark away; the focus stays where it was.
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, barePoint(s));
        QVERIFY(!ScreenKit::keyboardCues());
        QCOMPARE(QApplication::focusWidget(), entry);
        QVERIFY(entry->grab().toImage() != marked);
        // A click on a button does not take the focus.
        QTest::mouseClick(menuButton("menuEntries(3)"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), entry);
        QTest::keyClick(s, Qt::Key_Tab);
        // Tab brings the mark back on the next stop, entry 2, and entry 1 goes dark.
        QVERIFY(!lit(entry) && lit(menuButton("menuEntries(2)")));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("focus"); // empty: where the screen put it
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        // A helper that adds one data row.
        const auto row = [](const char *name, const char *which, const char *focus, int key,
                            const QStringList &events) { QTest::newRow(name) << which << focus << key << events; };
        row("menu: F1 opens help on the contents", "menu", "", Qt::Key_F1, {"helpScreen 0"});
        row("menu: Enter on the help button", "menu", "helpButton", Qt::Key_Return, {"helpScreen 0"});
        // Keypad Enter works like Return; "list 3" comes from charListType.
        row("menu: keypad Enter on an entry", "menu", "menuEntries(3)", Qt::Key_Enter, {"kanjiListScreen", "list 3"});
        row("menu: Space on the mascot", "menu", "panda", Qt::Key_Space, {"aboutScreen"});
        row("menu: Enter on the close mark asks", "menu", "closeButton", Qt::Key_Return, {"ask"});
        row("menu: Esc does nothing", "menu", "closeButton", Qt::Key_Escape, {});
        row("help: no help for help", "help0", "", Qt::Key_F1, {});
        // Enter on link 2 opens topic 3 and moves the focus to the next button.
        row("help: Enter on a contents entry", "help0", "topicLinks(2)", Qt::Key_Return,
            {"topic 3", "focus nextButton"});
        row("help: Space on 次へ", "help3", "nextButton", Qt::Key_Space, {"topic 4"});
        // 次へ goes at the last topic; the focus stays near, not on 閉じる.
        row("help: Enter on 次へ to the last topic", "help8", "nextButton", Qt::Key_Return,
            {"topic 9", "focus previousButton"});
        row("help: Enter on 閉じる", "help3", "backButton", Qt::Key_Return, {"closed"});
        row("help: PageDown before the focused button", "help3", "backButton", Qt::Key_PageDown, {"topic 4"});
        row("about: Esc closes", "about", "", Qt::Key_Escape, {"closed"});
        row("about: Enter closes", "about", "", Qt::Key_Return, {"closed"});
        row("about: Esc closes from the licence", "about", "licenceLink", Qt::Key_Escape, {"closed"});
        row("about: Enter on the licence opens it", "about", "licenceLink", Qt::Key_Return, {"url"});
    }

    void keys()
    {
        QFETCH(QString, which);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        QStringList seen;
        host.script = [&](QDialog &d) {
            auto *help = qobject_cast<HelpScreen *>(&d);
            seen << (help ? QStringLiteral("helpScreen %1").arg(help->topic()) : d.objectName());
            return 0;
        };
        // charListType is cleared so that a "list" event appears only when the key sets it.
        ctx->selections.charListType = 0;
        QWidget *s = openScreen(which);
        auto *shownHelp = qobject_cast<HelpScreen *>(s);
        const int topic = shownHelp ? shownHelp->topic() : 0;
        if (!focus.isEmpty())
            child(s, focus)->setFocus(Qt::TabFocusReason);
        // The focus before the key is kept so a focus move can be reported.
        QWidget *focused = s->focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // processEvents lets queued work finish before the outcome is read.
        QCoreApplication::processEvents();

        if (ctx->selections.charListType)
            seen << QStringLiteral("list %1").arg(ctx->selections.charListType);
        if (!prompter.questions.isEmpty())
            seen << QStringLiteral("ask");
        if (shownHelp && shownHelp->topic() != topic)
            seen << QStringLiteral("topic %1").arg(shownHelp->topic());
        if (!opened.isEmpty())
            seen << QStringLiteral("url");
        // Events are gathered in a fixed order: screens shown, list, question, topic, URL, then
        // closed or focus moved.
        if (!s->isVisible())
            seen << QStringLiteral("closed");
        else if (s->focusWidget() != focused)
            seen << QStringLiteral("focus ") + (s->focusWidget() ? s->focusWidget()->objectName() : QString());
        QCOMPARE(seen, events);
    }

    void accessibleTree_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("menu") << "menu"
                              << "メインメニュー"
                              << MainMenu::entryTexts + QStringList{"今日の学習",   "今日の復習はありません",
                                                                    "試験日を設定", "学習記録",
                                                                    "ヘルプ",       "終了",
                                                                    "パンダ"};
        QStringList contents;
        // 0xff11 + i gives the fullwidth digits one to nine, each followed by a fullwidth full
        // stop, as the contents links begin.
        for (int i = 0; i < 9; ++i)
            contents << QStringLiteral("%1．").arg(QChar(0xff11 + i));
        QTest::newRow("help contents") << "help0"
                                       << "ヘルプ" << contents + QStringList{"次へ", "閉じる"};
        QTest::newRow("help topic") << "help3"
                                    << "ヘルプ" << QStringList{"前へ", "次へ", "閉じる"};
        QTest::newRow("about") << "about"
                               << "このソフトについて" << QStringList{AboutScreen::licenceName};
    }

    // Every button is heard once, named by its caption.
    void accessibleTree()
    {
        QFETCH(QString, which);
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QWidget *s = openScreen(which);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(s);
        QCOMPARE(window->text(QAccessible::Name), name);
        // The main menu is a Window; help and about are Dialogs.
        QCOMPARE(window->role(), which == QLatin1String("menu") ? QAccessible::Window : QAccessible::Dialog);
        QStringList heard = heardButtons(s);
        // Contents entries are matched by their numbering.
        for (QString &h : heard)
            if (h.size() > 2 && h.at(1) == QChar(0xff0e))
                h.truncate(2);
        // Comparing sizes first catches a button heard twice; sorting then makes order irrelevant.
        QCOMPARE(heard.size(), buttons.size());
        std::sort(heard.begin(), heard.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(heard, buttons);
    }

    void aboutOffersClose()
    {
        QWidget *s = openScreen("about");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(s);
        // The about screen's accessible interface has an action interface with a close action that
        // hides it.
        QVERIFY(a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(QStringLiteral("閉じる")));
        a->actionInterface()->doAction(QStringLiteral("閉じる"));
        QTRY_VERIFY(!s->isVisible());
    }

    void messageBoxesSpeakJapanese()
    {
        const auto ask = MessageBoxPrompter::questionBox(nullptr, QStringLiteral("本当に終了しますか？"),
                                                         QStringLiteral("終了確認"));
        QCOMPARE(ask->windowTitle(), QStringLiteral("終了確認"));
        QCOMPARE(ask->text(), QStringLiteral("本当に終了しますか？"));
        QCOMPARE(ask->icon(), QMessageBox::NoIcon);
        QCOMPARE(ask->button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(ask->button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        // The cast lets the QPushButton from defaultButton be compared with the QAbstractButton
        // from button.
        QCOMPARE(static_cast<QAbstractButton *>(ask->defaultButton()), ask->button(QMessageBox::Yes));
        QCOMPARE(ask->buttons().size(), 2);
        // The program's face, not the default grey box.
        QCOMPARE(ask->font().family(), uiFont().family());
        QVERIFY(ask->font().bold());
        QCOMPARE(ask->palette().color(QPalette::Window), QColor(colours::paper));
        QCOMPARE(ask->button(QMessageBox::Yes)->palette().color(QPalette::Button), QColor(colours::lavender));

        const auto tell = MessageBoxPrompter::messageBox(nullptr, QStringLiteral("全て解けました"));
        QCOMPARE(tell->buttons().size(), 1);
        QCOMPARE(tell->button(QMessageBox::Ok)->text(), QStringLiteral("閉じる"));
        QCOMPARE(tell->palette().color(QPalette::Window), QColor(colours::paper));

        // Text boxes' menus too.
        QLineEdit edit;
        // createStandardContextMenu returns a menu the caller owns, so unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList actions;
        for (QAction *act : menu->actions())
            actions << act->text();
        // The undo text shows that the Qt translations loaded in initTestCase reach standard
        // widgets.
        QVERIFY2(actions.join(u' ').contains(QStringLiteral("元に戻す")), qPrintable(actions.join(u' ')));
    }

    // Help opens over the screen that asked for it, through the screens'
    // common showing (not beside it).
    void helpCentredOverItsOpener()
    {
        QWidget opener;
        opener.setGeometry(40, 60, 780, 600);
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        HelpScreen help(*ctx, &opener);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // The two centres may differ by at most 2 pixels, as a Manhattan length.
        QVERIFY((help.frameGeometry().center() - opener.frameGeometry().center()).manhattanLength() <= 2);
    }

    void helpTitlesMatchTheContents()
    {
        // "２．出る順（漢字データベース）" is topic 2's title "2.出る順（漢字データベース）".
        HelpScreen help(*ctx, nullptr);
        for (int i = 0; i < 9; ++i) {
            QString entry = topicLink(&help, i)->text();
            // The fullwidth digit and stop are replaced by an ASCII digit and '.', which turns
            // link i into topic i + 1's title.
            entry[0] = QChar(u'1' + i);
            entry[1] = u'.';
            QCOMPARE(helpTopics()[size_t(i + 1)].title, entry);
        }
    }

    // Term 1 is due in two quizzes and counts once; term 2, forgotten longer,
    // comes first; term 3 falls due tomorrow; the rest were never reviewed.
    void todaysReview()
    {
        writeConf("[REVIEW]\r\n" +
                  reviewLine("P2", {{1, "2.3065 2.11810397 2026-01-05 2026-01-08"},
                                    {3, "2.3065 2.11810397 2026-01-06 2026-01-09"}}) +
                  reviewLine("R", {{1, "2.3065 2.11810397 2026-01-05 2026-01-08"},
                                   {2, "0.212 6.4133 2026-01-01 2026-01-02"}}));
        // The clock is fixed so that the due dates in the file are judged against a known day.
        ctx->clock = [] { return QDate(2026, 1, 8); };
        startMenu();
        // Terms 1 and 2 are due, and term 1 counts once though it is due in two quizzes.
        QCOMPARE(menuButton("reviewEntry")->accessibleName(), QStringLiteral("今日の復習 2 語"));

        QStringList offered;
        host.script = [&](QDialog &s) {
            // Only the review screen is scripted; any other screen is rejected at once.
            if (s.objectName() != QLatin1String("reviewScreen"))
                return int(QDialog::Rejected);
            for (const char *name :
                 {"answerListButton", "toneQuizButton", "pinyinQuizButton", "translationQuizButton"}) {
                auto *b = child<PictureButton>(&s, QLatin1String(name));
                if (b->isVisible())
                    offered << QLatin1String(name) + u' ' + b->accessibleDescription();
            }
            QTest::mouseClick(child<PictureButton>(&s, QStringLiteral("translationQuizButton")), Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(menuButton("reviewEntry"), Qt::LeftButton);
        QCOMPARE(host.shown, (QStringList{"reviewScreen", "translationQuizScreen"}));
        // A quiz button is shown only when terms are due in it: two for answers and translation,
        // one for tone, none for pinyin.
        QCOMPARE(offered, (QStringList{"answerListButton 2 語", "toneQuizButton 1 語", "translationQuizButton 2 語"}));
        // Term 2, forgotten longer, leads the set.
        QCOMPARE(ctx->selections.termSet, (std::vector<int>{2, 1}));

        // The next day term 3 is due as well.
        ctx->clock = [] { return QDate(2026, 1, 9); };
        // After the clock changes, updateDaily must be called before the entry's count changes.
        toc->updateDaily();
        QCOMPARE(menuButton("reviewEntry")->accessibleName(), QStringLiteral("今日の復習 3 語"));
    }

    // Nothing due: the entry says so, and a press tells when the next review
    // comes instead of opening an empty screen.
    void nothingDueSaysSo()
    {
        startMenu();
        QCOMPARE(menuButton("reviewEntry")->accessibleName(), QStringLiteral("今日の復習はありません"));
        QTest::mouseClick(menuButton("reviewEntry"), Qt::LeftButton);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(prompter.messages.size(), 1);
        // With no review record at all, the press shows the nothing-yet message and opens no
        // screen.
        QVERIFY(prompter.messages[0].startsWith(QStringLiteral("復習する単語はまだありません")));

        writeConf("[REVIEW]\r\n" + reviewLine("P", {{7, "2.3065 2.11810397 2026-01-05 2026-01-08"}}));
        // With the clock two days before the due day, readSettings takes in the file written after
        // start, and the message gives the next day and its count of 1.
        ctx->clock = [] { return QDate(2026, 1, 6); };
        ctx->readSettings();
        toc->updateDaily();
        QTest::mouseClick(menuButton("reviewEntry"), Qt::LeftButton);
        QCOMPARE(prompter.messages.last(),
                 QStringLiteral("今日復習する単語はありません。次の復習は 2026年1月8日（木）、1 語です。"));
    }

    // Without a date no plan; a regular exam day chosen, the menu counts the
    // days and today's new terms, and the date is in conf.ini.
    void examPlan()
    {
        ctx->clock = [] { return QDate(2026, 1, 8); };
        startMenu();
        QCOMPARE(menuButton("planEntry")->accessibleName(), QStringLiteral("試験日を設定"));
        host.script = [&](QDialog &s) {
            if (s.objectName() == QLatin1String("examDateScreen")) {
                QTest::mouseClick(child<PictureButton>(&s, QStringLiteral("regularDateButtons(0)")), Qt::LeftButton);
                QTest::mouseClick(child<PictureButton>(&s, QStringLiteral("saveButton")), Qt::LeftButton);
            }
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(menuButton("planEntry"), Qt::LeftButton);
        QCOMPARE(host.shown, QStringList{"examDateScreen"});
        // 2026-03-22 is 73 days away; the second review of a term started
        // today comes 17 days later, so 517 terms over 56 days: 10 a day.
        QCOMPARE(ctx->record.examDay, QDate(2026, 3, 22).toJulianDay());
        // 73 − 17 = 56 days, and 517 / 56 is 9.2, so 10 new terms a day.
        QCOMPARE(menuButton("planEntry")->accessibleName(), QStringLiteral("試験まで 73 日（新出 10 語）"));
        LearnerRecord back;
        readSettings(back, ctx->confPath);
        QCOMPARE(back.examDay, ctx->record.examDay);

        // Opening the plan makes today's new terms the set, most important first.
        host.shown.clear();
        host.script = [&](QDialog &s) {
            if (s.objectName() == QLatin1String("planScreen"))
                QTest::mouseClick(child<PictureButton>(&s, QStringLiteral("toneQuizButton")), Qt::LeftButton);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(menuButton("planEntry"), Qt::LeftButton);
        QCOMPARE(host.shown, (QStringList{"planScreen", "toneQuizScreen"}));
        // The set is today's 10 new terms, each with a point no higher than the one before.
        QCOMPARE(int(ctx->selections.termSet.size()), 10);
        const auto point = [&](int t) { return ctx->content.term(t).point; };
        for (int i = 1; i < 10; ++i)
            QVERIFY(point(ctx->selections.termSet[size_t(i - 1)]) >= point(ctx->selections.termSet[size_t(i)]));
    }

    // An exam day the disk refuses is not shown as chosen: the screen stays
    // and says so in its quiet line.
    void examDateNotSavedStaysOpen()
    {
        ctx->clock = [] { return QDate(2026, 1, 8); };
        startMenu();
        // A folder where conf.ini should be: nothing can replace it.
        const auto tidy = qScopeGuard([&] { QDir(ctx->confPath).removeRecursively(); });
        QFile::remove(ctx->confPath);
        QVERIFY(QDir().mkpath(ctx->confPath));
        bool ran = false;
        host.script = [&](QDialog &s) {
            ran = true;
            QTest::mouseClick(child<PictureButton>(&s, QStringLiteral("saveButton")), Qt::LeftButton);
            // The inner lambda lets a failed check return from it alone while the script still
            // returns Rejected.
            [&] {
                QVERIFY(s.result() != QDialog::Accepted);
                auto *note = child<QLabel>(&s, QStringLiteral("noteLabel"));
                QVERIFY(note->isVisible());
                QCOMPARE(note->text(), QStringLiteral("※試験日を保存できませんでした"));
            }();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(menuButton("planEntry"), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(ctx->unsaved()); // asked again on the way out
    }

    // An exam day is chosen from today to three years ahead, as the screen
    // says; one further off in the file is no exam day, yet stays in the
    // file; with the farthest, no line has more points than the chart is
    // wide.
    void examDayWithinThreeYears()
    {
        // The file holds an exam day far past the range the screen allows.
        writeConf("[EXAM]\r\nDATE=9999-12-31\r\n");
        ctx->clock = [] { return QDate(2026, 1, 8); };
        startMenu();
        QCOMPARE(menuButton("planEntry")->accessibleName(), QStringLiteral("試験日を設定"));
        QDate first, last, shown;
        QString said;
        host.script = [&](QDialog &s) {
            if (s.objectName() == QLatin1String("examDateScreen")) {
                auto *edit = child<QDateEdit>(&s, QStringLiteral("dateEdit"));
                first = edit->minimumDate();
                last = edit->maximumDate();
                shown = edit->date();
                said = child<QLabel>(&s, QStringLiteral("summary"))->text();
            }
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(menuButton("planEntry"), Qt::LeftButton);
        QCOMPARE(host.shown, QStringList{"examDateScreen"});
        QCOMPARE(first, QDate(2026, 1, 8));
        QCOMPARE(last, QDate(2029, 1, 8));
        // The editor's range runs from the clock's day to three years on, and it does not show the
        // far date from the file.
        QCOMPARE(shown, QDate(2026, 3, 22));
        QVERIFY2(said.contains(QStringLiteral("今日から3年先まで")), qPrintable(said));
        QVERIFY(ctx->writeSettings());
        QFile file(ctx->confPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Writing keeps the file's out-of-range DATE line as it was.
        QVERIFY(file.readAll().contains("DATE=9999-12-31"));

        // With the exam day at the latest allowed, no chart line may have more than 340 points.
        ctx->record.examDay = QDate(2029, 1, 8).toJulianDay();
        int mostPoints = -1;
        host.script = [&](QDialog &s) {
            for (QAbstractSeries *series : child<QChartView>(&s, QStringLiteral("coverageChart"))->chart()->series())
                if (auto *line = qobject_cast<QLineSeries *>(series))
                    mostPoints = std::max(mostPoints, line->count());
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(menuButton("progressEntry"), Qt::LeftButton);
        QVERIFY2(mostPoints > 0 && mostPoints <= 340, qPrintable(QString::number(mostPoints)));

        // A clock far back or far ahead stands at the ends of what the file holds.
        ctx->clock = [] { return QDate(1, 1, 1); };
        // A clock before the earliest day the file holds is raised to it, and one past the latest
        // is lowered.
        QCOMPARE(ctx->today(), QDate(1900, 1, 1));
        ctx->clock = [] { return QDate(9999, 12, 31); };
        QCOMPARE(ctx->today(), QDate(9998, 12, 31));
    }

    void menuIsAccessible()
    {
        startMenu();
        toc->show();
        QStringList names;
        // Every LabelButton on the menu must be a Button with a non-empty name.
        for (LabelButton *w : toc->findChildren<LabelButton *>()) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Button);
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(w->objectName()));
            names << name;
        }
        for (const QString &n : MainMenu::entryTexts + QStringList{"ヘルプ", "終了", "パンダ"})
            QVERIFY2(names.contains(n), qPrintable(n));
        // The press action does what a click does.
        QAccessibleInterface *help = QAccessible::queryAccessibleInterface(menuButton("helpButton"));
        QVERIFY(help->actionInterface());
        help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(host.shown.isEmpty()); // not inside the reader's call
        // QTRY waits for the help screen to open once the reader's call has returned.
        QTRY_COMPARE(host.shown, QStringList{QStringLiteral("helpScreen")});
        // The section headings printed on the background go with their entries.
        QCOMPARE(QAccessible::queryAccessibleInterface(menuButton("menuEntries(4)"))->text(QAccessible::Description),
                 QStringLiteral("漢字データベース"));
        QCOMPARE(QAccessible::queryAccessibleInterface(menuButton("menuEntries(5)"))->text(QAccessible::Description),
                 QStringLiteral("単語検索・試験分析"));
        // Coverage labels read out their figures.
        QCOMPARE(QAccessible::queryAccessibleInterface(menuLabel("pinyinCoverage"))->text(QAccessible::Name),
                 QStringLiteral("0"));
    }
};

// QTEST_MAIN builds the application and runs the private slots in order, with init and cleanup
// around each test.
QTEST_MAIN(TstApp)
#include "tst_app.moc"
