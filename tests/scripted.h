// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/help/helpscreen.h"
#include "gui/kit/context.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace kivora {

// A screen host that never blocks: it records which screens were shown and
// lets a script act on each one while it is "open".
class ScriptedScreenHost final : public ScreenHost {
public:
    QStringList shown;
    int helpTopic = -1; // the page the last help screen opened on
    std::function<int(QDialog &)> script;

    int showModal(QDialog &screen) override
    {
        shown.append(screen.objectName());
        if (auto *help = qobject_cast<HelpScreen *>(&screen))
            helpTopic = help->topic();
        screen.show();
        const int result = script ? script(screen) : QDialog::Rejected;
        screen.hide();
        return result;
    }
};

// A voice that makes no sound: it records the terms asked for, and fails
// when told to, as a machine without sound does.
class ScriptedVoice final : public Voice {
public:
    QList<int> spoken;
    bool works = true;

    bool speak(int tkey, const QString &) override
    {
        spoken.append(tkey);
        return works;
    }
};

// Answers questions from a queue (No once it runs dry) and records them.
class ScriptedPrompter final : public Prompter {
public:
    QStringList messages;
    QStringList questions;         // "title|text"
    std::vector<Default> defaults; // of each question
    std::deque<bool> answers;

    void message(QWidget *, const QString &text) override { messages.append(text); }
    bool askYesNo(QWidget *, const QString &text, const QString &title, Default byDefault) override
    {
        questions.append(title + u'|' + text);
        defaults.push_back(byDefault);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace kivora
