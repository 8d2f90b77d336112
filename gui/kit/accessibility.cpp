// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears beyond Qt's own. A term picture
// that speaks offers the action "発音", a screen's window offers the
// screen's own actions, and a row group holds its row's controls. A
// speaking picture also says so to the eye: a tooltip, and a small speaker
// mark at its corner while the pointer or the keyboard's focus is on it.
#include "colours.h"
#include "kitdetail.h"
#include "labelbutton.h"
#include "screenkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace kivora::kitdetail {

namespace {

// A term picture that speaks; screen readers get the action "発音".
const char *const speaksProperty = "kivoraSpeaks";
constexpr int speakerMarkSize = 16;

// A label button: Qt's button, with its text read as written (an ampersand
// is a character); a speaking picture offers its press under its own name
// too.
class LabelButtonAccessible : public QAccessibleWidget {
public:
    explicit LabelButtonAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        if (speaks())
            return {pressAction(), speakAction()};
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction() && !(speaks() && action == speakAction())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // As Qt's buttons do: a click a moment later, outside the reader's call.
        if (widget()->isVisible() && widget()->isEnabled())
            button()->animateClick();
    }

private:
    LabelButton *button() const { return static_cast<LabelButton *>(widget()); }
    bool speaks() const { return widget()->property(speaksProperty).toBool(); }
    static QString speakAction() { return QStringLiteral("発音"); }
};

// A screen's window, with the screen's own actions.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget *w)
        : QAccessibleWidget(w, qobject_cast<QDialog *>(w) ? QAccessible::Dialog : QAccessible::Window)
    {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (const ScreenKit *k = kit())
            names += k->screenActionNames();
        return names;
    }
    void doAction(const QString &action) override
    {
        ScreenKit *k = kit();
        if (!k || !k->runScreenAction(action))
            QAccessibleWidget::doAction(action);
    }

private:
    ScreenKit *kit() const { return ScreenKit::of(widget()); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (w->isWindow() && ScreenKit::of(w))
        return new ScreenAccessible(w);
    if (qobject_cast<LabelButton *>(w))
        return new LabelButtonAccessible(w);
    // A row of a list or quiz screen: its controls, read together.
    if (className == QLatin1String("kivora::RowGroup"))
        return new QAccessibleWidget(w, QAccessible::Grouping);
    return nullptr;
}

// Drawn, not a picture, so it is sharp at every scale.
class SpeakerMark : public QWidget {
public:
    explicit SpeakerMark(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("speakerMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        resize(speakerMarkSize, speakerMarkSize);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(colours::vermilion));
        p.drawEllipse(r);
        // The speaker: a box and its cone, then one wave.
        const qreal s = r.width() / 16.0;
        const QPointF o = r.topLeft();
        auto at = [&](qreal x, qreal y) { return o + QPointF(x * s, y * s); };
        QPainterPath speaker;
        speaker.moveTo(at(3.5, 6.5));
        speaker.lineTo(at(5.5, 6.5));
        speaker.lineTo(at(8.5, 4));
        speaker.lineTo(at(8.5, 12));
        speaker.lineTo(at(5.5, 9.5));
        speaker.lineTo(at(3.5, 9.5));
        speaker.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(speaker);
        p.setPen(QPen(Qt::white, 1.3 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at(7, 5), at(12, 11)), -50 * 16, 100 * 16);
    }
};

// Shows the mark while the picture is pointed at or focused, at the
// picture's right end, on the window so that no row or cell clips it.
class CueWatcher : public QObject {
public:
    CueWatcher(LabelButton *picture) : QObject(picture), picture_(picture)
    {
        mark_ = new SpeakerMark(picture->window());
        picture->installEventFilter(this);
    }
    ~CueWatcher() override { delete mark_.data(); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip:
            // An empty row's picture has nothing to hear.
            return !hasTerm();
        case QEvent::Paint:
            // The kit repaints the focused control when the keyboard's marks
            // come or go (a click after Tab); the mark follows, after the paint.
            if (mark_ && mark_->isVisible() != wanted())
                QMetaObject::invokeMethod(
                    this, [this] { settle(); }, Qt::QueuedConnection);
            break;
        case QEvent::Enter: // Qt has marked it under the pointer, or no longer
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Hide:
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            settle();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool hasTerm() const { return picture_ && !picture_->pixmap().isNull(); }

    bool wanted() const
    {
        // The focus counts as the focus ring does: once the keyboard is in use.
        const bool focused = picture_->hasFocus() && ScreenKit::keyboardCues();
        return picture_->isVisible() && hasTerm() && (picture_->underMouse() || focused);
    }

    void settle()
    {
        if (!mark_ || !picture_)
            return;
        const bool on = wanted();
        if (on) {
            QWidget *w = picture_->window();
            if (mark_->parentWidget() != w)
                mark_->setParent(w);
            // On the picture's top right corner, mostly above and inside it:
            // clear of the term's characters and of the column to its right
            // (the choices, the answer box).
            const QPoint corner = picture_->mapTo(w, QPoint(picture_->width(), 0));
            mark_->move(corner + QPoint(-speakerMarkSize * 3 / 4, -speakerMarkSize * 3 / 4));
            mark_->raise();
        }
        mark_->setVisible(on);
    }

    QPointer<LabelButton> picture_;
    QPointer<SpeakerMark> mark_;
};

} // namespace

void markSpeaking(LabelButton *picture, bool showCue)
{
    picture->setProperty(speaksProperty, true);
    const QString tip = QStringLiteral("発音を聞く（クリック／F2）");
    if (picture->accessibleDescription().isEmpty())
        picture->setAccessibleDescription(tip);
    if (showCue) {
        picture->setToolTip(tip);
        new CueWatcher(picture);
    }
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kivora::kitdetail
