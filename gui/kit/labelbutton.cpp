// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's buttons: a flat button drawn like a label, and the picture
// button with its normal and lit pictures and its caption.
#include "labelbutton.h"

#include "colours.h"
#include "fonts.h"
#include "kitdetail.h"
#include "screenkit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace kivora {

LabelButton::LabelButton(QWidget *parent) : QAbstractButton(parent)
{
    kitdetail::installAccessibleFactory();
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setForegroundRole(QPalette::WindowText);
}

bool LabelButton::event(QEvent *e)
{
    // Qt reads an ampersand in the text as a shortcut; here it is a character.
    if (e->type() == QEvent::Shortcut)
        return true;
    return QAbstractButton::event(e);
}

void LabelButton::setPixmap(const QPixmap &pixmap)
{
    pixmap_ = pixmap;
    updateGeometry();
    update();
}

void LabelButton::clear()
{
    setText(QString());
    setPixmap(QPixmap());
}

void LabelButton::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void LabelButton::setIndent(int indent)
{
    indent_ = indent;
    update();
}

void LabelButton::setBoxWidth(int width)
{
    if (width == boxWidth_)
        return;
    boxWidth_ = width;
    update();
}

QRect LabelButton::contentsArea() const
{
    QRect r = contentsRect().adjusted(boxWidth_, boxWidth_, -boxWidth_, -boxWidth_);
    if (!text().isEmpty() && indent_ > 0) {
        if (alignment_ & Qt::AlignLeft)
            r.setLeft(r.left() + indent_);
        else if (alignment_ & Qt::AlignRight)
            r.setRight(r.right() - indent_);
    }
    return r;
}

void LabelButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
    if (boxWidth_ > 0) {
        const qreal half = boxWidth_ / 2.0;
        p.setPen(QPen(opt.palette.color(QPalette::WindowText), boxWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
    if (!pixmap_.isNull())
        style()->drawItemPixmap(&p, contentsArea(), int(alignment_), pixmap_);
    else if (!text().isEmpty())
        style()->drawItemText(&p, contentsArea(), int(alignment_), opt.palette, isEnabled(), text(),
                              QPalette::WindowText);
    paintFocusMark(p);
}

void LabelButton::paintFocusMark(QPainter &p)
{
    QStyleOption opt;
    opt.initFrom(this);
    if (!(opt.state & QStyle::State_HasFocus) || !ScreenKit::keyboardCues())
        return;
    // A rounded outline, with a thin white line inside so it shows on the
    // red close mark too; around the picture of a picture button, around
    // the text of a text label.
    QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (pixmap_.isNull() && !text().isEmpty()) {
        const QRect t = style()->itemTextRect(fontMetrics(), contentsArea(), int(alignment_), true, text());
        r = r.intersected(QRectF(t).adjusted(-6, -2, 6, 2));
    }
    // A term's picture has room around it: the ring goes outside, clear of
    // its characters, and small-cornered so it hugs the picture.
    const bool framesPicture = !pixmap_.isNull() && !qobject_cast<const PictureButton *>(this) &&
                               contentsMargins().left() >= kitdetail::ringRoom;
    if (framesPicture)
        r = QRectF(contentsRect()).adjusted(-1.5, -1.5, 1.5, 1.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const qreal radius = framesPicture ? 1.0 : qMin(qMin(r.width(), r.height()) / 2, 14.0);
    p.setPen(QPen(QColor(colours::vermilion), 2.5));
    p.drawRoundedRect(r, radius, radius);
    if (!framesPicture) {
        p.setPen(QPen(Qt::white, 1));
        const QRectF inner = r.adjusted(2, 2, -2, -2);
        p.drawRoundedRect(inner, qMax(radius - 2, 0.0), qMax(radius - 2, 0.0));
    }
    p.restore();
}

void LabelButton::mousePressEvent(QMouseEvent *e)
{
    ScreenKit::setKeyboardCues(false);
    QAbstractButton::mousePressEvent(e);
    e->accept(); // pressed anywhere on it, it is not the screen's
}

void LabelButton::mouseReleaseEvent(QMouseEvent *e)
{
    const bool clicks = e->button() == Qt::LeftButton && isDown() && hitButton(e->position().toPoint());
    if (clicks)
        lastClick_.start();
    QAbstractButton::mouseReleaseEvent(e);
    e->accept();
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click is a click of its own, unless this
    // control acts once, or the first click did not land here: a screen that
    // the first click opened or uncovered takes no click from the second.
    // The window system may deliver that press as the double click alone.
    const bool secondHere = lastClick_.isValid() && lastClick_.elapsed() <= 2 * QApplication::doubleClickInterval();
    if (!actsOnce_ && secondHere)
        QAbstractButton::mousePressEvent(e);
    e->accept();
}

void LabelButton::mouseMoveEvent(QMouseEvent *e)
{
    QAbstractButton::mouseMoveEvent(e);
    e->accept(); // a control under the pointer is not the bare screen
    if (lightsAt(e->position().toPoint())) {
        hot_ = true;
        emit hovered();
    }
}

bool LabelButton::lightsAt(QPoint) const
{
    return true;
}

void LabelButton::keyPressEvent(QKeyEvent *e)
{
    ScreenKit::setKeyboardCues(true);
    const int key = e->key();
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Once a press: a held Enter does not repeat it.
        if (!e->isAutoRepeat())
            click();
        return;
    }
    if (plain && kitdetail::groupKey(this, key))
        return;
    // Other arrows belong to the screen, as on a label; a held Space clicks
    // once, on its release.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
        (key == Qt::Key_Space && e->isAutoRepeat())) {
        e->setAccepted(key == Qt::Key_Space);
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void LabelButton::focusOutEvent(QFocusEvent *e)
{
    QAbstractButton::focusOutEvent(e);
    if (ScreenKit *kit = ScreenKit::of(this); kit && hot_)
        kit->settleHoverSoon();
}

void LabelButton::leaveEvent(QEvent *e)
{
    QAbstractButton::leaveEvent(e);
    if (ScreenKit *kit = ScreenKit::of(this))
        kit->settleHoverSoon();
}

// ------------------------------------------------------------ PictureButton

PictureButton::PictureButton(QWidget *parent, const QString &name, const QPixmap &normal, const QPixmap &lit)
    : LabelButton(parent), normal_(normal), litPicture_(lit)
{
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus); // from the keyboard only: a click leaves no mark
    setPixmap(normal_);
    setFont(uiFont(12, true));
}

void PictureButton::setPictures(const QPixmap &normal, const QPixmap &lit)
{
    normal_ = normal;
    litPicture_ = lit;
    setPixmap(lit_ ? litPicture_ : normal_);
}

void PictureButton::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    setPixmap(lit_ ? litPicture_ : normal_);
}

QRect PictureButton::captionRect() const
{
    // Clear of the triangle at one end of a pill.
    const int inset = width() > 60 ? 14 : 0;
    QRect r = rect();
    if (triangleAtRight_)
        r.adjust(4, 3, -inset, -3);
    else
        r.adjust(inset, 3, -4, -3);
    return r;
}

bool PictureButton::lightsAt(QPoint pos) const
{
    return captionLights_ || caption().isEmpty() || !captionRect().contains(pos);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!pixmap().isNull())
        style()->drawItemPixmap(&p, contentsArea(), int(alignment()), pixmap());
    if (!caption().isEmpty()) {
        QStyleOption opt;
        opt.initFrom(this);
        style()->drawItemText(&p, captionRect(), Qt::AlignCenter, opt.palette, isEnabled(), caption(),
                              QPalette::WindowText);
    }
    paintFocusMark(p);
}

void PictureButton::focusOutEvent(QFocusEvent *e)
{
    // Lit by the keyboard, it goes out with the focus.
    if (ScreenKit::keyboardCues())
        setLit(false);
    LabelButton::focusOutEvent(e);
}

} // namespace kivora
