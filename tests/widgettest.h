#pragma once
// Helpers the widget tests share: finding controls by objectName and moving
// the pointer over them.
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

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

} // namespace kivora::test
