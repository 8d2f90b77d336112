// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's focus chain: the order Qt's Tab follows, the choice groups
// and grids, and where the focus goes when its control is hidden.
#include "kitdetail.h"
#include "screenkit.h"

#include <QApplication>
#include <QButtonGroup>

#include <algorithm>

namespace kivora {

namespace {
QPoint centreIn(const QWidget *screen, const QWidget *w)
{
    return w->mapTo(screen, w->rect().center());
}

bool shown(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled();
}

// The nearest shown button the arrow's way, a step across the way counting
// double, so Down goes to the one below rather than one aslant.
QAbstractButton *gridNeighbour(const QButtonGroup *grid, QAbstractButton *from, QPoint step)
{
    QWidget *screen = from->window();
    const QPoint origin = centreIn(screen, from);
    QAbstractButton *best = nullptr;
    qint64 bestCost = 0;
    for (QAbstractButton *b : grid->buttons()) {
        if (b == from || !shown(b))
            continue;
        const QPoint d = centreIn(screen, b) - origin;
        const int along = d.x() * step.x() + d.y() * step.y();
        if (along <= 0)
            continue;
        const int across = std::abs(d.x() * step.y()) + std::abs(d.y() * step.x());
        const qint64 cost = qint64(along) + 2 * qint64(across);
        if (!best || cost < bestCost) {
            best = b;
            bestCost = cost;
        }
    }
    return best;
}

// The next shown choice round the question, forwards or backwards.
QAbstractButton *choiceNeighbour(const QButtonGroup *choices, QAbstractButton *from, int step)
{
    const QList<QAbstractButton *> all = choices->buttons();
    const qsizetype n = all.size();
    const qsizetype at = all.indexOf(from);
    for (qsizetype i = 1; i < n; ++i)
        if (QAbstractButton *c = all[((at + step * i) % n + n) % n]; shown(c))
            return c;
    return nullptr;
}

QPoint arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

// Tab visits a question's choices once: at the one the keys last went to.
void makeTabStop(QButtonGroup *choices, QAbstractButton *stop)
{
    for (QAbstractButton *c : choices->buttons())
        c->setFocusPolicy(c == stop ? Qt::TabFocus : Qt::NoFocus);
}

void focusByKey(QAbstractButton *b)
{
    b->setFocus(Qt::TabFocusReason);
    if (ScreenKit *kit = ScreenKit::of(b))
        kit->showFocus(b);
}

bool choiceKey(QButtonGroup *choices, LabelButton *on, int key)
{
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const qsizetype pick = key - Qt::Key_1;
        const QList<QAbstractButton *> all = choices->buttons();
        if (pick >= all.size() || !all[pick]->isVisible())
            return true;
        makeTabStop(choices, all[pick]);
        focusByKey(all[pick]);
        all[pick]->click();
        return true;
    }
    const QPoint step = arrowStep(key);
    if (step.isNull())
        return false;
    // As the choices lie (in two columns ↓ goes straight down); past the
    // last one that way, on round the question in reading order.
    QAbstractButton *next = gridNeighbour(choices, on, step);
    if (!next)
        next = choiceNeighbour(choices, on, step.x() + step.y());
    if (next) {
        makeTabStop(choices, next);
        focusByKey(next);
    }
    return true;
}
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
} // namespace

bool kitdetail::groupKey(LabelButton *button, int key)
{
    QButtonGroup *group = button->group();
    if (!group)
        return false;
    // A question's choices are the exclusive groups: one of them is picked.
    if (group->exclusive())
        return choiceKey(group, button, key);
    const QPoint step = arrowStep(key);
    if (step.isNull())
        return false;
    if (QAbstractButton *next = gridNeighbour(group, button, step))
        focusByKey(next);
    return true;
}

QList<QWidget *> ScreenKit::focusCandidates() const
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
    return controls;
}

