// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerlistscreen.h"

namespace kivora {

AnswerListScreen::AnswerListScreen(Context &ctx, QWidget *parent)
    : StudyScreen(ctx, parent, StudyMode::AnswerList, QStringLiteral("answerListScreen"), QStringLiteral("listdui"))
{
    for (int i = 0; i < rows(); ++i) {
        translationLabels.push_back(rowLabel(QStringLiteral("translationLabels"), i, QRect(42, 31, 300, 20), false));
        rightPinyin.push_back(answerLabel(i, QRect(146, 5, 170, 23)));
    }
    // Tab visits the speaking pictures by their numbers, down each column.
    kit_.addReadingSequence(QList<QWidget *>(termPictures.begin(), termPictures.end()));
    orderForReading();
    // The list prepares itself as it loads.
    session_.init();
    showStart();
    fillPage();
}

void AnswerListScreen::showRow(int i, const RowView &r)
{
    translationLabels[size_t(i)]->setText(r.japanese);
    rightPinyin[size_t(i)]->setText(r.expected);
    rightPinyin[size_t(i)]->setVisible(r.showExpected);
}

} // namespace kivora
