// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash.h"

#include "gui/kit/context.h"
#include "gui/kit/images.h"
#include "gui/kit/screen.h"
#include "mainmenu.h"

#include <QPainter>

namespace kivora {

SplashScreen::SplashScreen(Context &ctx)
    : QWidget(nullptr), ctx_(ctx), picture_(ctx.images().ui(QStringLiteral("splash")))
{
    setObjectName(QStringLiteral("splashScreen"));
    setupScreenWindow(this, captionPlain, QSize(500, 332));
    setAttribute(Qt::WA_DeleteOnClose);
    startupTimer.setObjectName(QStringLiteral("startupTimer"));
    startupTimer.setInterval(10);
    startupTimer.setSingleShot(true);
    connect(&startupTimer, &QTimer::timeout, this, &SplashScreen::startUp);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, picture_);
    // Once the splash is on screen there is nothing left to wait for: the
    // build starts as soon as this frame has gone out. The timer's own
    // interval only matters for a splash that is never painted.
    if (startupTimer.isActive() && startupTimer.interval() > 0)
        startupTimer.start(0);
}

void SplashScreen::startUp()
{
    startupTimer.stop();
    // Unloading the splash takes its timer with it: the sequence runs once.
    MainMenu *toc = runStartup(ctx_, [this] { close(); });
    emit started(toc);
}

MainMenu *runStartup(Context &ctx, const std::function<void()> &afterLoad)
{
    ctx.content.buildCharTable(); // kanji first: it also builds genres and the chart
    ctx.content.buildTermTable();
    auto *toc = new MainMenu(ctx); // its load reads conf.ini and the coverage
    if (afterLoad)
        afterLoad();
    toc->setPanda();
    centreOn(toc, nullptr);
    toc->show();
    return toc;
}

} // namespace kivora
