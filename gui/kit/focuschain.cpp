// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's focus chain: which controls Tab visits and in what order,
// the choice groups and grids, and where the focus goes when its control is
// hidden.
#include "screenkit.h"

#include "colours.h"
#include "kitdetail.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kivora {

namespace {
bool keyboardCues_ = false;

// The nearest of the choices that lies the arrow's way from `from`: along
// that way first, then the least off it. Null when none lies that way.
LabelButton *nearestThatWay(const QList<QPointer<LabelButton>> &choices, const LabelButton *from, int key)
{
    const QPoint origin = from->mapToGlobal(from->rect().center());
    LabelButton *best = nullptr;
    std::pair<int, int> bestScore;
    for (LabelButton *c : choices) {
        if (!c || c == from || !c->isVisible() || !c->isEnabled())
            continue;
        const QPoint d = c->mapToGlobal(c->rect().center()) - origin;
        const int along = key == Qt::Key_Down    ? d.y()
                          : key == Qt::Key_Up    ? -d.y()
                          : key == Qt::Key_Right ? d.x()
                                                 : -d.x();
        const int off = key == Qt::Key_Down || key == Qt::Key_Up ? std::abs(d.x()) : std::abs(d.y());
        if (along <= 0)
            continue;
        if (!best || std::pair(along, off) < bestScore) {
            best = c;
            bestScore = {along, off};
        }
    }
    return best;
}
} // namespace

