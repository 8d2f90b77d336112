// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer: clickable labels and picture buttons, their lit pictures
// under the pointer, exclusive hover groups and the bare-screen reset.
#include "screenkit.h"

#include "context.h"
#include "images.h"
#include "kitdetail.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>

namespace kivora {

using namespace kitdetail;

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    installAccessibleFactory();
    setMouseTracking(true);
}

bool ClickLabel::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked));
}

void ClickLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        pressed_ = true;
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    e->accept();
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        lastClick_.start();
        emit clicked();
    }
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click is a click of its own, unless this
    // control acts once, or the first click did not land here: a screen that
    // the first click opened or uncovered takes no click from the second.
    // The window system may deliver that press as the double click alone.
    const bool secondHere = lastClick_.isValid() && lastClick_.elapsed() <= 2 * QApplication::doubleClickInterval();
    pressed_ = !actsOnce_ && secondHere && e->button() == Qt::LeftButton;
    e->accept();
}

void ClickLabel::setDoubleClickActsOnce(bool once)
{
    actsOnce_ = once;
    if (twinOfMine_)
        twinOfMine_->actsOnce_ = once;
}

void ClickLabel::mouseMoveEvent(QMouseEvent *e)
{
    e->accept(); // a control under the pointer is not the bare screen
    hover();
}

void ClickLabel::hover()
{
    hot_ = true;
    emit hovered();
}

PictureButton::PictureButton(QWidget *parent, const QString &name, const QPixmap &normal, const QPixmap &lit)
    : ClickLabel(parent), normal_(normal), lit_pm_(lit)
{
    setObjectName(name);
    setPixmap(normal_);
}

void PictureButton::setPictures(const QPixmap &normal, const QPixmap &lit)
{
    normal_ = normal;
    lit_pm_ = lit;
    setPixmap(lit_ ? lit_pm_ : normal_);
}

void PictureButton::setLit(bool lit)
{
    if (lit == lit_)
        return;
    lit_ = lit;
    if (lit_ ? lit_pm_.isNull() : normal_.isNull())
        clear();
    else
        setPixmap(lit_ ? lit_pm_ : normal_);
}

QCursor ScreenKit::handCursor()
{
    return QCursor(ImageLists::load(QStringLiteral(":/ui/hand.png")), 12, 1);
}

void ScreenKit::setHandCursor(QWidget *w)
{
    w->setCursor(handCursor());
}

PictureButton *ScreenKit::addPictureButton(const QString &name, const QPixmap &normal, const QPixmap &lit, QRect rect)
{
    auto *b = new PictureButton(screen_, name, normal, lit);
    b->setGeometry(rect);
    setHandCursor(b);
    connect(b, &ClickLabel::hovered, this, [this, b] { hover(b); });
    buttons_.append(b);
    return b;
}

PictureButton *ScreenKit::addButton(const QString &name, int normalPic, int litPic, QPoint pos)
{
    const ImageLists &il = ctx_.images();
    const QPixmap normal = il.ilBtn(normalPic);
    return addPictureButton(name, normal, il.ilBtn(litPic), QRect(pos, normal.deviceIndependentSize().toSize()));
}

void ScreenKit::addExclusiveGroup(const QList<PictureButton *> &group)
{
    groups_.append(group);
}

void ScreenKit::hover(PictureButton *b)
{
    for (const auto &group : std::as_const(groups_))
        if (group.contains(b))
            for (PictureButton *other : group)
                if (other != b)
                    other->setLit(false);
    b->setLit(true);
    b->hot_ = true;
}

void ScreenKit::resetButtons()
{
    for (PictureButton *b : std::as_const(buttons_))
        b->setLit(false);
    for (ClickLabel *l : screen_->findChildren<ClickLabel *>())
        l->hot_ = false;
    if (bareReset_)
        bareReset_();
}

void ScreenKit::settleHover()
{
    settlePending_ = false;
    const auto here = [](const QWidget *w) {
        return w && w->isVisible() && (w->underMouse() || (keyboardCues() && w->hasFocus()));
    };
    bool cooled = false;
    QList<ClickLabel *> stillHot;
    for (ClickLabel *l : screen_->findChildren<ClickLabel *>()) {
        if (!l->hot_)
            continue;
        l->hot_ = false;
        // A twin lies on its button: the pointer on it is on the button.
        if (l->property(twinProperty).toBool())
            continue;
        auto *b = qobject_cast<PictureButton *>(l);
        if (here(l) || (b && here(b->twin()))) {
            l->hot_ = true;
            stillHot.append(l);
            continue;
        }
        if (b)
            b->setLit(false);
        else
            cooled = true;
    }
    // A screen's own hover marks (a border, a coloured entry, a comment) have
    // one reset, its bare-screen one; the controls still pointed at then mark
    // themselves again.
    if (cooled && bareReset_) {
        bareReset_();
        for (ClickLabel *l : std::as_const(stillHot))
            if (!qobject_cast<PictureButton *>(l))
                emit l->hovered();
    }
}

} // namespace kivora
