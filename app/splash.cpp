#include "frmsplash.h"

#include "kit/context.h"
#include "frmtoc.h"
#include "kit/images.h"
#include "kit/screen.h"

#include <QPainter>

namespace kivora {

FrmSplash::FrmSplash(Context &ctx) : QWidget(nullptr), ctx_(ctx), picture_(ctx.images().ui(QStringLiteral("splash")))
{
    setObjectName(QStringLiteral("frmSplash"));
    setupScreenWindow(this, captionPlain, QSize(500, 332));
    setAttribute(Qt::WA_DeleteOnClose);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(10);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &FrmSplash::Timer1_Timer);
}

void FrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, picture_);
}

void FrmSplash::Timer1_Timer()
{
    Timer1.stop();
    // Unloading the splash takes its timer with it: the sequence runs once.
    FrmTOC *toc = runStartup(ctx_, [this] { close(); });
    emit started(toc);
}

FrmTOC *runStartup(Context &ctx, const std::function<void()> &afterLoad)
{
    ctx.content.buildCharTable(); // kanji first: it also builds genres and the chart
    ctx.content.buildTermTable();
    auto *toc = new FrmTOC(ctx); // its load reads conf.ini and the coverage
    if (afterLoad)
        afterLoad();
    toc->setPanda();
    centreOn(toc, nullptr);
    toc->show();
    return toc;
}

} // namespace kivora
