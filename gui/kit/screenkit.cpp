// SPDX-License-Identifier: GPL-3.0-or-later
// The screen kit itself: building a screen's buttons, its help
// and close marks, its shortcut keys, and the one event filter that routes
// keys, clicks, focus and hiding to the pointer and focus-chain rules.
#include "screenkit.h"

#include "colours.h"
#include "context.h"
#include "fonts.h"
#include "images.h"
#include "kitdetail.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kivora {

using namespace kitdetail;

ScreenKit::ScreenKit(QWidget *screen, Context &ctx) : QObject(screen), screen_(screen), ctx_(ctx)
{
    installAccessibleFactory();
    screen_->setProperty(screenProperty, true);
    screen_->setMouseTracking(true);
    screen_->installEventFilter(this);
    qApp->installEventFilter(this);
}

ScreenKit::~ScreenKit()
{
    qApp->removeEventFilter(this);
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
        if (helpTopic_ >= 0)
            ctx_.showHelp(screen_, helpTopic_);
    });
    return b;
}

void ScreenKit::setHelpPicture()
{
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
            QMetaObject::invokeMethod(this, a.second, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

void ScreenKit::addSpeakingPicture(LabelButton *picture, const std::function<int()> &tkey, bool inTabOrder,
                                   SpeakingCue cue)
{
    if (cue == SpeakingCue::Shown)
        addSpeakingCue(picture);
    speaking_.insert(picture, tkey);
    picture->setProperty(speaksProperty, true);
    // Room around the picture for the focus ring, which must not cross the
    // term's characters; the picture stays where it was.
    if (picture->contentsMargins().isNull()) {
        picture->setGeometry(picture->geometry().adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom));
        picture->setContentsMargins(ringRoom, ringRoom, ringRoom, ringRoom);
    }
    if (!inTabOrder)
        picture->setProperty(noTabProperty, true);
    setHandCursor(picture);
    if (picture->accessibleDescription().isEmpty())
        picture->setAccessibleDescription(speakingTip());
    connect(picture, &QAbstractButton::clicked, this, [this, picture] {
        if (const int t = speaking_.value(picture)())
            ctx_.speakTerm(t, *this);
    });
    connect(picture, &QObject::destroyed, this, [this, picture] { speaking_.remove(picture); });
}

void ScreenKit::speakFocused()
{
    QWidget *f = QApplication::focusWidget();
    if (!f || f->window() != screen_)
        return;
    int tkey = 0;
    if (const auto it = speaking_.constFind(f); it != speaking_.constEnd())
        tkey = it.value()();
    else if (termOf_)
        tkey = termOf_(f);
    if (tkey > 0)
        ctx_.speakTerm(tkey, *this);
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
    note_->move(16, screen_->height() - 22);
    note_->setAccessibleName(text);
    note_->show();
    note_->raise();
}

bool ScreenKit::gradeKeyRepeats(const QKeyEvent *ke)
{
    if (ke->isAutoRepeat())
        return true;
    if (!gradeKeyDown_)
        return false;
    if (!gradeKeyReleased_)
        return true; // still held
    // Released: a press of the very moment of the release is a repeat.
    const quint64 t = ke->timestamp();
    if (t != 0 && gradeKeyReleasedAt_ != 0 && t - gradeKeyReleasedAt_ < 20) {
        gradeKeyReleased_ = false;
        return true;
    }
    return false;
}

bool ScreenKit::handleKey(QKeyEvent *ke)
{
    const int key = ke->key();
    const bool autoRepeat = ke->isAutoRepeat();
    if (key == Qt::Key_F2) {
        if (speaking_.isEmpty() && !termOf_)
            return false;
        if (!autoRepeat)
            speakFocused();
        return true;
    }
    if (key == Qt::Key_F1) {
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
        if (autoRepeat)
            return true;
        if (!keys_.mayLeave || keys_.mayLeave())
            keys_.back->click();
        return true;
    case Qt::Key_F5:
        if (!keys_.grade)
            return false;
        if (gradeKeyRepeats(ke))
            return true;
        gradeKeyDown_ = true;
        gradeKeyReleased_ = false;
        // Without a grade button in view, F5 leaves the screen like Esc.
        if (!keys_.grade->isHidden()) {
            gradeKeyPressAt_ = ke->timestamp();
            keys_.grade->click();
            gradeKeyPressAt_ = 0;
        } else if (keys_.back) {
            keys_.back->click();
        }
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
            const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
            const int key = ke->key();
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & ~Qt::ShiftModifier) == Qt::NoModifier)
                return moveFocus(key == Qt::Key_Tab && mods == Qt::NoModifier);
            if (mods != Qt::NoModifier)
                break;
            // The screen's own keys first, then F1, then a choice group's and
            // a grid's; Enter and Space are the focused control's own.
            if (handleKey(ke) || choiceKey(key) || gridKey(key))
                return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_F5 && !ke->isAutoRepeat() && gradeKeyDown_) {
            gradeKeyReleased_ = true;
            gradeKeyReleasedAt_ = ke->timestamp();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        setKeyboardCues(false);
        break;
    case QEvent::Leave:
        // Settled once the pointer has entered whatever it moved onto.
        if (auto *w = qobject_cast<QWidget *>(obj); w && w->window() == screen_ && !settlePending_) {
            settlePending_ = true;
            QMetaObject::invokeMethod(this, &ScreenKit::settleHover, Qt::QueuedConnection);
        }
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
        } else if (tab && tabbing_) {
            // Only the learner's own Tab: a dialog that opens sends its first
            // control a FocusIn with the Tab reason too.
            showFocus(qobject_cast<QWidget *>(obj));
        }
        break;
    }
    case QEvent::Hide:
        if (obj != screen_ && !refocusPending_ && screen_->isVisible()) {
            auto *w = qobject_cast<QWidget *>(obj);
            QWidget *f = screen_->focusWidget();
            if (f && w && w->window() == screen_ && (f == w || w->isAncestorOf(f))) {
                // Settled once the screen has finished showing and hiding.
                refocusPending_ = true;
                lostAt_ = w->mapTo(screen_, w->rect().center());
                lostPaging_ = ((keys_.next && w == keys_.next) || (keys_.before && w == keys_.before));
                QMetaObject::invokeMethod(this, &ScreenKit::refocusNear, Qt::QueuedConnection);
            }
        }
        break;
    case QEvent::FocusOut:
        if (auto *b = qobject_cast<PictureButton *>(obj); b && b->window() == screen_ && keyboardCues())
            b->setLit(false);
        if (auto *l = qobject_cast<LabelButton *>(obj); l && l->isHot() && l->window() == screen_ && !settlePending_) {
            settlePending_ = true;
            QMetaObject::invokeMethod(this, &ScreenKit::settleHover, Qt::QueuedConnection);
        }
        break;
    case QEvent::Show:
        if (obj == screen_) {
            prepareFocus();
            const QList<QWidget *> chain = tabChain();
            for (qsizetype i = 1; i < chain.size(); ++i)
                QWidget::setTabOrder(chain[i - 1], chain[i]);
            if (!screen_->focusWidget())
                if (QWidget *first = firstContent())
                    first->setFocus(Qt::OtherFocusReason);
        }
        break;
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
