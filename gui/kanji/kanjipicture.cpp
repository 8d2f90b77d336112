// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanjipicture.h"

#include "gui/kit/colours.h"

#include <QPainter>

namespace kivora {

KanjiPicture::KanjiPicture(QWidget *parent) : LabelButton(parent)
{
    setCursor(ScreenKit::handCursor());
    setFocusPolicy(Qt::TabFocus); // it opens its kanji's card, from the keyboard too
}

void KanjiPicture::setPicture(const QPixmap &pm)
{
    picture_ = pm;
    update();
}

void KanjiPicture::setBordered(bool on)
{
    // Repeated hover reports with no change cause no repaint.
    if (on == bordered_)
        return;
    bordered_ = on;
    update();
}

void KanjiPicture::paintEvent(QPaintEvent *e)
{
    {
        // The painter is scoped so it ends before the base class paints on the same widget, since
        // a widget takes one active painter at a time.
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!picture_.isNull())
            p.drawPixmap(rect(), picture_);
        if (bordered_) {
            p.setPen(QPen(QColor(colours::ink), 1));
            // Shrunk by one pixel so the 1-pixel pen stays inside the widget.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    LabelButton::paintEvent(e); // the kit's focus mark
}

} // namespace kivora
