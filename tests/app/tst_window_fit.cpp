// SPDX-License-Identifier: GPL-3.0-or-later
// The windows fit the screen at every scale: started as the program starts,
// on the offscreen screen its configuration names (see CMakeLists.txt).
#include "app/mainmenu.h"
#include "app/splash.h"
#include "app/startapp.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "tests/scripted.h"

#include <QScreen>
#include <QtTest>

using namespace kivora;

class TstWindowFit : public QObject {
    Q_OBJECT

private slots:
    void ratioThatFits_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<qreal>("current");
        QTest::addColumn<qreal>("expected");
        QTest::newRow("1x on 1280x1024: as it is") << QSize(1280, 1024) << 1.0 << 1.0;
        QTest::newRow("2x on 2560x1600: as it is") << QSize(2560, 1600) << 2.0 << 2.0;
        QTest::newRow("2x on 1280x1024: the height decides") << QSize(1280, 1024) << 2.0 << 1.62;
        QTest::newRow("2x on 1920x1080") << QSize(1920, 1080) << 2.0 << 1.72;
        QTest::newRow("1x on 800x600: smaller") << QSize(800, 600) << 1.0 << 0.92;
        QTest::newRow("3x on 3840x2160: the height decides") << QSize(3840, 2160) << 3.0 << 3.0;
        QTest::newRow("4x on 3840x2160") << QSize(3840, 2160) << 4.0 << 3.52;
    }
    void ratioThatFits()
    {
        QFETCH(QSize, available);
        QFETCH(qreal, current);
        QFETCH(qreal, expected);
        const qreal r = fittingPixelRatio(available, largestWindow, frameAllowance, current);
        QCOMPARE(r, expected);
        QVERIFY(largestWindow.width() * r + frameAllowance.width() <= available.width());
        QVERIFY(largestWindow.height() * r + frameAllowance.height() <= available.height());
    }

    // The main menu and a full-size screen as the learner sees them.
    void windowsFitTheScreen()
    {
        setupFonts();
        Context ctx;
        ScriptedPrompter prompter;
        ctx.prompter = &prompter;
        QTemporaryDir dir;
        ctx.confPath = dir.filePath(QStringLiteral("conf.ini"));
        std::unique_ptr<MainMenu> menu(runStartup(ctx));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        QScreen *screen = menu->screen();
        const qreal ratio = screen->devicePixelRatio();
        const QRect available = screen->availableGeometry();
        qInfo("screen %dx%d device pixels, %.2f device pixels a logical one",
              qRound(screen->geometry().width() * ratio), qRound(screen->geometry().height() * ratio), ratio);

        // The layout is the same at every scale; only the pixels per point change.
        QCOMPARE(menu->size(), QSize(779, 599));
        QVERIFY2(available.contains(menu->frameGeometry()), "the main menu does not fit the screen");
        // As large as fits: one side (with the frame's room) all but fills the screen,
        // unless the scale asked for already fits.
        const qreal asked = qEnvironmentVariable("KIVORA_ASKED_SCALE", QStringLiteral("1")).toDouble();
        const qreal fill =
            qMax((largestWindow.width() * ratio + frameAllowance.width()) / (available.width() * ratio),
                 (largestWindow.height() * ratio + frameAllowance.height()) / (available.height() * ratio));
        QVERIFY2(qFuzzyCompare(ratio, asked) || fill > 0.98, qPrintable(QString::number(fill)));

        // Pictures are drawn for this density: one picture pixel to one screen pixel.
        const QPixmap background = ctx.images().ui(QStringLiteral("toc"));
        QCOMPARE(background.devicePixelRatio(), ratio);
        QVERIFY(qAbs(background.deviceIndependentSize().width() - 780) < 1);
        const QPixmap term = ctx.images().ilTerms(9);
        QCOMPARE(term.deviceIndependentSize().toSize(), QSize(95, 23));
        QCOMPARE(term.devicePixelRatio(), ratio);

        if (const QByteArray shots = qgetenv("KIVORA_SHOTS"); !shots.isEmpty())
            menu->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/menu_%1x%2_at_%3.png")
                                                                  .arg(qRound(screen->geometry().width() * ratio))
                                                                  .arg(qRound(screen->geometry().height() * ratio))
                                                                  .arg(ratio));
    }
};

int main(int argc, char **argv)
{
    const std::unique_ptr<QApplication> app = startApplication(argc, argv);
    TstWindowFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_window_fit.moc"
