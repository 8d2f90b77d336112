// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace kivora {

// Asks the learner: OK messages and Yes/No questions.
class Prompter {
public:
    // The answer Enter gives. No where Yes throws something away.
    enum class Default { Yes, No };

    virtual ~Prompter() = default;
    virtual void message(QWidget *parent, const QString &text) = 0;
    virtual bool askYesNo(QWidget *parent, const QString &text, const QString &title,
                          Default byDefault = Default::Yes) = 0;
};

class MessageBoxPrompter final : public Prompter {
public:
    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text, const QString &title, Default byDefault) override;

    // The boxes themselves: standard message boxes (keyboard, screen reader,
    // Qt's Japanese button texts) in the program's font and colours.
    static std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const QString &text);
    static std::unique_ptr<QMessageBox> questionBox(QWidget *parent, const QString &text, const QString &title,
                                                    Default byDefault = Default::Yes);
};

} // namespace kivora
