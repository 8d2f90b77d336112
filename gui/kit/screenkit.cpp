// SPDX-License-Identifier: GPL-3.0-or-later
// The screen kit itself: building a screen's buttons, its help and close
// marks, its keys, which reach the screen past its controls, and the
// pointer: lit pictures under it, exclusive hover groups and the
// bare-screen reset.
#include "screenkit.h"

#include "colours.h"
#include "context.h"
#include "fonts.h"
#include "images.h"
#include "kitdetail.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

using namespace kitdetail;

namespace {
// One flag for the whole program, not one per screen. A key press on any kit screen sets it and a
// mouse press clears it; while it is set, a focused control counts as pointed at when hover
// settles.
bool keyboardCues_ = false;
} // namespace

bool ScreenKit::keyboardCues()
{
    return keyboardCues_;
}

void ScreenKit::setKeyboardCues(bool on)
{
    if (keyboardCues_ == on)
        return;
    keyboardCues_ = on;
    // Only the focused widget is repainted, so that it can draw itself again under the new
    // setting.
    if (QWidget *f = QApplication::focusWidget())
        f->update();
}

ScreenKit::ScreenKit(QWidget *screen, Context &ctx) : QObject(screen), screen_(screen), ctx_(ctx)
{
    installAccessibleFactory();
    // Mouse tracking sends the screen move events even when no button is held. The filter needs
    // these to notice the pointer on the bare background.
    screen_->setMouseTracking(true);
    screen_->installEventFilter(this);
}

