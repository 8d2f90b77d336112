// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "quizscreen.h"

#include <array>
#include <optional>
#include <vector>

namespace kivora {

// A quiz answered by picking one of four choices a question (the
// translation and listening quizzes): the picks, how a choice shows that it
// is picked or right, and the pointer over it.
class ChoiceQuizScreen : public QuizScreen {
    Q_OBJECT
public:
    void pickChoice(int n, int i);    // choice n (0..3) of row i
    void pointAtChoice(int n, int i); // the pointer over it
    void pointAtBackground();

protected:
    ChoiceQuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background);
    // Choice n of row i, in that row, picked by a click; the quiz places it.
    LabelButton *addChoice(int n, int i);
    // Each question's four choices are one Tab stop; the arrows and 1-4
    // choose within it.
    void groupChoices();
    // How a choice shows its colour (ink or a frame) and the pointer on it.
    virtual void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) = 0;
    // Row i's choices as the session has them; their contents are the quiz's.
    void showChoices(int i, const RowView &row);

    RowAnswers rowAnswers() const override;
    void answersGraded() override;

    std::array<std::vector<LabelButton *>, 4> choices; // choice1(i) .. choice4(i)
    std::vector<std::optional<int>> picked_;           // per row: the blue choice

private:
    std::vector<int> pointed_;          // per row: the choice under the pointer, or -1
    std::vector<ChoiceColour> colours_; // per choice of a row, as last shown
    QCursor hand_;
};

} // namespace kivora
