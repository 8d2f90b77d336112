// The four study screens on an offscreen display, opened the way the search
// screen and the kanji card open them and driven by objectName.
#include "kit/context.h"
#include "kit/fonts.h"
#include "app/frmsplash.h"
#include "app/frmtoc.h"
#include "kit/images.h"
#include "kit/scripted.h"
#include "study/openstudy.h"
#include "study/studyscreen.h"
#include "../widgettest.h"

#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QDir>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

using namespace kivora;
using namespace kivora::test;

Q_DECLARE_METATYPE(kivora::StudyMode)

namespace {

QString row(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QColor ink(QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class TstScreens : public WidgetTest {
    Q_OBJECT

    // Opens a study screen on keys and runs body while it is open.
    void open(StudyMode mode, const std::vector<int> &keys, const std::function<void(QDialog &)> &body)
    {
        ctx->setTermSet(keys);
        ctx->quizPhase = 4; // the opener resets it
        host.script = [&](QDialog &d) {
            if (d.objectName() != QLatin1String("frmHelp"))
                body(d);
            return int(QDialog::Rejected);
        };
        openStudy(*ctx, mode, toc.get());
    }

    static std::vector<int> firstKeys(int n)
    {
        std::vector<int> keys;
        for (int k = 1; k <= n; ++k)
            keys.push_back(k);
        return keys;
    }

    QString tone(int tkey) const { return toneDigits(ctx->content.term(tkey, Pinyin)); }
    qint64 maru(int i) const { return ctx->images().ilMaruBatu(i).cacheKey(); }
    qint64 markOf(QWidget *d, int i) const { return child<QLabel>(d, row("imgMark", i))->pixmap().cacheKey(); }

private slots:
    void initTestCase() { setupFonts(); }

    void init()
    {
        freshContext();
        startMenu();
    }

    void cleanup() { dropContext(); }

    // A 13-term tone quiz typed with key events, paged, graded, retested.
    void toneQuiz()
    {
        std::vector<int> keys;
        for (int k = 1; k <= 13; ++k)
            keys.push_back(k);
        bool ran = false;
        open(StudyMode::Tone, keys, [&](QDialog &d) {
            ran = true;
            QCOMPARE(d.objectName(), QStringLiteral("frmListP2"));
            QCOMPARE(d.accessibleName(), QStringLiteral("声調を解答"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Kivora ～三級～"));
            QCOMPARE(ctx->quizPhase, 1);
            QCOMPARE(child<QLabel>(&d, "lblCount")->text(), QStringLiteral("13"));
            QCOMPARE(child<QLabel>(&d, "lblTPagenum")->text(), QStringLiteral("/2"));
            QVERIFY(child(&d, "imgNext")->isVisible() && child(&d, "lblNext")->isVisible());
            QVERIFY(!child(&d, "imgBefore")->isVisible() && !child(&d, "lblBefore")->isVisible());
            QVERIFY(!child(&d, "lblScore")->isVisible());
            QCOMPARE(child<QLabel>(&d, row("lblPinyin", 0))->text(), QStringLiteral("an jing "));
            QCOMPARE(child<QLabel>(&d, row("lblJp", 0))->text(), QStringLiteral("　静か"));
            QCOMPARE(child(&d, row("imgHanyu", 0))->accessibleName(), QStringLiteral("安静"));

            // Page 1, typed from the first box on, Enter moving down the
            // column: right everywhere but row 11.
            for (int i = 0; i < 12; ++i) {
                auto *box = child<QLineEdit>(&d, row("txtTerm", i));
                QCOMPARE(d.focusWidget(), box);
                QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
                QTest::keyClicks(box, i == 11 ? QStringLiteral("0") : tone(i + 1));
                QTest::keyClick(box, Qt::Key_Return);
            }
            QCOMPARE(d.focusWidget(), child(&d, row("txtTerm", 11)));
            QTest::keyClick(child(&d, row("txtTerm", 11)), Qt::Key_PageUp); // no page before: nothing
            QCOMPARE(child<QLabel>(&d, "lblCPagenum")->text(), QStringLiteral("1"));
            QTest::keyClick(child(&d, row("txtTerm", 11)), Qt::Key_PageDown);
            QCOMPARE(child<QLabel>(&d, "lblCPagenum")->text(), QStringLiteral("2"));
            QCOMPARE(child<QLabel>(&d, row("lblNo", 0))->text(), QStringLiteral("13."));
            auto *box13 = child<QLineEdit>(&d, row("txtTerm", 0));
            QCOMPARE(box13->text(), QString());
            QCOMPARE(box13->accessibleName(), QStringLiteral("解答 13"));
            for (int i = 1; i < 12; ++i)
                QVERIFY(!child(&d, row("txtTerm", i))->isVisible());
            QVERIFY(!child(&d, "imgNext")->isVisible() && child(&d, "imgBefore")->isVisible());
            QTest::keyClicks(box13, tone(13));
            QTest::keyClick(box13, Qt::Key_PageDown); // last page: nothing
            QCOMPARE(child<QLabel>(&d, "lblCPagenum")->text(), QStringLiteral("2"));
            QTest::keyClick(box13, Qt::Key_PageUp);
            QCOMPARE(child<QLineEdit>(&d, row("txtTerm", 0))->text(), tone(1));
            QCOMPARE(child<QLineEdit>(&d, row("txtTerm", 11))->text(), QStringLiteral("0"));

            // F5 grades every position.
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(child<QLabel>(&d, "lblScore")->text(), QStringLiteral("12／13点"));
            QVERIFY(child(&d, "lblScore")->isVisible());
            QCOMPARE(child<QLabel>(&d, "lblGrade")->text(), QStringLiteral("誤答再試験"));
            QCOMPARE(ctx->quizPhase, 4);
            for (int i = 0; i < 12; ++i) {
                QCOMPARE(markOf(&d, i), maru(i == 11 ? 2 : 1));
                QVERIFY(child(&d, row("imgMark", i))->isVisible());
                QCOMPARE(child(&d, row("imgMark", i))->accessibleName(),
                         i == 11 ? QStringLiteral("不正解") : QStringLiteral("正解"));
                QVERIFY(child<QLineEdit>(&d, row("txtTerm", i))->isReadOnly());
                QVERIFY(child(&d, row("lblAnswer", i))->isVisible());
            }
            QCOMPARE(child<QLabel>(&d, row("lblAnswer", 11))->text(), ctx->content.term(12, Pinyin));
            click(child(&d, "lblNext"));
            QCOMPARE(markOf(&d, 0), maru(1));
            for (int i = 1; i < 12; ++i) {
                QVERIFY(!child(&d, row("imgMark", i))->isVisible());
                QVERIFY(!child(&d, row("lblAnswer", i))->isVisible());
            }
            // The grading reached conf.ini and the main menu.
            LearnerRecord onDisk;
            readSettings(onDisk, ctx->confPath);
            QCOMPARE(onDisk.QUESTIONS, 13);
            QCOMPARE(onDisk.SCORE, 12);
            QCOMPARE(statCount(onDisk.list(P2_NOGPT), 12), 1.0);
            QCOMPARE(statCount(onDisk.list(P2_NORPT), 12), 0.0);
            QCOMPARE(toc->lblMouraP->text(), QStringLiteral("1"));

            // The retest asks the wrong term again, in editable boxes.
            click(child(&d, "lblGrade"));
            QCOMPARE(ctx->termSetCount, 1);
            QCOMPARE(ctx->termSet, std::vector<int>{12});
            QCOMPARE(child<QLabel>(&d, "lblCount")->text(), QStringLiteral("1"));
            QCOMPARE(child<QLabel>(&d, "lblCPagenum")->text(), QStringLiteral("1"));
            QCOMPARE(child<QLabel>(&d, "lblGrade")->text(), QStringLiteral("採点"));
            QVERIFY(!child(&d, "lblScore")->isVisible());
            QVERIFY(!child(&d, "imgNext")->isVisible() && !child(&d, "imgBefore")->isVisible());
            auto *box = child<QLineEdit>(&d, row("txtTerm", 0));
            QVERIFY(!box->isReadOnly());
            QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
            QCOMPARE(box->text(), QString());
            QVERIFY(!child(&d, row("imgMark", 0))->isVisible());
            QTest::keyClicks(box, tone(12));
            click(child(&d, "imgGrade"));
            QCOMPARE(child<QLabel>(&d, "lblScore")->text(), QStringLiteral("1／1点"));
            QCOMPARE(ctx->quizPhase, 2);
            QVERIFY(!child(&d, "imgGrade")->isVisible() && !child(&d, "lblGrade")->isVisible());
            QVERIFY(d.isVisible());
            QTest::keyClick(box, Qt::Key_F5); // no grade button: F5 goes back
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(ran);
        QCOMPARE(host.shown, QStringList{"frmListP2"});
        // The retest's set stays for the next study mode.
        QCOMPARE(ctx->termSet, std::vector<int>{12});
    }

    void pinyinQuizShowsExpectedBesideAnswer()
    {
        open(StudyMode::Pinyin, {3, 430}, [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("frmListP1"));
            QCOMPARE(d.accessibleName(), QStringLiteral("ﾋﾟﾝｲﾝを解答"));
            QVERIFY(!d.findChild<QWidget *>(row("lblPinyin", 0)));
            QTest::keyClicks(child(&d, row("txtTerm", 0)), QStringLiteral("yi4si5"));
            QTest::keyClicks(child(&d, row("txtTerm", 1)), QStringLiteral("wan2r"));
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(child<QLabel>(&d, "lblScore")->text(), QStringLiteral("1／2点"));
            QCOMPARE(child<QLineEdit>(&d, row("txtTerm", 0))->text(), QStringLiteral("yi4si5"));
            QCOMPARE(child<QLabel>(&d, row("lblAnswer", 0))->text(), QStringLiteral("yi4si"));
            QCOMPARE(markOf(&d, 0), maru(2));
            QCOMPARE(markOf(&d, 1), maru(1));
            QVERIFY(!child(&d, row("imgMark", 2))->isVisible());
        });
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        QCOMPARE(statCount(onDisk.list(P_NOGPT), 3), 1.0);
        QCOMPARE(statCount(onDisk.list(P_NORPT), 430), 1.0);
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
            QVERIFY(!child(&d, "lblSaveError")->isVisible());
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(child<QLabel>(&d, "lblScore")->text(), QStringLiteral("0／2点"));
            QCOMPARE(child(&d, "lblSaveError")->isVisible(), !writable);
            QCOMPARE(ctx->record.QUESTIONS, 2); // the record in memory holds the grading
            QTest::keyClick(&d, Qt::Key_F5);    // the retest starts clean
            QVERIFY(!child(&d, "lblSaveError")->isVisible());
        });
    }

    void translationQuiz()
    {
        std::vector<int> keys;
        for (int k = 1; k <= 12; ++k)
            keys.push_back(k);
        open(StudyMode::Translation, keys, [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("frmListR"));
            QCOMPARE(d.accessibleName(), QStringLiteral("日訳を解答"));
            QCOMPARE(child<QLabel>(&d, "lblTPagenum")->text(), QStringLiteral("/2"));
            const auto choice = [&](int n, int i) {
                return child<QLabel>(&d, QStringLiteral("lblJp%1(%2)").arg(n + 1).arg(i));
            };
            const auto rightOf = [&](int i, bool right) {
                const QString jp = ctx->content.term(ctx->termSet[size_t(i)], Japanese);
                for (int n = 0; n < 4; ++n)
                    if ((choice(n, i)->text() == jp) == right)
                        return n;
                return -1;
            };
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
            click(choice(rightOf(1, true), 1));
            // Hover draws a single-line border on one choice of the row.
            moveOver(choice(2, 3));
            QCOMPARE(choice(2, 3)->frameShape(), QFrame::Box);
            moveOver(choice(1, 3));
            QCOMPARE(choice(2, 3)->frameShape(), QFrame::NoFrame);
            QCOMPARE(choice(1, 3)->frameShape(), QFrame::Box);
            moveOver(&d, barePoint(&d));
            QCOMPARE(choice(1, 3)->frameShape(), QFrame::NoFrame);

            // Away and back: the picks are still blue.
            click(child(&d, "imgNext"));
            QCOMPARE(child<QLabel>(&d, row("lblNo", 0))->text(), QStringLiteral("11."));
            QCOMPARE(choice(0, 2)->text(), QString());
            click(child(&d, "imgBefore"));
            QCOMPARE(ink(choice(w0, 0)), QColor(0, 0, 255));
            for (int n = 0; n < 4; ++n)
                QCOMPARE(ink(choice(n, 2)), QColor(0, 0, 0));

            click(child(&d, "lblGrade"));
            QCOMPARE(child<QLabel>(&d, "lblScore")->text(), QStringLiteral("1／12点"));
            QCOMPARE(ink(choice(w0, 0)), QColor(0, 0, 255));
            QCOMPARE(ink(choice(r0, 0)), QColor(255, 0, 0));
            QCOMPARE(markOf(&d, 0), maru(2));
            const int r1 = rightOf(1, true);
            for (int n = 0; n < 4; ++n)
                QCOMPARE(ink(choice(n, 1)), n == r1 ? QColor(255, 0, 0) : QColor(0, 0, 0));
            QCOMPARE(markOf(&d, 1), maru(1));
            QCOMPARE(markOf(&d, 2), maru(2));

            // The retest asks the eleven wrong ones afresh, unpicked.
            click(child(&d, "imgGrade"));
            QCOMPARE(child<QLabel>(&d, "lblCount")->text(), QStringLiteral("11"));
            for (int i = 0; i < 10; ++i) {
                QVERIFY(!child(&d, row("imgMark", i))->isVisible());
                for (int n = 0; n < 4; ++n)
                    QCOMPARE(ink(choice(n, i)), QColor(0, 0, 0));
            }
        });
        LearnerRecord onDisk;
        readSettings(onDisk, ctx->confPath);
        QCOMPARE(onDisk.QUESTIONS, 12);
        QCOMPARE(statCount(onDisk.list(R_NORPT), 2), 1.0);
    }

    void translationAllRightIgnoresChoices()
    {
        open(StudyMode::Translation, {1}, [&](QDialog &d) {
            const auto choice = [&](int n) { return child<QLabel>(&d, QStringLiteral("lblJp%1(0)").arg(n + 1)); };
            int right = 0;
            for (int n = 0; n < 4; ++n)
                if (choice(n)->text() == QStringLiteral("静か"))
                    right = n;
            click(choice(right));
            QTest::keyClick(&d, Qt::Key_F5);
            QCOMPARE(ctx->quizPhase, 2);
            const int other = (right + 1) % 4;
            click(choice(other));
            moveOver(choice(other));
            QCOMPARE(ink(choice(other)), QColor(0, 0, 0));
            QCOMPARE(ink(choice(right)), QColor(255, 0, 0));
            QCOMPARE(choice(other)->frameShape(), QFrame::NoFrame);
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
            QCOMPARE(d.objectName(), QStringLiteral("frmListDui"));
            QCOMPARE(d.accessibleName(), QStringLiteral("解答を確認"));
            QCOMPARE(child<QLabel>(&d, "lblCount")->text(), QString::number(terms));
            QCOMPARE(child<QLabel>(&d, "lblTPagenum")->text(), pages);
            QCOMPARE(child<QLabel>(&d, "lblPage")->text(), QStringLiteral("page"));
            for (int p = 1; p < page; ++p)
                QTest::keyClick(&d, Qt::Key_PageDown);
            QTest::keyClick(&d, Qt::Key_PageDown); // past the last page: nothing
            QCOMPARE(child<QLabel>(&d, "lblCPagenum")->text(), QString::number(page));
            QCOMPARE(child(&d, "imgNext")->isVisible(), false);
            QCOMPARE(child(&d, "imgBefore")->isVisible(), page > 1);
            const int first = (page - 1) * 12;
            for (int i = 0; i < 12; ++i) {
                const bool shown = i < filled;
                const int tkey = first + i + 1;
                QCOMPARE(child<QLabel>(&d, row("lblNo", i))->text(), shown ? QString::number(tkey) + u'.' : QString());
                QCOMPARE(child<QLabel>(&d, row("imgHanyu", i))->pixmap().isNull(), !shown);
                QCOMPARE(child(&d, row("lblAnswer", i))->isVisible(), shown);
                if (shown) {
                    QCOMPARE(child<QLabel>(&d, row("lblAnswer", i))->text(), ctx->content.term(tkey, Pinyin));
                    QCOMPARE(child<QLabel>(&d, row("lblJp", i))->text(), u'\u3000' + ctx->content.term(tkey, Japanese));
                } else {
                    QCOMPARE(child<QLabel>(&d, row("lblJp", i))->text(), QString());
                }
            }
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
    }
    void helpTopics()
    {
        QFETCH(StudyMode, mode);
        QFETCH(int, topic);
        ctx->helpTopic = -1;
        open(mode, {1, 2}, [&](QDialog &d) {
            QVERIFY(!child<QLabel>(&d, "imgHelp")->pixmap().isNull());
            click(child(&d, "imgHelp"));
        });
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(host.shown.at(1), QStringLiteral("frmHelp"));
        QCOMPARE(ctx->helpTopic, topic);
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
        toc->setCoverage(100, 100);
        QCOMPARE(toc->pandaPicture(), 1);
        open(mode, {1}, [&](QDialog &d) { click(child(&d, "lblBack")); });
        QCOMPARE(toc->pandaPicture(), panda);
    }

    // What a screen reader hears: the choices as buttons named by their
    // text, the term pictures by their written form, the marks and score.
    void screenReaderNames()
    {
        open(StudyMode::Translation, {1, 2}, [&](QDialog &d) {
            auto *c = child(&d, QStringLiteral("lblJp1(0)"));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), child<QLabel>(&d, QStringLiteral("lblJp1(0)"))->text());
            // Each question is read whole, the first before the second.
            QAccessibleInterface *win = QAccessible::queryAccessibleInterface(&d);
            const auto at = [&](const QString &name) {
                return win->indexOfChild(QAccessible::queryAccessibleInterface(child(&d, name)));
            };
            QVERIFY(at(row("lblNo", 0)) < at(row("imgHanyu", 0)));
            QVERIFY(at(row("imgHanyu", 0)) < at(QStringLiteral("lblJp4(0)")));
            QVERIFY(at(QStringLiteral("lblJp4(0)")) < at(row("imgMark", 0)));
            QVERIFY(at(row("imgMark", 0)) < at(row("lblNo", 1)));
            QVERIFY(at(QStringLiteral("lblCount")) < at(row("lblNo", 0)));
            QVERIFY(at(row("imgMark", 9)) < at(QStringLiteral("imgGrade")));
            QAccessibleInterface *pic = QAccessible::queryAccessibleInterface(child(&d, row("imgHanyu", 1)));
            QCOMPARE(pic->text(QAccessible::Name), QStringLiteral("以后"));
            QTest::keyClick(&d, Qt::Key_F5);
            QAccessibleInterface *mark = QAccessible::queryAccessibleInterface(child(&d, row("imgMark", 0)));
            QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("不正解"));
            QAccessibleInterface *score = QAccessible::queryAccessibleInterface(child(&d, "lblScore"));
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
        QStringList boxes;
        for (int i = 1; i <= 7; ++i)
            boxes << row("txtTerm", i);
        const QStringList fromTheEnd{"imgExit", "imgHelp", "imgBack", "imgGrade", "imgNext"};
        QTest::newRow("answer list") << StudyMode::AnswerList << "imgHelp"
                                     << QStringList{"imgExit", "imgNext", "imgBack", "imgHelp"}
                                     << QStringList{"imgBack", "imgNext"};
        QTest::newRow("tone: 1..6, then 7..12")
            << StudyMode::Tone << "txtTerm(0)" << boxes << fromTheEnd + QStringList{"txtTerm(11)", "txtTerm(10)"};
        QTest::newRow("pinyin") << StudyMode::Pinyin << "txtTerm(0)" << boxes
                                << fromTheEnd + QStringList{"txtTerm(11)"};
        QTest::newRow("translation: choices by question")
            << StudyMode::Translation << "lblJp1(0)"
            << QStringList{"lblJp2(0)", "lblJp3(0)", "lblJp4(0)", "lblJp1(1)", "lblJp2(1)"}
            << fromTheEnd + QStringList{"lblJp4(9)", "lblJp3(9)"};
    }
    void tabOrder()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, initial);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, backtabs);
        bool ran = false;
        open(mode, firstKeys(13), [&](QDialog &d) {
            ran = true;
            QVERIFY(activate(&d));
            QCOMPARE(focusName(), initial);
            QCOMPARE(tabWalk(tabs.size()), tabs);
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
        const auto add = [](const char *name, StudyMode mode, const char *focus, int key, QStringList events) {
            QTest::newRow(name) << mode << focus << key << events;
        };
        add("answer list: F1", StudyMode::AnswerList, "", Qt::Key_F1, {"frmHelp 0"});
        // On the last page 次へ goes; the focus stays near, not on 戻る.
        add("answer list: Enter on 次へ", StudyMode::AnswerList, "imgNext", Qt::Key_Return,
            {"page 2", "focus imgBefore"});
        add("answer list: Esc", StudyMode::AnswerList, "imgNext", Qt::Key_Escape, {"closed"});
        add("tone: F1 from a box", StudyMode::Tone, "", Qt::Key_F1, {"frmHelp 4"});
        add("tone: Space on 採点", StudyMode::Tone, "imgGrade", Qt::Key_Space, {"graded"});
        add("tone: Enter on 戻る", StudyMode::Tone, "imgBack", Qt::Key_Return, {"closed"});
        add("tone: Esc from a box", StudyMode::Tone, "txtTerm(3)", Qt::Key_Escape, {"closed"});
        add("tone: PageDown before the focused box", StudyMode::Tone, "txtTerm(3)", Qt::Key_PageDown,
            {"page 2", "focus txtTerm(0)"});
        add("pinyin: F1", StudyMode::Pinyin, "imgNext", Qt::Key_F1, {"frmHelp 4"});
        add("pinyin: Enter in box 6 goes on to 7", StudyMode::Pinyin, "txtTerm(5)", Qt::Key_Return,
            {"focus txtTerm(6)"});
        add("pinyin: F5 before the focused 次へ", StudyMode::Pinyin, "imgNext", Qt::Key_F5, {"graded"});
        add("translation: F1", StudyMode::Translation, "", Qt::Key_F1, {"frmHelp 5"});
        add("translation: Space picks the choice", StudyMode::Translation, "lblJp3(6)", Qt::Key_Space,
            {"picked lblJp3(6)"});
        add("translation: Enter picks the choice", StudyMode::Translation, "", Qt::Key_Return, {"picked lblJp1(0)"});
        add("translation: Esc", StudyMode::Translation, "lblJp3(6)", Qt::Key_Escape, {"closed"});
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
            if (!focus.isEmpty())
                child(&d, focus)->setFocus(Qt::TabFocusReason);
            // The focus within the screen: a help screen may have taken the application's.
            const auto focusIn = [&d] { return d.focusWidget() ? d.focusWidget()->objectName() : QString(); };
            const QString before = focusIn();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCoreApplication::processEvents();
            for (const QString &opened : host.shown.mid(1))
                seen << QStringLiteral("%1 %2").arg(opened).arg(ctx->helpTopic);
            if (child<QLabel>(&d, "lblCPagenum")->text() != u"1")
                seen << QStringLiteral("page ") + child<QLabel>(&d, "lblCPagenum")->text();
            if (auto *score = d.findChild<QLabel *>(QStringLiteral("lblScore")); score && !score->isHidden())
                seen << QStringLiteral("graded");
            for (ClickLabel *c : d.findChildren<ClickLabel *>())
                if (c->accessibleDescription() == u"選択中")
                    seen << QStringLiteral("picked ") + c->objectName();
            if (d.isVisible() && focusIn() != before)
                seen << QStringLiteral("focus ") + focusIn();
            if (!d.isVisible())
                seen << QStringLiteral("closed");
        });
        QCOMPARE(seen.join(u'|'), events.join(u'|'));
    }

    // Each caption button is heard once, under the screen's own name.
    void accessibleTree_data()
    {
        QTest::addColumn<StudyMode>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("choices");
        const QStringList quiz{"次へ", "採点", "戻る", "ヘルプ", "終了"};
        QTest::newRow("answer list") << StudyMode::AnswerList << "解答を確認"
                                     << QStringList{"次へ", "戻る", "ヘルプ", "終了"} << 0;
        QTest::newRow("tone") << StudyMode::Tone << "声調を解答" << quiz << 0;
        QTest::newRow("pinyin") << StudyMode::Pinyin << "ﾋﾟﾝｲﾝを解答" << quiz << 0;
        QTest::newRow("translation") << StudyMode::Translation << "日訳を解答" << quiz << 40;
    }
    void accessibleTree()
    {
        QFETCH(StudyMode, mode);
        QFETCH(QString, name);
        QFETCH(QStringList, buttons);
        QFETCH(int, choices);
        open(mode, firstKeys(13), [&](QDialog &d) {
            QCOMPARE(QAccessible::queryAccessibleInterface(&d)->text(QAccessible::Name), name);
            const QStringList heard = heardButtons(&d);
            for (const QString &b : buttons)
                QVERIFY2(heard.count(b) == 1, qPrintable(b + u' ' + heard.join(u' ')));
            QCOMPARE(heard.size(), buttons.size() + choices);
        });
    }

    void emptySetShowsNothing()
    {
        open(StudyMode::Tone, {}, [&](QDialog &d) {
            QCOMPARE(child<QLabel>(&d, "lblTPagenum")->text(), QStringLiteral("/0"));
            QVERIFY(!child(&d, "imgNext")->isVisible() && !child(&d, "imgBefore")->isVisible());
            for (int i = 0; i < 12; ++i)
                QVERIFY(!child(&d, row("txtTerm", i))->isVisible());
            QTest::keyClick(&d, Qt::Key_F5);
            QVERIFY(!child(&d, "lblScore")->isVisible());
            QCOMPARE(ctx->quizPhase, 1);
        });
        QVERIFY(!QFile::exists(ctx->confPath));
    }
};

QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
