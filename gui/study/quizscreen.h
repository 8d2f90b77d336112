// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "studyscreen.h"

namespace kivora {

// The three quizzes: score, grade button, marks, grading and retest.
class QuizScreen : public StudyScreen {
    Q_OBJECT
public:
    QuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background);

    // Starts the quiz afresh on the current termSet.
    void init();
    void gradeOrRetest();
    void goBack() override;

    // A retest started by F5 is not graded by an F5 press this soon after.
    static constexpr int RetestGuardMs = 500;

    QLabel *scoreLabel = nullptr;
    // Shown while the last grading could not be written to conf.ini.
    QLabel *saveError = nullptr;
    PictureButton *gradeButton = nullptr;
    std::vector<QLabel *> marks;

protected:
    void grade();
    void retest();
    void showInit();
    // The grade button and its caption for the current phase.
    void showGradeButton(bool visible);
    virtual void setAnswersEditable(bool) {}
    virtual void answersGraded() {}
    // Where the keyboard starts when a quiz begins.
    virtual QWidget *firstAnswer() const = 0;
    void showMark(int i, const RowView &row);

private:
    quint64 retestKeyAt_ = 0; // the F5 press that started the retest
};

} // namespace kivora
