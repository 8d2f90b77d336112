// SPDX-License-Identifier: GPL-3.0-or-later
// A speaking picture says so: a tooltip, and a small speaker mark at its
// corner while the pointer or the keyboard's focus is on it.
#include "colours.h"
#include "kitdetail.h"
#include "screenkit.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace kivora::kitdetail {

namespace {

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
        case QEvent::Enter:
            pointed_ = true;
            settle();
            break;
        case QEvent::Leave:
            pointed_ = false;
            settle();
            break;
        case QEvent::Paint:
            // The kit repaints the focused control when the keyboard's marks
            // come or go (a click after Tab); the mark follows, after the paint.
            if (mark_ && mark_->isVisible() != wanted())
                QMetaObject::invokeMethod(
                    this, [this] { settle(); }, Qt::QueuedConnection);
            break;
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
        return picture_->isVisible() && hasTerm() && (pointed_ || focused);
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

    bool pointed_ = false;
    QPointer<LabelButton> picture_;
    QPointer<SpeakerMark> mark_;
};

} // namespace

void addSpeakingCue(LabelButton *picture)
{
    picture->setToolTip(speakingTip());
    new CueWatcher(picture);
}

} // namespace kivora::kitdetail
