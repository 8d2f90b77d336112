#pragma once
// Helpers the widget tests share: finding controls by objectName, moving
// the pointer over them, the keyboard's focus and what a screen reader hears.
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace kivora::test {

template <typename T = QWidget> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

inline void moveOver(QWidget *w, QPoint pos = QPoint(-1, -1))
{
    if (pos.x() < 0)
        pos = w->rect().center();
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A point of the screen that no control covers.
inline QPoint barePoint(QWidget *screen)
{
    for (int y = 5; y < screen->height(); y += 7)
        for (int x = 5; x < screen->width(); x += 7)
            if (!screen->childAt(x, y))
                return {x, y};
    return {};
}

// Makes w the active window, so that the keyboard reaches it.
[[nodiscard]] inline bool activate(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

inline QString focusName()
{
    QWidget *f = QApplication::focusWidget();
    // A drop-down's text box stands for its drop-down.
    while (f && f->objectName().isEmpty() && f->parentWidget())
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

// Where the focus is after each of n presses of Tab, or of Shift+Tab.
inline QStringList tabWalk(qsizetype n, bool backwards = false)
{
    QStringList seen;
    for (qsizetype i = 0; i < n; ++i) {
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << focusName();
    }
    return seen;
}

// The names of the visible buttons a screen reader finds under the window.
// A caption twin in the tree, or a child that does not know its own index,
// shows up as a "twin:" or "index:" entry.
inline QStringList heardButtons(QWidget *window)
{
    QStringList heard;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *a) {
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface *c = a->child(i);
            if (!c)
                continue;
            const QObject *o = c->object(); // none for a drop-down's list items
            if (a->indexOfChild(c) != i)
                heard << QStringLiteral("index:") + (o ? o->objectName() : c->text(QAccessible::Name));
            if (o && o->property("kivoraTwin").toBool())
                heard << QStringLiteral("twin:") + o->objectName();
            if (c->role() == QAccessible::Button && !c->state().invisible)
                heard << c->text(QAccessible::Name);
            walk(c);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return heard;
}

} // namespace kivora::test
