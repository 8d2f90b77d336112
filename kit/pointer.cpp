// The pointer: clickable labels and picture buttons, their lit pictures
// under the pointer, exclusive hover groups and the bare-screen reset.
#include "screenkit.h"

#include "context.h"
#include "images.h"
#include "kitdetail.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace kivora {

using namespace kitdetail;

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    installAccessibleFactory();
    // Without mouse tracking, moves arrive only while a button is held, and hovered would not fire
    // on a plain pass over the label.
    setMouseTracking(true);
}

bool ClickLabel::isClickable() const
{
    // A label counts as clickable exactly when something is connected to its clicked signal.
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
    // pressed_ is cleared on every release, so a press that ends outside still ends; press inside,
    // drag out, release gives no click.
    pressed_ = false;
    e->accept();
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *e)
{
    e->accept(); // a control under the pointer is not the bare screen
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
    // The picture shown follows the current lit state, so a lit button stays lit with its new
    // picture.
    setPixmap(lit_ ? lit_pm_ : normal_);
}

void PictureButton::setLit(bool lit)
{
    // Repeated hover events for an already lit button set nothing.
    if (lit == lit_)
        return;
    lit_ = lit;
    // A state with no picture clears the label rather than showing a null pixmap.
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
    // Every move over the button lights it through hover.
    connect(b, &ClickLabel::hovered, this, [this, b] { hover(b); });
    buttons_.append(b);
    return b;
}

PictureButton *ScreenKit::addButton(const QString &name, int normalPic, int litPic, QPoint pos)
{
    const ImageLists &il = ctx_.images();
    const QPixmap normal = il.ilBtn(normalPic);
    // The button takes the size of its normal picture.
    return addPictureButton(name, normal, il.ilBtn(litPic), QRect(pos, normal.deviceIndependentSize().toSize()));
}

void ScreenKit::addExclusiveGroup(const QList<PictureButton *> &group)
{
    groups_.append(group);
}

void ScreenKit::hover(PictureButton *b)
{
    // Only groups holding b are unlit; a button in no group stays lit until resetButtons.
    for (const auto &group : std::as_const(groups_))
        if (group.contains(b))
            for (PictureButton *other : group)
                if (other != b)
                    other->setLit(false);
    b->setLit(true);
}

void ScreenKit::resetButtons()
{
    // Unlights every added button, then runs the screen's bare reset if one is set.
    for (PictureButton *b : std::as_const(buttons_))
        b->setLit(false);
    if (bareReset_)
        bareReset_();
}

} // namespace kivora