ScreenKit *ScreenKit::of(const QWidget *w)
{
    QWidget *window = w ? w->window() : nullptr;
    // Only the window's direct children are searched, so a kit is found only when it was made with
    // the window itself as its screen.
    return window ? window->findChild<ScreenKit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

PictureButton *ScreenKit::addBackButton(std::function<void()> back, QPoint pos, const QString &caption)
{
    PictureButton *b = addButton(QStringLiteral("backButton"), btnPlain, btnPlainLit, pos, caption);
    connect(b, &QAbstractButton::clicked, this, std::move(back));
    keys_.back = b;
    return b;
}

ScreenKit::PagingBar ScreenKit::addPagingBar(const Paging &paging)
{
    PagingBar bar;
    bar.previous =
        addButton(QStringLiteral("previousButton"), btnBefore, btnBeforeLit, paging.previousAt, QStringLiteral("前へ"));
    bar.previous->setTriangleAtRight(true);
    bar.next = addButton(QStringLiteral("nextButton"), btnPlain, btnPlainLit, paging.nextAt, QStringLiteral("次へ"));
    connect(bar.previous, &QAbstractButton::clicked, this, paging.toPrevious);
    connect(bar.next, &QAbstractButton::clicked, this, paging.toNext);
    bar.back = addBackButton(paging.goBack, paging.backAt, paging.backCaption);
    keys_.next = bar.next;
    // Either predicate may be empty; PageDown or PageUp then clicks its button with no check.
    keys_.hasNext = paging.hasNext;
    keys_.before = bar.previous;
    keys_.hasBefore = paging.hasPrevious;
    return bar;
}

ScreenKit::StudyButtons ScreenKit::addStudyButtons(const StudyPlaces &places,
                                                   const std::function<void(StudyMode)> &open)
{
    StudyButtons buttons{};
    for (int m = 0; m < studyModeCount; ++m) {
        const StudyModeInfo &info = kStudyModes[size_t(m)];
        const auto mode = info.mode;
        PictureButton *b =
            addButton(QLatin1String(info.buttonName), btnPlain, btnPlainLit, places[size_t(m)], info.captionText());
        b->setCaptionLights(info.captionLights);
        b->setDoubleClickActsOnce(true); // a second press would open a second screen
        connect(b, &QAbstractButton::clicked, this, [open, mode] { open(mode); });
        buttons[size_t(m)] = b;
    }
    return buttons;
}

PictureButton *ScreenKit::addExit()
{
    // The close mark has an empty normal picture and a lit one. Its 33 by 33 square starts 42 px
    // left of the screen's right edge, so on a 640-wide screen it spans x 598 to 630.
    auto *b = addPictureButton(QStringLiteral("closeButton"), QPixmap(), ctx_.images().ilBtn(btnCloseLit),
                               QRect(screen_->width() - 42, 8, 33, 33));
    b->setAlignment(Qt::AlignCenter);
    b->setAccessibleName(QStringLiteral("終了"));
    close_ = b;
    connect(b, &QAbstractButton::clicked, this, [this] { ctx_.confirmExit(screen_); });
    return b;
}

PictureButton *ScreenKit::addHelp(QPoint pos)
{
    const ImageLists &il = ctx_.images();
    auto *b =
        addPictureButton(QStringLiteral("helpButton"), QPixmap(), il.ilBtn(btnHelpLit), QRect(pos, QSize(29, 29)));
    b->setAccessibleName(QStringLiteral("ヘルプ"));
    b->setDoubleClickActsOnce(true); // a second press would open a second help screen
    help_ = b;
    connect(b, &QAbstractButton::clicked, this, [this] {
        // A negative topic means there is none, and the click then does nothing.
        if (helpTopic_ >= 0)
            ctx_.showHelp(screen_, helpTopic_);
    });
    return b;
}

void ScreenKit::setHelpPicture()
{
    // Gives the help button a normal picture as well as its lit one; with no help button, nothing
    // happens.
    if (help_)
        help_->setPictures(ctx_.images().ilBtn(btnHelp), ctx_.images().ilBtn(btnHelpLit));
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
            // Queued: the action runs once control is back in the event loop, so true means the
            // action was found and scheduled, not that it has run. When several entries share a
            // name, the first one wins.
            QMetaObject::invokeMethod(this, a.second, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

void ScreenKit::addSpeakingPicture(LabelButton *picture, const std::function<int()> &tkey, bool inTabOrder,
                                   SpeakingCue cue)
{
    markSpeaking(picture, cue == SpeakingCue::Shown);
    // The term function is called anew on each click or F2, so it follows the term the picture
    // shows at that moment.
    speaking_.insert(picture, tkey);
    // Room around the picture for the focus ring, which must not cross the
    // term's characters; the picture stays where it was.
    if (picture->contentsMargins().isNull()) {
        // Done only while the margins are zero, so a second call does not grow the picture again.
        // The frame grows by ringRoom on each side and the margins take that room back.
        picture->setGeometry(picture->geometry().adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom));
        picture->setContentsMargins(ringRoom, ringRoom, ringRoom, ringRoom);
    }
    picture->setFocusPolicy(inTabOrder ? Qt::TabFocus : Qt::NoFocus);
    setHandCursor(picture);
    connect(picture, &QAbstractButton::clicked, this, [this, picture] {
        if (const int t = speaking_.value(picture)())
            ctx_.speakTerm(t, *this);
    });
    // The entry is dropped along with the picture, so speaking_ keeps no key to a destroyed
    // widget.
    connect(picture, &QObject::destroyed, this, [this, picture] { speaking_.remove(picture); });
}

void ScreenKit::showNote(const QString &text)
{
    if (!note_) {
        note_ = new QLabel(screen_);
        note_->setObjectName(QStringLiteral("noteLabel"));
        note_->setFont(uiFont(9, false));
        QPalette pal = note_->palette();
        pal.setColor(QPalette::WindowText, QColor(colours::vermilion));
        // On paper of its own, so that a picture reaching the screen's foot
        // (the search screen's landscape) does not run through the words.
        pal.setColor(QPalette::Window, QColor(colours::paper));
        note_->setPalette(pal);
        note_->setAutoFillBackground(true);
        note_->setContentsMargins(4, 0, 4, 0);
    }
    note_->setText(text);
    note_->adjustSize();
    // The label is sized to its new words first and then placed 16 px in from the left and 22 px
    // above the screen's foot. It is raised above the siblings present at that moment.
    note_->move(16, screen_->height() - 22);
    note_->setAccessibleName(text);
    note_->show();
    note_->raise();
}

bool ScreenKit::gradeKeyRepeats(const QKeyEvent *ke)
{
    // F5 counts as a repeat when the system marks it as one, or while the last press the kit took
    // has had no release yet. Without a taken press, nothing is a repeat.
    if (ke->isAutoRepeat())
        return true;
    if (!gradeKeyDown_)
        return false;
    if (!gradeKeyReleased_)
        return true; // still held
    // Released: a press of the very moment of the release is a repeat.
    const quint64 t = ke->timestamp();
    // After a release, a press under 20 ms later belongs to the same stroke. Released at 1000, a
    // press at 1015 is a repeat and the key counts as held again, while a press at 1030 is new. A
    // timestamp of 0 skips this check.
    if (t != 0 && gradeKeyReleasedAt_ != 0 && t - gradeKeyReleasedAt_ < 20) {
        gradeKeyReleased_ = false;
        return true;
    }
    return false;
}

void ScreenKit::gradeKeyReleased(const QKeyEvent *ke)
{
    if (ke->key() == Qt::Key_F5 && !ke->isAutoRepeat() && gradeKeyDown_) {
        gradeKeyReleased_ = true;
        gradeKeyReleasedAt_ = ke->timestamp();
    }
}

bool ScreenKit::gradeKey(const QKeyEvent *ke)
{
    if (!keys_.grade)
        return false;
    if (gradeKeyRepeats(ke))
        return true;
    gradeKeyDown_ = true;
    gradeKeyReleased_ = false;
    // Without a grade button in view, F5 leaves the screen like Esc.
    if (!keys_.grade->isHidden()) {
        // The press's timestamp is held only while the click runs; at every other time it is 0.
        gradeKeyPressAt_ = ke->timestamp();
        keys_.grade->click();
        gradeKeyPressAt_ = 0;
    } else if (keys_.back) {
        keys_.back->click();
    }
    return true;
}

bool ScreenKit::speakKey(const QKeyEvent *ke)
{
    if (speaking_.isEmpty() && !termOf_)
        return false;
    QWidget *f = QApplication::focusWidget();
    // On a speaking screen F2 is always taken. Held down, or with the focus outside this screen,
    // it speaks nothing.
    if (ke->isAutoRepeat() || !f || f->window() != screen_)
        return true;
    int tkey = 0;
    // A registered picture's own term comes first, and termOf_ names the term for any other
    // focused widget. Only a positive key is spoken.
    if (const auto it = speaking_.constFind(f); it != speaking_.constEnd())
        tkey = it.value()();
    else if (termOf_)
        tkey = termOf_(f);
    if (tkey > 0)
        ctx_.speakTerm(tkey, *this);
    return true;
}

bool ScreenKit::helpKey()
{
    // With a help button, F1 clicks it only while it is shown, yet the key is taken even when the
    // button is hidden. Without a help button, F1 opens the topic itself if there is one.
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

bool ScreenKit::pagingKey(int key)
{
    const bool down = key == Qt::Key_PageDown;
    PictureButton *button = down ? keys_.next : keys_.before;
    const std::function<bool()> &has = down ? keys_.hasNext : keys_.hasBefore;
    if (!button)
        return false;
    // An empty predicate counts as yes. A no still takes the key, so it never reaches the focused
    // control.
    if (!has || has())
        button->click();
    return true;
}

bool ScreenKit::escapeKey(const QKeyEvent *ke)
{
    if (!keys_.back)
        return false;
    // A held Esc, or one that mayLeave refuses, is taken without leaving the screen.
    if (!ke->isAutoRepeat() && (!keys_.mayLeave || keys_.mayLeave()))
        keys_.back->click();
    return true;
}

bool ScreenKit::screenKey(QKeyEvent *ke)
{
    // Any modifier except the keypad one passes the key on to the control, so Shift+PageDown does
    // not page. The keypad flag is ignored so that the keypad's PageDown still pages.
    if ((ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (ke->key()) {
    case Qt::Key_F1:
        return helpKey();
    case Qt::Key_F2:
        return speakKey(ke);
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        return pagingKey(ke->key());
    case Qt::Key_Escape:
        return escapeKey(ke);
    case Qt::Key_F5:
        return gradeKey(ke);
    default:
        return false;
    }
}

void ScreenKit::screenShown()
{
    // Room for the focus mark around a text that takes the focus; a picture
    // button keeps its picture where the background expects it, lit or not.
    for (LabelButton *l : screen_->findChildren<LabelButton *>()) {
        const bool focusable = (l->focusPolicy() & Qt::TabFocus) || l->group();
        // Only a text control with zero margins gets 5 px on each side, so showing the screen
        // again leaves its margins as they are.
        if (focusable && !qobject_cast<PictureButton *>(l) && l->pixmap().isNull() && l->contentsMargins().isNull())
            l->setContentsMargins(5, 0, 5, 0);
    }
    // A text box keeps the release of F5 to itself; the kit needs it to tell
    // a held key from a new press.
    for (QWidget *w : screen_->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<LabelButton *>(w))
            w->installEventFilter(this);
    updateTabOrder();
    // Focus goes to the first content only when nothing on the screen holds it, so a screen shown
    // again keeps its focus.
    if (!screen_->focusWidget())
        if (QWidget *first = firstContent())
            first->setFocus(Qt::OtherFocusReason);
}

bool ScreenKit::eventFilter(QObject *obj, QEvent *event)
{
    // The screen's own events: keys its controls pass on, clicks and moves
    // over its bare background, its showing; and its text boxes' key releases.
    if (obj != screen_) {
        // A child's key release only feeds the F5 tracking; its events are never consumed here.
        if (event->type() == QEvent::KeyRelease)
            gradeKeyReleased(static_cast<QKeyEvent *>(event));
        return QObject::eventFilter(obj, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboardCues(true);
        // A key the kit takes stops here and never reaches the screen's own key handling.
        if (screenKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyRelease:
        gradeKeyReleased(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
        setKeyboardCues(false);
        break;
    case QEvent::Show:
        screenShown();
        break;
    case QEvent::MouseMove:
        // A move over no child means the pointer is on the bare background. That darkens every
        // picture and runs the screen's bare reset.
        if (!screen_->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            resetButtons();
        break;
    default:
        break;
    }
    return QObject::eventFilter(obj, event);
}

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
    // Every picture button made here is kept in buttons_ for resetButtons, and it is lit through
    // hover when it reports the pointer.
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
    return addPictureButton(name, normal, il.ilBtn(litPic), QRect(pos, normal.deviceIndependentSize().toSize()),
                            caption);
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
    b->setHot(true);
}

void ScreenKit::resetButtons()
{
    // Pictures are darkened from buttons_, but hot marks are cleared on every kit button found
    // under the screen, whoever made it.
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
    QMetaObject::invokeMethod(this, &ScreenKit::settleHover, Qt::QueuedConnection);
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
        l->setHot(false);
        auto *b = qobject_cast<PictureButton *>(l);
        if (here(l)) {
            l->setHot(true);
            stillHot.append(l);
            continue;
        }
        // A picture button the pointer has left is simply darkened. Any other control it has left
        // is only recorded in cooled.
        if (b)
            b->setLit(false);
        else
            cooled = true;
    }
    // A screen's own hover marks (a border, a coloured entry, a comment) have
    // one reset, its bare-screen one; the controls still pointed at then mark
    // themselves again.
    if (cooled && bareReset_) {
        // The bare reset clears every mark the screen drew, so each text control still pointed at
        // re-emits hovered to draw its mark again. Picture buttons keep their light.
        bareReset_();
        for (LabelButton *l : std::as_const(stillHot))
            if (!qobject_cast<PictureButton *>(l))
                emit l->hovered();
    }
}

} // namespace kivora
