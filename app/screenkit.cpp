/*
 * Gives a screen widget shared behaviour: picture buttons that light under the pointer or keyboard
 * focus, caption twins read as part of their buttons, a keyboard order worked out from where
 * controls sit, shortcut keys, and accessibility interfaces built by a factory installed once. The
 * constructor marks the screen and installs an event filter on both the screen and the whole
 * application; from then on the screen's Show event sets up focus and tab order, key presses go to
 * moveFocus, handleKey or activateFocused, and hiding the focused control queues refocusNear. A
 * process-wide keyboardCues_ flag, set by key presses and cleared by mouse presses, decides
 * whether focus marks are drawn and whether Tab lights a button.
 */
#include "screenkit.h"

#include "colours.h"
#include "context.h"
#include "fonts.h"
#include "images.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

namespace {

// Set on caption labels so the accessibility tree, prepareFocus and tabChain all skip them;
// screenProperty marks the window that the factory gives a ScreenAccessible.
const char *const twinProperty = "kivoraTwin";
const char *const screenProperty = "kivoraScreen";

// One flag for all kits in the process: true after any key press reaches a kit's filter, false
// after any mouse press.
bool keyboardCues_ = false;

// Clickable labels present themselves as buttons whose press action clicks.
// A picture button is named by its caption twin, read when asked, so a
// caption that changes (採点 → 誤答再試験) is read as it stands.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    // The name comes first from a picture button's non-empty twin caption, then from the widget's
    // own accessible text, and last from the label's text.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            auto *b = qobject_cast<PictureButton *>(widget());
            if (b && b->twin() && !b->twin()->text().isEmpty())
                return b->twin()->text();
        }
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = static_cast<QLabel *>(widget())->text();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // Queued: a screen opened by the click must not run its modal loop
        // inside the screen reader's call.
        if (action == pressAction() && widget()->isVisible())
            QMetaObject::invokeMethod(
                widget(),
                [w = QPointer<QWidget>(widget())] {
                    // Checked again because the label may be deleted or hidden before the queued
                    // call runs; the QPointer becomes null on deletion.
                    if (w && w->isVisible())
                        emit static_cast<ClickLabel *>(w.data())->clicked();
                },
                Qt::QueuedConnection);
    }
};

// A screen's window: its children without the caption twins, which are read
// as part of their buttons, plus the screen's own actions.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *w)
        : QAccessibleWidget(w, qobject_cast<QDialog *>(w) ? QAccessible::Dialog : QAccessible::Window)
    {}

    // The count uses the same filtered list as child() and indexOfChild(), so indices stay
    // consistent; a twin's index is -1.
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> c = children();
        return index >= 0 && index < c.size() ? QAccessible::queryAccessibleInterface(c.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(children().indexOf(qobject_cast<QWidget *>(child->object())));
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The kit is found as a direct child because ScreenKit takes the screen as its QObject
        // parent.
        if (const ScreenKit *k = kit())
            names += k->screenActionNames();
        return names;
    }
    void doAction(const QString &action) override
    {
        ScreenKit *k = kit();
        // Names the kit does not know fall back to the widget's standard actions.
        if (!k || !k->runScreenAction(action))
            QAccessibleWidget::doAction(action);
    }

private:
    ScreenKit *kit() const { return widget()->findChild<ScreenKit *>(QString(), Qt::FindDirectChildrenOnly); }
    QList<QWidget *> children() const
    {
        QList<QWidget *> out;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Leaves out top-level windows, caption twins and menus.
            if (w && !w->isWindow() && !w->property(twinProperty).toBool() && !qobject_cast<QMenu *>(w))
                out.append(w);
        }
        return out;
    }
};

// Qt asks the factory once for each class up an object's hierarchy, so a PictureButton also
// reaches the ClickLabel branch; returning null lets Qt use its default interface.
QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    // The screen check comes before the class-name check, so a marked window gets the screen
    // interface whatever its class.
    if (w->isWindow() && w->property(screenProperty).toBool())
        return new ScreenAccessible(w);
    if (className == QLatin1String("kivora::ClickLabel"))
        return new ClickLabelAccessible(w);
    return nullptr;
}

