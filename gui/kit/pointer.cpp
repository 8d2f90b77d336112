// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer: lit pictures under it, exclusive hover groups and the
// bare-screen reset.
#include "screenkit.h"

#include "context.h"
#include "images.h"
#include "kitdetail.h"

#include <QApplication>
#include <QMouseEvent>

namespace kivora {

using namespace kitdetail;

// The hand cursor is made from the bundled picture, and it points from (12, 1) of that picture
// rather than from its top-left corner.
QCursor ScreenKit::handCursor()
{
    return QCursor(ImageLists::load(QStringLiteral(":/ui/hand.png")), 12, 1);
}

void ScreenKit::setHandCursor(QWidget *w)
{
    w->setCursor(handCursor());
}

PictureButton *ScreenKit::addPictureButton(const QString &name, const QPixmap &normal, const QPixmap &lit, QRect rect,
                                           const QString &caption)
{
    // The screen is the button's parent and owns it. The button is also listed in buttons_ so that
    // resetButtons darkens it, and its hovered signal lights it through hover.
    auto *b = new PictureButton(screen_, name, normal, lit);
    b->setGeometry(rect);
    b->setCaption(caption);
    setHandCursor(b);
    connect(b, &LabelButton::hovered, this, [this, b] { hover(b); });
    buttons_.append(b);
    return b;
}

PictureButton *ScreenKit::addButton(const QString &name, int normalPic, int litPic, QPoint pos, const QString &caption)
{
    const ImageLists &il = ctx_.images();
    const QPixmap normal = il.ilBtn(normalPic);
    // The button takes the normal picture's size in device-independent pixels: a 200 by 60 picture
    // at a device pixel ratio of 2 gives a 100 by 30 button.
    return addPictureButton(name, normal, il.ilBtn(litPic), QRect(pos, normal.deviceIndependentSize().toSize()),
                            caption);
}

void ScreenKit::addExclusiveGroup(const QList<PictureButton *> &group)
{
    groups_.append(group);
}

void ScreenKit::hover(PictureButton *b)
{
    // Lighting a button darkens the other members of every exclusive group that holds it, so
    // hovering moves the light within a group. A button in no group leaves every other button as
    // it was.
    for (const auto &group : std::as_const(groups_))
        if (group.contains(b))
            for (PictureButton *other : group)
                if (other != b)
                    other->setLit(false);
    b->setLit(true);
    b->setHot(true);
}

void ScreenKit::resetButtons()
{
    for (PictureButton *b : std::as_const(buttons_))
        b->setLit(false);
    for (LabelButton *l : screen_->findChildren<LabelButton *>())
        l->setHot(false);
    if (bareReset_)
        bareReset_();
}

void ScreenKit::settleHoverSoon()
{
    // Settled once the pointer has entered whatever it moved onto.
    if (settlePending_)
        return;
    settlePending_ = true;
    // Queued, so the settle runs after the events already waiting, when underMouse tells where the
    // pointer went. The flag folds many calls in one round into one settle.
    QMetaObject::invokeMethod(this, &ScreenKit::settleHover, Qt::QueuedConnection);
}

void kitdetail::settleHoverSoon(QWidget *w)
{
    if (ScreenKit *kit = ScreenKit::of(w))
        kit->settleHoverSoon();
}

void ScreenKit::settleHover()
{
    settlePending_ = false;
    const auto here = [](const QWidget *w) {
        return w && w->isVisible() && (w->underMouse() || (keyboardCues() && w->hasFocus()));
    };
    bool cooled = false;
    QList<LabelButton *> stillHot;
    for (LabelButton *l : screen_->findChildren<LabelButton *>()) {
        if (!l->isHot())
            continue;
        // Each hot control is cooled first. It is made hot again only if it is still shown and
        // either under the pointer or focused while keyboard cues are on.
        l->setHot(false);
        auto *b = qobject_cast<PictureButton *>(l);
        if (here(l)) {
            l->setHot(true);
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
        for (LabelButton *l : std::as_const(stillHot))
            if (!qobject_cast<PictureButton *>(l))
                emit l->hovered();
    }
}

} // namespace kivora
