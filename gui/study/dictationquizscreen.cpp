// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictationquizscreen.h"

#include "studylook.h"

namespace kivora {

using namespace studylook;

namespace {
// The play control where the typed quizzes show the term, the term (once
// graded) between it and the box.
constexpr QRect playBox{44, 4, 40, 34};
constexpr QRect termBox{88, 5, 95, 23};
constexpr QRect answerBox{188, 3, 100, 26};
constexpr QRect translationBox{74, 31, 222, 20}; // under the term, clear of the play control
} // namespace

DictationQuizScreen::DictationQuizScreen(Context &ctx, QWidget *parent)
    : TypedQuizScreen(ctx, parent, StudyMode::Dictation)
{
    heard_ = std::make_unique<HeardRows>(
        ctx, kit_, this, rowGroups, playBox, [this](int i) { return rowTerm(i); },
        [this] { return session_.phase() == QuizPhase::Answering; });
    playButtons = heard_->buttons();
    QList<QWidget *> sequence;
    for (int i = 0; i < rows(); ++i) {
        LabelButton *pic = termPictures[size_t(i)];
        pic->setGeometry(termBox.marginsAdded(pic->contentsMargins())); // room for the ring
        answerBoxes[size_t(i)]->setGeometry(answerBox);
        translationLabels[size_t(i)]->setGeometry(translationBox);
        useToneMarkFont(rightPinyin[size_t(i)]);
        // Read before the term it plays, as it comes first in the row.
        playButtons[size_t(i)]->stackUnder(pic);
        // Each question: its play control, then its box.
        sequence << playButtons[size_t(i)] << answerBoxes[size_t(i)];
    }
    kit_.addReadingSequence(sequence);
    orderForReading();
}

DictationQuizScreen::~DictationQuizScreen() = default;

bool DictationQuizScreen::playFirst()
{
    return heard_->playFirst();
}

void DictationQuizScreen::pageChanged()
{
    heard_->pageChanged(answerBoxes.front());
}

void DictationQuizScreen::showRow(int i, const RowView &r)
{
    TypedQuizScreen::showRow(i, r);
    // Before the grading the term stays hidden (termHidden).
    termPictures[size_t(i)]->setVisible(r.filled && !termHidden());
    playButtons[size_t(i)]->setVisible(r.filled);
}

} // namespace kivora
