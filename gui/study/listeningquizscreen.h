// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "choicequizscreen.h"
#include "heardrows.h"

#include <memory>
#include <vector>

namespace kivora {

// The listening quiz: per row a play control and four written forms; the
// term is heard, never shown, until the grading.
class ListeningQuizScreen final : public ChoiceQuizScreen {
    Q_OBJECT
public:
    ListeningQuizScreen(Context &ctx, QWidget *parent);
    ~ListeningQuizScreen() override;

    // Plays the term of row i; false when no sound could be made.
    bool playRow(int i);
    // What opening plays: the first row, at once. False without sound.
    bool playFirst();

    std::vector<PictureButton *> playButtons;
    std::vector<QLabel *> rightAnswers; // pinyin with tone marks and translation

protected:
    void showRow(int i, const RowView &row) override;
    QWidget *firstAnswer() const override;
    void pageChanged() override;
    bool termHidden() const override { return session_.phase() == QuizPhase::Answering; }
    bool eventFilter(QObject *obj, QEvent *e) override;
    void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) override;

private:
    std::unique_ptr<HeardRows> heard_;
};

} // namespace kivora
