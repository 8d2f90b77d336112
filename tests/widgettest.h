// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the widget tests share: the program's values with scripted screens
// and questions, finding controls by objectName, moving the pointer over
// them, the keyboard's focus and what a screen reader hears.
#include "gui/help/helpscreen.h"
#include "gui/kit/context.h"
#include "scripted.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace kivora::test {

// The base of a widget test: a fresh Context for every test function, whose
// screens and questions are scripted so that nothing blocks, whose conf.ini
// lies in a scratch folder and is not there yet, and whose exit ends nothing.
class WidgetTest : public QObject {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Context> ctx;
    ScriptedScreenHost host;
    ScriptedPrompter prompter;
    ScriptedVoice voice;

    void freshContext()
    {
        ctx = std::make_unique<Context>();
        host = ScriptedScreenHost();
        prompter = ScriptedPrompter();
        voice.spoken.clear();
        voice.works = true;
        ctx->host = &host;
        ctx->prompter = &prompter;
        ctx->voice = &voice;
        ctx->quit = [] {};
        installHelp(*ctx);
        ctx->confPath = dir.filePath(QStringLiteral("conf.ini"));
        QFile::remove(ctx->confPath);
    }
    void dropContext() { ctx.reset(); }
};

// A REVIEW line of conf.ini for one quiz: the given terms' cards, the rest
// empty.
inline QByteArray reviewLine(const QByteArray &code, const QMap<int, QByteArray> &cards)
{
    QByteArray line = code + '=';
    for (int t = 1; t <= kTermCount; ++t)
        line += ',' + cards.value(t);
    return line + "\r\n";
}

template <typename T = QWidget> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Saves a picture of the widget to $KIVORA_SHOTS/NAME.png, to look at.
inline void shot(QWidget *w, const QString &name)
{
    const QByteArray dir = qgetenv("KIVORA_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
}

inline void moveOver(QWidget *w, QPoint pos = QPoint(-1, -1))
{
    if (pos.x() < 0)
        pos = w->rect().center();
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A click on the middle of a picture button's caption.
inline void clickCaption(PictureButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->captionRect().center());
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

// A double click as the X server's clicks reach a widget: press, release,
// then the second press as the double-click event alone, and its release.
inline void doubleClick(QWidget *w, QPoint p = QPoint(-1, -1))
{
    if (p.x() < 0)
        p = w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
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
// A child that does not know its own index, or one that is missing, shows
// up as an "index:" or "null:" entry.
inline QStringList heardButtons(QWidget *window)
{
    QStringList heard;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *a) {
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface *c = a->child(i);
            if (!c) {
                heard << QStringLiteral("null:%1").arg(i);
                continue;
            }
            const QObject *o = c->object(); // none for a drop-down's list items
            if (a->indexOfChild(c) != i)
                heard << QStringLiteral("index:") + (o ? o->objectName() : c->text(QAccessible::Name));
            if (c->role() == QAccessible::Button && !c->state().invisible)
                heard << c->text(QAccessible::Name);
            walk(c);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return heard;
}

} // namespace kivora::test
