#pragma once
#include "context.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QStringList>
#include <deque>
#include <functional>

namespace kivora {

// A screen host that never blocks: it records which screens were shown and
// lets a script act on each one while it is "open".
class ScriptedScreenHost final : public ScreenHost {
public:
    QStringList shown;
    std::function<int(QDialog &)> script;

    int showModal(QDialog &screen) override
    {
        shown.append(screen.objectName());
        screen.show();
        const int result = script ? script(screen) : QDialog::Rejected;
        screen.hide();
        return result;
    }
};

// Answers questions from a queue (No once it runs dry) and records them.
class ScriptedPrompter final : public Prompter {
public:
    QStringList messages;
    QStringList questions; // "title|text"
    std::deque<bool> answers;

    void message(QWidget *, const QString &text) override { messages.append(text); }
    bool askYesNo(QWidget *, const QString &text, const QString &title) override
    {
        questions.append(title + u'|' + text);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Pointer moves as the kit sees them: over w's centre, or at pos in w.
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

// A control by objectName; a missing one ends the test run.
template <typename T = QWidget> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

} // namespace kivora
