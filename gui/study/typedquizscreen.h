// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "quizscreen.h"

#include <QLineEdit>

#include <vector>

namespace kivora {

// The tone and pinyin quizzes: a text box per row, the right pinyin beside it
// after grading.
class TypedQuizScreen : public QuizScreen {
    Q_OBJECT
public:
    TypedQuizScreen(Context &ctx, QWidget *parent, StudyMode mode);

    std::vector<QLabel *> translationLabels;
    std::vector<QLabel *> blankedPinyin; // tone quiz only
    std::vector<QLineEdit *> answerBoxes;
    std::vector<QLabel *> rightPinyin;
    // After grading, beside a wrong row's right answer: how it was miswritten.
    std::vector<QLabel *> notationNotes;
    // Under the title: how an answer is written to be graded right.
    QLabel *hintLabel = nullptr;

protected:
    RowAnswers rowAnswers() const override;
    void showRow(int i, const RowView &row) override;
    void setAnswersEditable(bool editable) override;
    QWidget *firstAnswer() const override;
};

} // namespace kivora
