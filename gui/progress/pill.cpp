// SPDX-License-Identifier: GPL-3.0-or-later
#include "pill.h"

#include "gui/kit/colours.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kivora {

// Paints the pill in layers, each a rounded rectangle whose radius is half its height so both ends
// stay round at any width: the edge colour first, then a top-to-bottom gradient inset 1.2 so the
// edge shows as a rim, then the gloss and the triangle.
QPixmap menuPill(QSize size, bool lit)
{
    constexpr qreal scale = 2; // sharp on high-DPI screens too
    QPixmap pm(size * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in from each side, so the antialiased edge stays inside the pixmap.
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal r = outer.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(104, 74, 190) : QColor(colours::lavenderEdge));
    p.drawRoundedRect(outer, r, r);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, lit ? QColor(184, 160, 246) : QColor(243, 240, 253));
    fill.setColorAt(1, lit ? QColor(colours::lavenderLit) : QColor(colours::lavender));
    const QRectF inner = outer.adjusted(1.2, 1.2, -1.2, -1.2);
    p.setBrush(fill);
    p.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    // The soft gloss along the upper edge.
    p.setBrush(QColor(255, 255, 255, lit ? 90 : 140));
    p.drawRoundedRect(QRectF(8, 3, size.width() - 16, size.height() * 0.24), 3.5, 3.5);
    // The triangle spans x 11 to 19.5 and is 11 tall, centred on the height; for a height of 34,
    // cy is 17 and its corners sit at y 11.5, 17 and 22.5.
    const qreal cy = size.height() / 2.0;
    QPainterPath mark;
    mark.moveTo(11, cy - 5.5);
    mark.lineTo(19.5, cy);
    mark.lineTo(11, cy + 5.5);
    mark.closeSubpath();
    p.setBrush(lit ? QColor(Qt::white) : QColor(124, 102, 200));
    p.drawPath(mark);
    return pm;
}

} // namespace kivora