void installAccessibleFactory()
{
    // A function-local static runs its initialiser only once, so the many ClickLabel and ScreenKit
    // constructors do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Reading order: rows top to bottom, each row left to right. A control whose
// middle lies within the height of the row's first control belongs to that
// row, so a tall picture beside a column is read after the column.
QList<QWidget *> readingOrder(QWidget *screen, QList<QWidget *> controls)
{
    // Mapping into screen coordinates lets controls nested in containers be compared with the
    // screen's direct children.
    const auto rectOf = [screen](QWidget *w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    std::stable_sort(controls.begin(), controls.end(), [&](QWidget *a, QWidget *b) {
        const QRect ra = rectOf(a), rb = rectOf(b);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QList<QWidget *> out;
    qsizetype i = 0;
    // Example: a lead control with top 10 and height 30 (bottom 39) takes a control at top 20,
    // height 20 (centre y 29) into its row; one at top 50 starts the next row. The list is sorted
    // by top, so scanning stops at the first control outside the row.
    while (i < controls.size()) {
        const QRect lead = rectOf(controls[i]);
        qsizetype j = i + 1;
        while (j < controls.size() && rectOf(controls[j]).center().y() <= lead.bottom())
            ++j;
        QList<QWidget *> row = controls.mid(i, j - i);
        // Within a row, left edge decides and top breaks ties.
        std::stable_sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) {
            const QRect ra = rectOf(a), rb = rectOf(b);
            return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
        });
        out += row;
        i = j;
    }
    return out;
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    installAccessibleFactory();
    // Without tracking, move events, and so hovered, would arrive only while a button is held.
    setMouseTracking(true);
}

bool ClickLabel::isClickable() const
{
    // True only while something is connected to clicked; prepareFocus uses this so labels that do
    // nothing never take focus.
    return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked));
}

void ClickLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (!hasFocus() || !ScreenKit::keyboardCues())
        return;
    // The focus mark: a rounded outline, with a thin white line inside so it
    // shows on the red close mark too; around the picture of a picture
    // button, around the text of a text label.
    QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // A text label's mark is shrunk to its text rectangle padded 6 px sideways and 2 px
    // vertically, and stays inside the widget.
    if (pixmap().isNull() && !text().isEmpty()) {
        const QRect t = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), true, text());
        r = r.intersected(QRectF(t).adjusted(-6, -2, 6, 2));
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Half the smaller side, capped at 14: a 33×33 close mark gives a 30×30 outline, radius 14,
    // and an inner white line of radius 12.
    const qreal radius = qMin(qMin(r.width(), r.height()) / 2, 14.0);
    p.setPen(QPen(QColor(colours::vermilion), 2.5));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(Qt::white, 1));
    const QRectF inner = r.adjusted(2, 2, -2, -2);
    p.drawRoundedRect(inner, qMax(radius - 2, 0.0), qMax(radius - 2, 0.0));
}

void ClickLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        pressed_ = true;
    // Accepting stops the press from going on to the screen.
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *e)
{
    const bool wasPressed = pressed_;
    // Cleared on every release, so a press that was released outside does not click on a later
    // release.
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
    // Keeps the current lit state and shows the picture that matches it.
    setPixmap(lit_ ? lit_pm_ : normal_);
}

void PictureButton::setLit(bool lit)
{
    // Nothing is redrawn when the state does not change.
    if (lit == lit_)
        return;
    lit_ = lit;
    // A null picture clears the label, so the exit and help buttons, made with no normal picture,
    // show nothing until lit.
    if (lit_ ? lit_pm_.isNull() : normal_.isNull())
        clear();
    else
        setPixmap(lit_ ? lit_pm_ : normal_);
}

ScreenKit::ScreenKit(QWidget *screen, Context &ctx) : QObject(screen), screen_(screen), ctx_(ctx)
{
    installAccessibleFactory();
    screen_->setProperty(screenProperty, true);
    screen_->setMouseTracking(true);
    screen_->installEventFilter(this);
    // The application-wide filter sees key presses sent to any widget; eventFilter acts only on
    // those whose window is this screen.
    qApp->installEventFilter(this);
}

ScreenKit::~ScreenKit()
{
    // Removed so the application does not call into a destroyed kit.
    qApp->removeEventFilter(this);
}

QCursor ScreenKit::handCursor()
{
    // The hotspot is at 12,1 in the picture.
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
    // Each pointer move over the button goes through hover; buttons_ is the list resetButtons
    // walks.
    connect(b, &ClickLabel::hovered, this, [this, b] { hover(b); });
    buttons_.append(b);
    return b;
}

