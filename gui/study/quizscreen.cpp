// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizscreen.h"

#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/images.h"
#include "studylook.h"

namespace kivora {

using namespace studylook;

QuizScreen::QuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background)
    : StudyScreen(ctx, parent, mode, name, background)
{
    scoreLabel = addLabel(QStringLiteral("scoreLabel"), QString(), QRect(300, 60, 200, 40), 20.25);
    scoreLabel->setAlignment(Qt::AlignCenter);
    scoreLabel->setAccessibleDescription(QStringLiteral("得点"));
    setInk(scoreLabel, QColor(colours::vermilion));
    scoreLabel->hide();

    gradeButton = kit_.addButton(QStringLiteral("gradeButton"), btnPlain, btnPlainLit, QPoint(482, buttonY));
    gradeButton->setCaption(QStringLiteral("採点"));
    connect(gradeButton, &LabelButton::clicked, this, &QuizScreen::gradeOrRetest);
    // Its second press would start the retest of what the first just graded.
    gradeButton->setDoubleClickActsOnce(true);

    const bool translation = mode == StudyMode::Translation;
    for (int i = 0; i < rows(); ++i) {
        auto *mark = new QLabel(rowGroups[size_t(i)]);
        mark->setObjectName(QStringLiteral("marks(%1)").arg(i));
        mark->setGeometry(translation ? QRect(64, 27, 60, 60) : QRect(300, 7, 60, 60));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->hide();
        marks.push_back(mark);
    }

    // No message box for a failed write (the record in memory is still right
    // and the next good grading saves it), but the learner is not told all is
    // well either: a quiet line says the result is not on disk.
    saveError = addLabel(QStringLiteral("saveError"), QStringLiteral("※成績を保存できませんでした"),
                         QRect(390, 20, 240, 18), 9, false);
    setInk(saveError, QColor(colours::vermilion));
    saveError->hide();

    session_.today = [this] { return ctx_.todayNumber(); };
    session_.clockMs = [this] { return ctx_.stopwatch(); };
    session_.persist = [this] {
        ctx_.writeSettings(); // a failure stays on the context until a write succeeds
        ctx_.updateCoverage();
    };

    kit_.setGradeButton(gradeButton);
}

void QuizScreen::init()
{
    session_.init();
    showInit();
}

void QuizScreen::showInit()
{
    showStart();
    scoreLabel->hide();
    saveError->hide();
    for (QLabel *m : marks)
        m->hide();
    showGradeButton(session_.phase() == QuizPhase::Answering);
    setAnswersEditable(session_.phase() == QuizPhase::Answering);
    fillPage();
    // The learner can answer the first question straight away.
    if (session_.phase() == QuizPhase::Answering && !ctx_.selections.termSet.empty())
        firstAnswer()->setFocus(Qt::OtherFocusReason);
}

void QuizScreen::showGradeButton(bool visible)
{
    gradeButton->setVisible(visible);
    gradeButton->setCaption(session_.gradeCaption());
}

void QuizScreen::gradeOrRetest()
{
    const quint64 keyAt = kit_.gradeKeyPressAt();
    if (session_.phase() == QuizPhase::GradedWithWrong) {
        retest();
        retestKeyAt_ = keyAt;
        return;
    }
    // F5 pressed three times in a hurry grades, retests, and must not grade
    // the retest the learner has not seen yet. Measured on the presses' own
    // time stamps, so a program busy grading cannot bunch them up.
    if (keyAt != 0 && retestKeyAt_ != 0 && keyAt >= retestKeyAt_ && keyAt - retestKeyAt_ < RetestGuardMs)
        return;
    grade();
}

void QuizScreen::grade()
{
    if (!session_.grade(rowAnswers()))
        return;
    scoreLabel->setText(session_.scoreText());
    scoreLabel->setAccessibleName(QStringLiteral("得点 ") + session_.scoreText());
    scoreLabel->show();
    saveError->setVisible(ctx_.unsaved());
    showGradeButton(session_.gradeVisible());
    setAnswersEditable(false);
    answersGraded();
    fillPage();
}

void QuizScreen::retest()
{
    if (session_.retest() == QuizSession::Retest::AllSolved) {
        ctx_.prompter->message(this, QStringLiteral("全て解けました"));
        return;
    }
    // Paging first: the focus that showInit puts on the first question
    // then finds it heard already, and it plays once.
    pageChanged();
    showInit(); // editable again
}

void QuizScreen::goBack()
{
    // The grading may have moved the coverage, so the mascot follows it.
    ctx_.choosePanda();
    accept();
}

void QuizScreen::showMark(int i, const RowView &row)
{
    QLabel *m = marks[size_t(i)];
    if (row.mark == Mark::None) {
        m->clear();
        m->setAccessibleName(QString());
        m->hide();
        return;
    }
    const bool right = row.mark == Mark::Right;
    m->setPixmap(ctx_.images().ilMarks(right ? 1 : 2));
    m->setAccessibleName(right ? QStringLiteral("正解") : QStringLiteral("不正解"));
    m->show();
}

} // namespace kivora
