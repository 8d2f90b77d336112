#include "screenkit.h"

#include "context.h"
#include "fonts.h"
#include "images.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

namespace {

// Clickable labels present themselves as buttons whose press action clicks.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<QLabel *>(widget())->text();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && widget()->isVisible())
            emit static_cast<ClickLabel *>(widget())->clicked();
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("kivora::ClickLabel") && object && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setMouseTracking(true);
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

ScreenKit::ScreenKit(QWidget *screen, Context &ctx) : QObject(screen), screen_(screen), ctx_(ctx)
{
    screen_->setMouseTracking(true);
    screen_->installEventFilter(this);
    qApp->installEventFilter(this);
}

ScreenKit::~ScreenKit()
{
    qApp->removeEventFilter(this);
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

ClickLabel *ScreenKit::addTwin(PictureButton *button, const QString &caption, bool forwardsHover)
{
    auto *twin = new ClickLabel(screen_);
    QString name = button->objectName();
    if (name.startsWith(QLatin1String("img")))
        name.replace(0, 3, QStringLiteral("lbl"));
    twin->setObjectName(name);
    twin->setText(caption);
    twin->setAlignment(Qt::AlignCenter);
    twin->setFont(uiFont(12, true));
    // Leave room for the triangle at one end of the pill.
    const int inset = button->width() > 60 ? 14 : 0;
    QRect r = button->geometry();
    if (button->objectName() == QLatin1String("imgBefore"))
        r.adjust(4, 3, -inset, -3);
    else
        r.adjust(inset, 3, -4, -3);
    twin->setGeometry(r);
    setHandCursor(twin);
    button->setAccessibleName(caption);
    connect(twin, &ClickLabel::clicked, button, &PictureButton::click);
    if (forwardsHover)
        connect(twin, &ClickLabel::hovered, this, [this, button] { hover(button); });
    twin->raise();
    twins_.insert(button, twin);
    return twin;
}

PictureButton *ScreenKit::addExit()
{
    auto *b = addPictureButton(QStringLiteral("imgExit"), QPixmap(), ctx_.images().ilBtn(btnCloseLit),
                               QRect(screen_->width() - 42, 8, 33, 33));
    b->setAlignment(Qt::AlignCenter);
    b->setAccessibleName(QStringLiteral("終了"));
    connect(b, &ClickLabel::clicked, this, [this] { ctx_.confirmExit(screen_); });
    return b;
}

PictureButton *ScreenKit::addHelp(QPoint pos)
{
    const ImageLists &il = ctx_.images();
    auto *b = addPictureButton(QStringLiteral("imgHelp"), QPixmap(), il.ilBtn(btnHelpLit), QRect(pos, QSize(29, 29)));
    b->setAccessibleName(QStringLiteral("ヘルプ"));
    connect(b, &ClickLabel::clicked, this, [this] {
        if (helpTopic_ >= 0)
            ctx_.showHelp(screen_, helpTopic_);
    });
    return b;
}

void ScreenKit::setHelpPicture()
{
    for (PictureButton *b : std::as_const(buttons_))
        if (b->objectName() == QLatin1String("imgHelp"))
            b->setPictures(ctx_.images().ilBtn(btnHelp), ctx_.images().ilBtn(btnHelpLit));
}

void ScreenKit::setButtonVisible(PictureButton *b, bool visible)
{
    b->setVisible(visible);
    if (QLabel *twin = twins_.value(b))
        twin->setVisible(visible);
}

ClickLabel *ScreenKit::twinOf(PictureButton *b) const
{
    return twins_.value(b);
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
}

void ScreenKit::resetButtons()
{
    for (PictureButton *b : std::as_const(buttons_))
        b->setLit(false);
    if (bareReset_)
        bareReset_();
}

void ScreenKit::setKeys(const Keys &keys)
{
    keys_ = keys;
    keysSet_ = true;
}

bool ScreenKit::handleKey(int key)
{
    if (!keysSet_)
        return false;
    switch (key) {
    case Qt::Key_PageDown:
        if (!keys_.next)
            return false;
        if (!keys_.hasNext || keys_.hasNext())
            keys_.next->click();
        return true;
    case Qt::Key_PageUp:
        if (!keys_.before)
            return false;
        if (!keys_.hasBefore || keys_.hasBefore())
            keys_.before->click();
        return true;
    case Qt::Key_Escape:
        if (!keys_.back)
            return false;
        keys_.back->click();
        return true;
    case Qt::Key_F5:
        if (!keys_.grade)
            return false;
        // Without a grade button in view, F5 leaves the screen like Esc.
        if (!keys_.grade->isHidden())
            keys_.grade->click();
        else if (keys_.back)
            keys_.back->click();
        return true;
    default:
        return false;
    }
}

bool ScreenKit::eventFilter(QObject *obj, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *w = qobject_cast<QWidget *>(obj);
        if (w && w->window() == screen_) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->modifiers() == Qt::NoModifier || ke->modifiers() == Qt::KeypadModifier)
                return handleKey(ke->key());
        }
        break;
    }
    case QEvent::MouseMove:
        if (obj == screen_) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (!screen_->childAt(me->position().toPoint()))
                resetButtons();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, event);
}

} // namespace kivora