PictureButton *ScreenKit::addButton(const QString &name, int normalPic, int litPic, QPoint pos)
{
    const ImageLists &il = ctx_.images();
    const QPixmap normal = il.ilBtn(normalPic);
    // The button's size comes from the normal picture's device-independent size, so a high-DPI
    // picture does not enlarge it.
    return addPictureButton(name, normal, il.ilBtn(litPic), QRect(pos, normal.deviceIndependentSize().toSize()));
}

ClickLabel *ScreenKit::addTwin(PictureButton *button, const QString &caption, bool forwardsHover)
{
    auto *twin = new ClickLabel(screen_);
    QString name = button->objectName();
    // For example, imgNext gives a twin named lblNext; other names are kept as they are.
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
    // The button takes the caption as its accessible name too.
    button->setAccessibleName(caption);
    connect(twin, &ClickLabel::clicked, button, &PictureButton::click);
    if (forwardsHover)
        connect(twin, &ClickLabel::hovered, this, [this, button] { hover(button); });
    // Raised above the button so the twin receives the pointer events and forwards the click.
    twin->raise();
    // Read as part of its button, never as a second one.
    twin->setProperty(twinProperty, true);
    // The button keeps this pointer; the accessible name lookup and setButtonVisible both read it.
    button->twin_ = twin;
    return twin;
}

PictureButton *ScreenKit::addExit()
{
    // Placed 42 px in from the right edge, 33×33 at y 8; with no normal picture it shows only when
    // lit.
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
    help_ = b;
    connect(b, &ClickLabel::clicked, this, [this] {
        // Clicks do nothing until a help topic is set, since helpTopic_ starts at -1.
        if (helpTopic_ >= 0)
            ctx_.showHelp(screen_, helpTopic_);
    });
    return b;
}

void ScreenKit::setHelpPicture()
{
    // Gives the help button a normal picture; before this call it shows only while lit.
    if (help_)
        help_->setPictures(ctx_.images().ilBtn(btnHelp), ctx_.images().ilBtn(btnHelpLit));
}

void ScreenKit::setButtonVisible(PictureButton *b, bool visible)
{
    b->setVisible(visible);
    if (QLabel *twin = b->twin())
        twin->setVisible(visible);
}

ClickLabel *ScreenKit::twinOf(PictureButton *b) const
{
    return b->twin();
}

void ScreenKit::addExclusiveGroup(const QList<PictureButton *> &group)
{
    groups_.append(group);
}

void ScreenKit::hover(PictureButton *b)
{
    // Unlights every other member of each group that contains b, then lights b. A lit button stays
    // lit until another in its group is hovered, resetButtons runs, or it loses focus while
    // keyboard cues are on.
    for (const auto &group : std::as_const(groups_))
        if (group.contains(b))
            for (PictureButton *other : group)
                if (other != b)
                    other->setLit(false);
    b->setLit(true);
}

void ScreenKit::resetButtons()
{
    // Only buttons made through this kit are unlit.
    for (PictureButton *b : std::as_const(buttons_))
        b->setLit(false);
    if (bareReset_)
        bareReset_();
}

void ScreenKit::addScreenAction(const QString &name, std::function<void()> action)
{
    screenActions_.append({name, std::move(action)});
}

QStringList ScreenKit::screenActionNames() const
{
    QStringList names;
    for (const auto &a : screenActions_)
        names << a.first;
    return names;
}

