/*
 * A clickable label that paints a stored pixmap stretched over its whole rect, plus an optional
 * one-pixel dark border; each setter schedules a repaint, and setBordered skips it when nothing
 * changes.
 */
#include "kanjipicture.h"

#include <QPainter>

namespace kivora {

KanjiPicture::KanjiPicture(QWidget *parent) : ClickLabel(parent)
{
    setCursor(ScreenKit::handCursor());
}

void KanjiPicture::setPicture(const QPixmap &pm)
{
    picture_ = pm;
    update();
}

void KanjiPicture::setBordered(bool on)
{
    if (on == bordered_)
        return;
    bordered_ = on;
    update();
}

void KanjiPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull())
        p.drawPixmap(rect(), picture_);
    if (bordered_) {
        p.setPen(QPen(QColor(46, 38, 52), 1));
        // Shrunk by one so the right and bottom lines stay inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace kivora
