// SPDX-License-Identifier: GPL-3.0-or-later
#include "startapp.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kivora {

qreal fittingPixelRatio(QSize available, QSize client, QSize frame, qreal current)
{
    const qreal w = qreal(available.width() - frame.width()) / client.width();
    const qreal h = qreal(available.height() - frame.height()) / client.height();
    const qreal fit = std::floor(qMin(w, h) * 100.0) / 100.0;
    // Never so small that nothing is left to see.
    return qMax(qMin(current, fit), 0.25);
}

namespace {

// What Qt says while it looks for its display, held back: all of it is
// replaced by one line when there is none, and passed on when there is one.
struct HeldMessage {
    QtMsgType type;
    const char *file, *function, *category; // Qt's own literals
    int line;
    QString text;
};
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fputs("kivora: 画面（ディスプレイ）に接続できません。デスクトップで起動してください "
                   "(no display: start it in a desktop session, or under Xvfb as the README shows)\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.file, context.function, context.category, context.line, text});
}

std::unique_ptr<QApplication> quietApplication(int &argc, char **argv)
{
    held.clear();
    previousHandler = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &m : held)
        qt_message_output(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
    held.clear();
    return app;
}

} // namespace

std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    // Qt takes its own options out of argv; a second start needs them again.
    static std::vector<char *> again;
    again.assign(argv, argv + argc + 1);
    const int argcAgain = argc;

    auto app = quietApplication(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return app;
    const qreal ratio = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
    const qreal fit = fittingPixelRatio(available, largestWindow, frameAllowance, ratio);
    if (fit >= ratio)
        return app;

    // The scale is read once, as the application starts: start it again.
    bool ok = false;
    qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || asked <= 0)
        asked = 1.0;
    app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(asked * fit / ratio, 'f', 4));
    static int argcFitted;
    argcFitted = argcAgain;
    return quietApplication(argcFitted, again.data());
}

} // namespace kivora