bool ScreenKit::runScreenAction(const QString &name)
{
    for (const auto &a : std::as_const(screenActions_)) {
        if (a.first == name) {
            // Queued like the label press, so the action runs after the screen reader's call
            // returns. With duplicate names only the first runs.
            QMetaObject::invokeMethod(this, a.second, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

bool ScreenKit::keyboardCues()
{
    return keyboardCues_;
}

namespace {
void setKeyboardCues(bool on)
{
    if (keyboardCues_ == on)
        return;
    keyboardCues_ = on;
    // The focused widget is repainted so its focus mark appears or goes at once.
    if (QWidget *f = QApplication::focusWidget())
        f->update();
}
} // namespace

void ScreenKit::prepareFocus()
{
    // Clickable labels and picture buttons take focus from the keyboard only,
    // so a click leaves no mark; twins and labels that do nothing never.
    const QList<ClickLabel *> labels = screen_->findChildren<ClickLabel *>();
    // Runs on Show and before each Tab, so labels connected after the screen opened still join.
    // Only labels still at NoFocus are changed; a policy set elsewhere stays.
    for (ClickLabel *l : labels) {
        if (l->property(twinProperty).toBool())
            l->setFocusPolicy(Qt::NoFocus);
        else if (l->focusPolicy() == Qt::NoFocus && l->isClickable()) {
            l->setFocusPolicy(Qt::TabFocus);
            // Room for the focus mark around a text; a picture button keeps
            // its picture where the background expects it, lit or not.
            if (!qobject_cast<PictureButton *>(l) && l->pixmap().isNull() && l->contentsMargins().isNull())
                l->setContentsMargins(5, 0, 5, 0);
        }
    }
}

QList<QWidget *> ScreenKit::tabChain() const
{
    QList<QWidget *> controls;
    const QList<QWidget *> all = screen_->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // Skipped are windows, controls without Tab focus, those with a focus proxy, disabled or
        // hidden ones, and twins.
        if (w->isWindow() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() ||
            !w->isVisibleTo(screen_) || w->property(twinProperty).toBool())
            continue;
        // Inner parts of a control (a drop-down's text box) go with it.
        bool inner = false;
        // A widget counts as inner if any ancestor below the screen takes Tab focus.
        for (QWidget *p = w->parentWidget(); p && p != screen_; p = p->parentWidget())
            inner = inner || (p->focusPolicy() & Qt::TabFocus);
        if (!inner)
            controls.append(w);
    }
    QList<QWidget *> order = readingOrder(screen_, controls);
    // A declared sequence takes the place of its first control by position.
    for (const QList<QPointer<QWidget>> &sequence : sequences_) {
        QList<QWidget *> members;
        qsizetype at = order.size();
        for (const QPointer<QWidget> &w : sequence) {
            const qsizetype i = w ? order.indexOf(w.data()) : -1;
            if (i >= 0) {
                members.append(w.data());
                at = std::min(at, i);
            }
        }
        if (members.size() < 2)
            continue;
        order.removeIf([&members](QWidget *w) { return members.contains(w); });
        for (QWidget *w : std::as_const(members))
            order.insert(at++, w);
    }
    return order;
}

void ScreenKit::addReadingSequence(const QList<QWidget *> &controls)
{
    // QPointer entries become null when a control is deleted, so tabChain skips it.
    QList<QPointer<QWidget>> sequence;
    for (QWidget *w : controls)
        sequence.append(w);
    sequences_.append(sequence);
}

bool ScreenKit::moveFocus(bool forward)
{
    prepareFocus();
    const QList<QWidget *> chain = tabChain();
    // Returns true even with an empty chain so the Tab is consumed.
    if (chain.isEmpty())
        return true;
    qsizetype at = -1;
    // The focused widget or its nearest ancestor in the chain gives the position.
    for (QWidget *f = QApplication::focusWidget(); f && at < 0 && f != screen_; f = f->parentWidget())
        at = chain.indexOf(f);
    qsizetype next;
    // With nothing in the chain focused, forward goes to the first control and backward to the
    // last; otherwise it wraps, so with five controls backward from 0 gives 4.
    if (at < 0)
        next = forward ? 0 : chain.size() - 1;
    else
        next = (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    chain[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ScreenKit::activateFocused()
{
    auto *l = qobject_cast<ClickLabel *>(QApplication::focusWidget());
    // Returning false lets Enter and Space reach the focused control, such as a text box.
    if (!l || l->window() != screen_ || !l->isVisible() || !l->isEnabled() || l->focusPolicy() == Qt::NoFocus)
        return false;
    emit l->clicked();
    return true;
}

void ScreenKit::showFocus(QWidget *w)
{
    // A control reached by Tab looks as if the pointer were on it, and on it
    // alone.
    auto *l = qobject_cast<ClickLabel *>(w);
    if (!l || !keyboardCues_ || l->window() != screen_)
        return;
    // Resetting first leaves the Tab-reached button as the only lit one; hovered then lights it
    // through hover.
    resetButtons();
    emit l->hovered();
    l->update();
}

void ScreenKit::refocusNear()
{
    if (!refocusPending_)
        return;
    refocusPending_ = false;
    if (!screen_->isVisible())
        return;
    QWidget *nearest = nullptr;
    qint64 best = 0;
    for (QWidget *w : tabChain()) {
        const QPoint d = w->mapTo(screen_, w->rect().center()) - lostAt_;
        // Squared distance in 64 bits avoids overflow; on a tie the earlier control in the chain
        // wins.
        const qint64 dist = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (!nearest || dist < best) {
            nearest = w;
            best = dist;
        }
    }
    if (nearest)
        nearest->setFocus(Qt::OtherFocusReason);
}

void ScreenKit::setKeys(const Keys &keys)
{
    keys_ = keys;
    // Until keys are set, handleKey answers only F1.
    keysSet_ = true;
}

bool ScreenKit::handleKey(int key)
{
    if (key == Qt::Key_F1) {
        // With a help button, F1 is consumed even when the button is hidden; without one it uses
        // the topic and passes the key on if none is set.
        if (help_) {
            if (!help_->isHidden())
                help_->click();
            return true;
        }
        if (helpTopic_ < 0)
            return false;
        ctx_.showHelp(screen_, helpTopic_);
        return true;
    }
    if (!keysSet_)
        return false;
    switch (key) {
    case Qt::Key_PageDown:
        if (!keys_.next)
            return false;
        // A missing condition counts as true; when the condition fails the key is still consumed.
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
        setKeyboardCues(true);
        auto *w = qobject_cast<QWidget *>(obj);
        if (w && w->window() == screen_) {
            auto *ke = static_cast<QKeyEvent *>(event);
            // The keypad modifier is dropped so keypad Enter counts as unmodified.
            const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
            const int key = ke->key();
            // Tab or Backtab with at most Shift moves focus; only plain Tab moves forward.
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & ~Qt::ShiftModifier) == Qt::NoModifier)
                return moveFocus(key == Qt::Key_Tab && mods == Qt::NoModifier);
            if (mods != Qt::NoModifier)
                break;
            // The screen's own keys first, then F1, then Enter and Space on a
            // focused button; a text box keeps its own Enter and Space.
            if (handleKey(key))
                return true;
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                // While held, repeats are consumed when a ClickLabel has focus, so holding Enter
                // clicks once; other controls get their repeats.
                if (ke->isAutoRepeat())
                    return qobject_cast<ClickLabel *>(QApplication::focusWidget()) != nullptr;
                return activateFocused();
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
        setKeyboardCues(false);
        break;
    case QEvent::FocusIn: {
        // Lit only when Tab brought it there: a screen that opens, or comes
        // back from another, keeps its buttons' pictures as they were.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (refocusPending_) {
            // Qt's own move away from a hidden control is not the learner's
            // Tab; a focus the screen gives on purpose stands.
            if (auto *w = qobject_cast<QWidget *>(obj); !tab && w && w->window() == screen_)
                refocusPending_ = false;
        } else if (tab) {
            showFocus(qobject_cast<QWidget *>(obj));
        }
        break;
    }
    case QEvent::Hide:
        // Acts only when no refocus is pending, the screen is shown, and the hidden widget is
        // focused or contains the focused widget.
        if (obj != screen_ && !refocusPending_ && screen_->isVisible()) {
            auto *w = qobject_cast<QWidget *>(obj);
            QWidget *f = screen_->focusWidget();
            if (f && w && w->window() == screen_ && (f == w || w->isAncestorOf(f))) {
                // Settled once the screen has finished showing and hiding.
                refocusPending_ = true;
                lostAt_ = w->mapTo(screen_, w->rect().center());
                QMetaObject::invokeMethod(this, &ScreenKit::refocusNear, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::FocusOut:
        // Only with keyboard cues on, so a picture lit by the pointer stays lit when focus moves
        // away.
        if (auto *b = qobject_cast<PictureButton *>(obj); b && b->window() == screen_ && keyboardCues_)
            b->setLit(false);
        break;
    case QEvent::Show:
        if (obj == screen_) {
            prepareFocus();
            const QList<QWidget *> chain = tabChain();
            // Qt's own tab order is set to match the chain, and the first control gets focus only
            // if the screen has none.
            for (qsizetype i = 1; i < chain.size(); ++i)
                QWidget::setTabOrder(chain[i - 1], chain[i]);
            if (!screen_->focusWidget() && !chain.isEmpty())
                chain.first()->setFocus(Qt::OtherFocusReason);
        }
        break;
    case QEvent::MouseMove:
        if (obj == screen_) {
            auto *me = static_cast<QMouseEvent *>(event);
            // Over a bare point of the screen every button is put back to normal and the bare
            // reset runs.
            if (!screen_->childAt(me->position().toPoint()))
                resetButtons();
        }
        break;
    default:
        break;
    }
    // Nothing is filtered out here; events pass on unless a case returned earlier.
    return QObject::eventFilter(obj, event);
}

} // namespace kivora
