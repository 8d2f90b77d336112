// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include "context.h"
#include "fonts.h"
#include "images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kivora {

void setupScreenWindow(QWidget *w, const QString &caption, QSize clientSize)
{
    w->setWindowTitle(caption);
    // A fixed size leaves nothing to maximise, so the maximise button goes along with the
    // context-help one.
    w->setFixedSize(clientSize);
    w->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    w->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void centreOn(QWidget *w, QWidget *over)
{
    // Over a shown window, that window's frame is the area; otherwise it is the primary screen's
    // free area; with neither, w does not move. A 400 by 300 box over a frame at (100, 50) sized
    // 800 by 600 goes to (299, 199).
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

ScreenDialog::ScreenDialog(Context &ctx, QWidget *parent, const QString &caption, QSize clientSize,
                           const QString &background)
    : QDialog(parent), ctx_(ctx), kit_(this, ctx), background_(ctx.images().ui(background))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setupScreenWindow(this, caption, clientSize);
    setFont(uiFont());
}

void ScreenDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void ScreenDialog::showEvent(QShowEvent *e)
{
    // Placed before the base show, so the window first appears where it belongs.
    centreOn(this, centredOver_);
    QDialog::showEvent(e);
}

bool ScreenDialog::focusNextPrevChild(bool next)
{
    // The kit chooses the next stop, and QDialog's own step is handed in for it to use.
    return kit_.focusNextPrevChild(next, [this](bool forward) { return QDialog::focusNextPrevChild(forward); });
}

QLabel *ScreenDialog::addLabel(const QString &name, const QString &text, QRect rect, qreal pointSize, bool bold)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(name);
    l->setFont(uiFont(pointSize, bold));
    l->setGeometry(rect);
    return l;
}

} // namespace kivora