namespace kitdetail {

// Reading order: rows top to bottom, each row left to right. A control whose
// middle lies within the height of the row's first control belongs to that
// row, so a tall picture beside a column is read after the column.
QList<QWidget *> readingOrder(QWidget *screen, QList<QWidget *> controls)
{
    const auto rectOf = [screen](QWidget *w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    std::stable_sort(controls.begin(), controls.end(), [&](QWidget *a, QWidget *b) {
        const QRect ra = rectOf(a), rb = rectOf(b);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QList<QWidget *> out;
    qsizetype i = 0;
    while (i < controls.size()) {
        const QRect lead = rectOf(controls[i]);
        qsizetype j = i + 1;
        while (j < controls.size() && rectOf(controls[j]).center().y() <= lead.bottom())
            ++j;
        QList<QWidget *> row = controls.mid(i, j - i);
        std::stable_sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) {
            const QRect ra = rectOf(a), rb = rectOf(b);
            return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
        });
        out += row;
        i = j;
    }
    return out;
}

void setKeyboardCues(bool on)
{
    if (keyboardCues_ == on)
        return;
    keyboardCues_ = on;
    if (QWidget *f = QApplication::focusWidget())
        f->update();
}

} // namespace kitdetail

using namespace kitdetail;

bool ScreenKit::keyboardCues()
{
    return keyboardCues_;
}

void ScreenKit::prepareFocus()
{
    // The kit's buttons take focus from the keyboard only, so a click leaves
    // no mark; one that does nothing never.
    const QList<LabelButton *> labels = screen_->findChildren<LabelButton *>();
    for (LabelButton *l : labels) {
        if (l->focusPolicy() == Qt::NoFocus && l->isClickable() && !l->property(noTabProperty).toBool()) {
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
        if (w->isWindow() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() ||
            !w->isVisibleTo(screen_))
            continue;
        // Inner parts of a control (a drop-down's text box) go with it.
        bool inner = false;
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
    // A group of choices is one stop: the focused choice, else the last one
    // focused, else the first shown.
    for (const ChoiceGroup &g : choiceGroups_) {
        QWidget *stop = nullptr;
        for (const QPointer<LabelButton> &c : g.choices)
            if (c && c->hasFocus() && order.contains(c.data()))
                stop = c.data();
        if (!stop && g.current && order.contains(g.current.data()))
            stop = g.current.data();
        for (const QPointer<LabelButton> &c : g.choices)
            if (!stop && c && order.contains(c.data()))
                stop = c.data();
        order.removeIf([&g, stop](QWidget *w) {
            return w != stop && std::any_of(g.choices.begin(), g.choices.end(),
                                            [w](const QPointer<LabelButton> &c) { return c.data() == w; });
        });
    }
    return order;
}

QWidget *ScreenKit::firstContent() const
{
    const QList<QWidget *> chain = tabChain();
    for (QWidget *w : chain)
        if (w != help_.data() && w != close_.data())
            return w;
    return chain.isEmpty() ? nullptr : chain.first();
}

void ScreenKit::addChoiceGroup(const QList<LabelButton *> &choices)
{
    ChoiceGroup g;
    for (LabelButton *c : choices)
        g.choices.append(c);
    choiceGroups_.append(g);
}

bool ScreenKit::choiceKey(int key)
{
    auto *focused = qobject_cast<LabelButton *>(QApplication::focusWidget());
    if (!focused)
        return false;
    for (ChoiceGroup &g : choiceGroups_) {
        const qsizetype at = g.choices.indexOf(focused);
        if (at < 0)
            continue;
        const qsizetype n = g.choices.size();
        if (key >= Qt::Key_1 && key <= Qt::Key_9) {
            const qsizetype pick = key - Qt::Key_1;
            if (pick >= n || !g.choices[pick] || !g.choices[pick]->isVisible())
                return true;
            g.current = g.choices[pick];
            tabbing_ = true;
            g.current->setFocus(Qt::TabFocusReason);
            tabbing_ = false;
            g.current->click();
            return true;
        }
        int step = 0;
        if (key == Qt::Key_Down || key == Qt::Key_Right)
            step = 1;
        else if (key == Qt::Key_Up || key == Qt::Key_Left)
            step = -1;
        if (step == 0)
            return false;
        // As the choices lie (in two columns ↓ goes straight down); past the
        // last one that way, on in reading order.
        if (LabelButton *c = nearestThatWay(g.choices, focused, key)) {
            g.current = c;
            tabbing_ = true;
            c->setFocus(Qt::TabFocusReason);
            tabbing_ = false;
            return true;
        }
        for (qsizetype i = 1; i < n; ++i) {
            const QPointer<LabelButton> &c = g.choices[((at + step * i) % n + n) % n];
            if (c && c->isVisible() && c->isEnabled()) {
                g.current = c;
                tabbing_ = true;
                c->setFocus(Qt::TabFocusReason);
                tabbing_ = false;
                break;
            }
        }
        return true;
    }
    return false;
}

void ScreenKit::addArrowGrid(const QList<QWidget *> &controls)
{
    QList<QPointer<QWidget>> grid;
    for (QWidget *w : controls)
        grid.append(w);
    grids_.append(grid);
}

bool ScreenKit::gridKey(int key)
{
    QPoint step;
    if (key == Qt::Key_Left)
        step = {-1, 0};
    else if (key == Qt::Key_Right)
        step = {1, 0};
    else if (key == Qt::Key_Up)
        step = {0, -1};
    else if (key == Qt::Key_Down)
        step = {0, 1};
    else
        return false;
    QWidget *focused = QApplication::focusWidget();
    const auto centre = [this](QWidget *w) { return w->mapTo(screen_, w->rect().center()); };
    for (const QList<QPointer<QWidget>> &grid : std::as_const(grids_)) {
        if (!focused || std::none_of(grid.begin(), grid.end(),
                                     [focused](const QPointer<QWidget> &w) { return w.data() == focused; }))
            continue;
        // The nearest shown one that way, a step across the way counting
        // double, so Down goes to the one below rather than one aslant.
        const QPoint from = centre(focused);
        QWidget *best = nullptr;
        qint64 bestCost = 0;
        for (const QPointer<QWidget> &w : grid) {
            if (!w || w == focused || !w->isVisible() || !w->isEnabled())
                continue;
            const QPoint d = centre(w) - from;
            const int along = d.x() * step.x() + d.y() * step.y();
            if (along <= 0)
                continue;
            const int across = std::abs(d.x() * step.y()) + std::abs(d.y() * step.x());
            const qint64 cost = qint64(along) + 2 * qint64(across);
            if (!best || cost < bestCost) {
                best = w;
                bestCost = cost;
            }
        }
        if (best) {
            tabbing_ = true;
            best->setFocus(Qt::TabFocusReason);
            tabbing_ = false;
        }
        return true;
    }
    return false;
}

void ScreenKit::addReadingSequence(const QList<QWidget *> &controls)
{
    QList<QPointer<QWidget>> sequence;
    for (QWidget *w : controls)
        sequence.append(w);
    sequences_.append(sequence);
}

bool ScreenKit::moveFocus(bool forward)
{
    prepareFocus();
    const QList<QWidget *> chain = tabChain();
    if (chain.isEmpty())
        return true;
    qsizetype at = -1;
    for (QWidget *f = QApplication::focusWidget(); f && at < 0 && f != screen_; f = f->parentWidget())
        at = chain.indexOf(f);
    qsizetype next;
    if (at < 0)
        next = forward ? 0 : chain.size() - 1;
    else
        next = (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    tabbing_ = true;
    chain[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    tabbing_ = false;
    return true;
}

void ScreenKit::showFocus(QWidget *w)
{
    // A control reached by Tab looks as if the pointer were on it, and on it
    // alone.
    auto *l = qobject_cast<LabelButton *>(w);
    if (!l || !keyboardCues_ || l->window() != screen_)
        return;
    resetButtons();
    l->hover();
    l->update();
}

void ScreenKit::refocusNear()
{
    if (!refocusPending_)
        return;
    refocusPending_ = false;
    if (!screen_->isVisible())
        return;
    if (lostPaging_) {
        lostPaging_ = false;
        if (QWidget *first = firstContent()) {
            first->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QWidget *nearest = nullptr;
    qint64 best = 0;
    for (QWidget *w : tabChain()) {
        const QPoint d = w->mapTo(screen_, w->rect().center()) - lostAt_;
        const qint64 dist = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (!nearest || dist < best) {
            nearest = w;
            best = dist;
        }
    }
    if (nearest)
        nearest->setFocus(Qt::OtherFocusReason);
}

} // namespace kivora
