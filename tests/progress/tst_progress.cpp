// SPDX-License-Identifier: GPL-3.0-or-later
// The day's screens and 学習記録, driven offscreen: help, the charts and what
// a screen reader hears of them, the exam date's calendar, the review's
// summary and the plan's Tab order.
#include "../widgettest.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/messagebox.h"
#include "gui/progress/dailyscreens.h"
#include "gui/progress/progressscreen.h"
#include "tests/scripted.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCategoryAxis>
#include <QChart>
#include <QDateEdit>
#include <QFile>
#include <QMessageBox>
#include <QtTest>

#include <memory>

using namespace kivora;
using namespace kivora::test;

class TstProgress : public WidgetTest {
    Q_OBJECT

    void writeConf(const QByteArray &text)
    {
        QFile f(ctx->confPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // The record read from conf.ini and 学習記録 opened on it, as the main
    // menu's entry does; the scripted host runs the test's script on it.
    void openProgress()
    {
        ctx->content.buildTermTable();
        QVERIFY(ctx->readSettings());
        ProgressScreen progress(*ctx, nullptr);
        ctx->showModal(progress);
    }

private slots:
    void initTestCase() { setupFonts(); }

    void init() { freshContext(); }

    void cleanup() { dropContext(); }

    // F1 on each of the day's screens opens 毎日の学習, which the contents list.
    void dailyScreensHelp()
    {
        ctx->content.buildTermTable();
        ctx->clock = [] { return QDate(2026, 1, 8); };
        ctx->record.examDay = QDate(2026, 3, 22).toJulianDay();
        const std::vector<std::function<QDialog *()>> screens = {
            [&] { return new ReviewScreen(*ctx, nullptr); },
            [&] { return new PlanScreen(*ctx, nullptr); },
            [&] { return new ExamDateScreen(*ctx, nullptr); },
            [&] { return new ProgressScreen(*ctx, nullptr); },
        };
        for (const auto &make : screens) {
            std::unique_ptr<QDialog> s(make());
            s->show();
            QApplication::setActiveWindow(s.get());
            QVERIFY(QTest::qWaitForWindowActive(s.get()));
            host.shown.clear();
            host.helpTopic = -1;
            QTest::keyClick(s->focusWidget() ? s->focusWidget() : s.get(), Qt::Key_F1);
            QCOMPARE(host.shown, QStringList{QStringLiteral("helpScreen")});
            QCOMPARE(host.helpTopic, help::DailyStudy);
        }
        QCOMPARE(helpTopics()[size_t(help::DailyStudy)].title, QStringLiteral("9.毎日の学習"));
    }

    // What a screen reader can land on says what it is: no nameless stop
    // inside a chart or in a message box's row of buttons.
    static QStringList namelessStops(QAccessibleInterface *a, int depth = 0)
    {
        QStringList found;
        if (!a || depth > 12)
            return found;
        const QAccessible::State state = a->state();
        if (state.focusable && !state.invisible && a->text(QAccessible::Name).trimmed().isEmpty())
            found << (a->object() ? a->object()->metaObject()->className() : "?");
        for (int i = 0; i < a->childCount(); ++i)
            found << namelessStops(a->child(i), depth + 1);
        return found;
    }

    void noNamelessStops()
    {
        ProgressScreen progress(*ctx, nullptr);
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QCOMPARE(namelessStops(QAccessible::queryAccessibleInterface(&progress)), QStringList());
        for (const auto &box : {MessageBoxPrompter::questionBox(nullptr, QStringLiteral("本当に終了しますか？"),
                                                                QStringLiteral("終了確認")),
                                MessageBoxPrompter::messageBox(nullptr, QStringLiteral("全て解けました"))}) {
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            QCOMPARE(namelessStops(QAccessible::queryAccessibleInterface(box.get())), QStringList());
        }
    }

    // The exam date's calendar opens from the keyboard, as a drop-down does.
    void examDateCalendarFromKeys()
    {
        ctx->clock = [] { return QDate(2026, 1, 8); };
        for (const QKeyCombination key :
             {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
            ExamDateScreen dates(*ctx, nullptr);
            dates.show();
            QApplication::setActiveWindow(&dates);
            QVERIFY(QTest::qWaitForWindowActive(&dates));
            auto *dateEdit = child<QDateEdit>(&dates, QStringLiteral("dateEdit"));
            dateEdit->setFocus();
            QVERIFY(!dateEdit->calendarWidget() || !dateEdit->calendarWidget()->isVisible());
            QTest::keyClick(dateEdit, key.key(), key.keyboardModifiers());
            QTRY_VERIFY(dateEdit->calendarWidget() && dateEdit->calendarWidget()->isVisible());
            dateEdit->calendarWidget()->window()->hide();
        }
    }

    // Today's review done, the screen says what comes next: today's new
    // terms while the plan has some, and the next review.
    void reviewDoneSaysWhatIsNext()
    {
        ctx->content.buildTermTable();
        writeConf("[REVIEW]\r\n" + reviewLine("P2", {{1, "2.3065 2.11810397 2026-01-05 2026-01-09"}}));
        ctx->clock = [] { return QDate(2026, 1, 8); };
        ctx->readSettings();
        {
            ReviewScreen review(*ctx, nullptr);
            QCOMPARE(child<QLabel>(&review, QStringLiteral("summary"))->text(),
                     QStringLiteral("今日復習する単語はもうありません。次の復習は明日、1 語です。"));
        }
        ctx->record.examDay = QDate(2026, 3, 22).toJulianDay();
        ReviewScreen review(*ctx, nullptr);
        const QString summary = child<QLabel>(&review, QStringLiteral("summary"))->text();
        QVERIFY2(summary.contains(QStringLiteral("次は、試験までの計画で今日始める新しい単語 ")), qPrintable(summary));
    }

    // The charts span the learner's own days: the first day studied (a week
    // at least) to today, or on to the exam day, which is marked.
    void chartsSpanTheLearnersDays()
    {
        ctx->content.buildTermTable();
        writeConf("[DAYS]\r\n2025-12-20=P2:1 10 7 3\r\n2026-01-07=P2:1 4 4 0\r\n");
        ctx->clock = [] { return QDate(2026, 1, 8); };
        ctx->readSettings();
        const Day today = QDate(2026, 1, 8).toJulianDay();
        const Day exam = QDate(2026, 3, 22).toJulianDay();
        const auto chart = [](QWidget *screen, const QString &name) {
            return child<ChartPanel>(screen, name)->chart();
        };
        const auto axis = [](QChart *c) { return qobject_cast<QCategoryAxis *>(c->axes(Qt::Horizontal).first()); };
        for (const Day examDay : {Day(0), exam}) {
            ctx->record.examDay = examDay;
            ProgressScreen progress(*ctx, nullptr);
            QCategoryAxis *answers = axis(chart(&progress, QStringLiteral("answersChart")));
            QCOMPARE(answers->min(), qreal(QDate(2025, 12, 20).toJulianDay()));
            QCOMPARE(answers->max(), qreal(today + 1));
            QCOMPARE(answers->categoriesLabels().last(), QStringLiteral("今日"));
            QCategoryAxis *coverage = axis(chart(&progress, QStringLiteral("coverageChart")));
            QCOMPARE(coverage->min(), answers->min());
            QCOMPARE(coverage->max(), qreal((examDay ? examDay : today) + 1));
            QCOMPARE(coverage->categoriesLabels().contains(QStringLiteral("試験日")), examDay != 0);
            QStringList series;
            for (QAbstractSeries *s : chart(&progress, QStringLiteral("coverageChart"))->series())
                series << s->name();
            QCOMPARE(series.contains(QStringLiteral("試験日")), examDay != 0);
        }
    }

    // The pictures state the record's figures to screen readers, and the
    // keyboard reaches each chart and steps through its days.
    void progressPictures()
    {
        writeConf("[DAYS]\r\n2026-01-05=P2:1 10 7 3,R:2 20 15 5\r\n2026-01-07=P2:1 4 4 0\r\n"
                  "[REVIEW]\r\n" +
                  reviewLine("P2", {{1, "2.3065 2.11810397 2026-01-05 2026-01-08"},
                                    {2, "2.3065 2.11810397 2026-01-07 2026-01-10"}}) +
                  reviewLine("R", {{1, "0.212 6.4133 2026-01-07 2026-01-08"}}));
        ctx->clock = [] { return QDate(2026, 1, 8); };
        QStringList heard;
        bool firstFocused = false;
        host.script = [&](QDialog &s) {
            s.activateWindow();
            (void)QTest::qWaitForWindowActive(&s);
            QWidget *chart = child(&s, QStringLiteral("answersChart"));
            firstFocused = s.focusWidget() == chart;
            shot(&s, QStringLiteral("progress"));
            for (const char *name : {"answersChart", "coverageChart", "dueChart"}) {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(child(&s, QLatin1String(name)));
                heard << a->text(QAccessible::Name) + u'|' + a->text(QAccessible::Description);
            }
            QTest::keyClick(chart, Qt::Key_End);
            QTest::keyClick(chart, Qt::Key_Left);
            heard << child<QLabel>(&s, QStringLiteral("chartReading"))->text();
            QTest::keyClick(chart, Qt::Key_Tab);
            heard << (s.focusWidget() ? s.focusWidget()->objectName() : QStringLiteral("none"));
            return int(QDialog::Accepted);
        };
        openProgress();
        QCOMPARE(host.shown, QStringList{"progressScreen"});
        QVERIFY(firstFocused);
        QCOMPARE(heard.size(), 5);
        QCOMPARE(heard[0],
                 QStringLiteral("毎日の解答数（7日間）|1月2日から1月8日までの7日間の解答：合計 34 問、"
                                "正解 26 問、不正解 8 問。学習した日 2 日。最も多かった日は1月5日で 30 問。"));
        // No counts in STATISTICS: the days' first right answers are all there is.
        QCOMPARE(heard[1], QStringLiteral("一度でも正解した単語数|一度でも正解した単語（517 語中）：声調 0 語、"
                                          "ピンイン 0 語、日訳 0 語、聞き取り 0 語、聞いて書く 0 語。"));
        QCOMPARE(heard[2], QStringLiteral("これから30日の復習|これから30日の復習：のべ 2 語。今日 1 語、明日 0 語。"
                                          "最も多い日は1月8日で 1 語。"));
        QCOMPARE(heard[3], QStringLiteral("1月7日：正解 4 問、不正解 0 問"));
        QCOMPARE(heard[4], QStringLiteral("coverageChart"));
    }

    // Days at the edge of 32 bits add up whole on the screen.
    void progressExtremeCounts()
    {
        writeConf("[DAYS]\r\n2026-01-07=P2:1 2147483647 2147483647 0,R:1 2147483647 2147483647 0\r\n");
        ctx->clock = [] { return QDate(2026, 1, 8); };
        QString heard;
        host.script = [&](QDialog &s) {
            heard = QAccessible::queryAccessibleInterface(child(&s, QStringLiteral("answersChart")))
                        ->text(QAccessible::Description);
            return int(QDialog::Accepted);
        };
        openProgress();
        QCOMPARE(heard, QStringLiteral("1月2日から1月8日までの7日間の解答：合計 4294967294 問、正解 4294967294 問、"
                                       "不正解 0 問。学習した日 1 日。最も多かった日は1月7日で 4294967294 問。"));
    }

    // The plan's study buttons are read down their column, then the date.
    void planTabOrder()
    {
        ctx->clock = [] { return QDate(2026, 1, 8); };
        ctx->content.buildTermTable();
        ctx->record.examDay = QDate(2026, 3, 22).toJulianDay();
        PlanScreen plan(*ctx, nullptr);
        plan.show();
        QVERIFY(activate(&plan));
        QCOMPARE(focusName(), QStringLiteral("answerListButton"));
        QCOMPARE(tabWalk(8),
                 (QStringList{"toneQuizButton", "translationQuizButton", "listeningQuizButton", "dictationQuizButton",
                              "examDateButton", "backButton", "closeButton", "answerListButton"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("closeButton"));
    }
};

QTEST_MAIN(TstProgress)
#include "tst_progress.moc"