QList<QWidget *> ScreenKit::tabChain() const
{
    QList<QWidget *> order = readingOrder(screen_, focusCandidates());
    // A declared sequence takes the place of its first control by position.
    for (const QList<QPointer<QWidget>> &sequence : sequences_) {
        QList<QWidget *> members;
        qsizetype at = order.size();
        for (const QPointer<QWidget> &w : sequence) {
            if (const qsizetype i = w ? order.indexOf(w.data()) : -1; i >= 0) {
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

void ScreenKit::updateTabOrder()
{
    const QList<QWidget *> chain = tabChain();
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget *ScreenKit::firstContent() const
{
    const QList<QWidget *> chain = tabChain();
    for (QWidget *w : chain)
        if (w != help_.data() && w != close_.data())
            return w;
    return chain.isEmpty() ? nullptr : chain.first();
}

QButtonGroup *ScreenKit::newGroup(bool choices, const QList<QAbstractButton *> &buttons)
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(choices); // the buttons are not checkable: it only marks choices
    for (QAbstractButton *b : buttons)
        group->addButton(b);
    return group;
}

void ScreenKit::addChoiceGroup(const QList<LabelButton *> &choices)
{
    QButtonGroup *group = newGroup(true, QList<QAbstractButton *>(choices.begin(), choices.end()));
    if (!choices.isEmpty())
        makeTabStop(group, choices.first());
}

void ScreenKit::addArrowGrid(const QList<QWidget *> &controls)
{
    QList<QAbstractButton *> buttons;
    for (QWidget *w : controls)
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            buttons.append(b);
    newGroup(false, buttons);
}

void ScreenKit::addReadingSequence(const QList<QWidget *> &controls)
{
    QList<QPointer<QWidget>> sequence;
    for (QWidget *w : controls)
        sequence.append(w);
    sequences_.append(sequence);
}

bool ScreenKit::focusNextPrevChild(bool next, const std::function<bool(bool)> &qtMove)
{
    QWidget *before = QApplication::focusWidget();
    if (before && before->window() == screen_ && !before->isVisible()) {
        // Qt moves the focus off a control that was hidden; the kit settles
        // it near that control afterwards.
        const bool moved = qtMove(next);
        focusLost(before);
        qtPick_ = QApplication::focusWidget();
        return moved;
    }
    setKeyboardCues(true);
    // Tab leaves a question's choices from the one it is on, and comes back
    // to it.
    if (auto *on = qobject_cast<QAbstractButton *>(before); on && on->group() && on->group()->exclusive())
        makeTabStop(on->group(), on);
    updateTabOrder();
    const bool moved = qtMove(next);
    if (QWidget *after = QApplication::focusWidget(); after != before)
        showFocus(after);
    return moved;
}

void ScreenKit::showFocus(QWidget *w)
{
    // A control reached by a key looks as if the pointer were on it, and on
    // it alone.
    auto *l = qobject_cast<LabelButton *>(w);
    if (!l || !keyboardCues() || l->window() != screen_)
        return;
    resetButtons();
    l->setHot(true);
    emit l->hovered();
    l->update();
}

void ScreenKit::focusLost(QWidget *focused)
{
    if (refocusPending_ || !screen_->isVisible())
        return;
    // The control hidden may be the focused one or a row holding it.
    QWidget *hidden = focused;
    for (QWidget *p = focused->parentWidget(); p && p != screen_; p = p->parentWidget())
        if (p->isHidden())
            hidden = p;
    refocusPending_ = true;
    lostAt_ = centreIn(screen_, hidden);
    lostPaging_ = hidden == keys_.next || hidden == keys_.before;
    // Settled once the screen has finished showing and hiding.
    QMetaObject::invokeMethod(this, &ScreenKit::refocusNear, Qt::QueuedConnection);
}

QWidget *ScreenKit::nearestShown(QPoint at) const
{
    const QList<QWidget *> chain = tabChain();
    const auto distance = [&](const QWidget *w) {
        const QPoint d = centreIn(screen_, w) - at;
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    const auto nearest =
        std::min_element(chain.begin(), chain.end(), [&](QWidget *a, QWidget *b) { return distance(a) < distance(b); });
    return nearest == chain.end() ? nullptr : *nearest;
}

void ScreenKit::refocusNear()
{
    if (!refocusPending_)
        return;
    refocusPending_ = false;
    const bool paging = std::exchange(lostPaging_, false);
    // A focus the screen gave on purpose meanwhile stands.
    if (!screen_->isVisible() || QApplication::focusWidget() != qtPick_.data())
        return;
    QWidget *target = paging ? firstContent() : nullptr;
    if (!target)
        target = nearestShown(lostAt_);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

} // namespace kivora
