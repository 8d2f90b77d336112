// SPDX-License-Identifier: GPL-3.0-or-later
#include "translationquizscreen.h"

#include "gui/kit/fonts.h"
#include "studylook.h"

namespace kivora {

using namespace studylook;

TranslationQuizScreen::TranslationQuizScreen(Context &ctx, QWidget *parent)
    : ChoiceQuizScreen(ctx, parent, StudyMode::Translation, QStringLiteral("translationQuizScreen"),
                       QStringLiteral("listr"))
{
    for (int n = 0; n < 4; ++n) {
        for (int i = 0; i < rows(); ++i) {
            LabelButton *l = addChoice(n, i);
            l->setFont(uiFont(rowPoint, false));
            l->setGeometry(QRect(150, 2 + 21 * n, 210, 20));
            l->setIndent(2);
        }
    }
    // Tab takes a question's four choices together, then the next question,
    // in the order of their numbers.
    QList<QWidget *> sequence;
    for (int i = 0; i < rows(); ++i)
        for (const auto &column : choices)
            sequence.append(column[size_t(i)]);
    kit_.addReadingSequence(sequence);
    groupChoices();
    orderForReading();
}

void TranslationQuizScreen::markChoice(LabelButton *l, ChoiceColour c, bool pointed)
{
    setInk(l, c == ChoiceColour::Blue ? blue : c == ChoiceColour::Red ? red : black);
    // A choice the keyboard is on has the focus ring as its one mark.
    const bool ringed = l->hasFocus() && ScreenKit::keyboardCues();
    l->setBoxWidth(pointed && !ringed ? 1 : 0);
}

QWidget *TranslationQuizScreen::firstAnswer() const
{
    return choices[0].front();
}

void TranslationQuizScreen::showRow(int i, const RowView &r)
{
    for (int n = 0; n < 4; ++n) {
        LabelButton *l = choices[size_t(n)][size_t(i)];
        l->setText(r.choices[size_t(n)]);
        l->setAccessibleName(r.choices[size_t(n)]);
    }
    showChoices(i, r);
}

} // namespace kivora
