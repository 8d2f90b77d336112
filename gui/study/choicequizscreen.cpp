// SPDX-License-Identifier: GPL-3.0-or-later
#include "choicequizscreen.h"

namespace kivora {

// Sizes the per-row state to rows(): no row picked, no choice under the pointer (-1), and four
// Black colours for each row.
ChoiceQuizScreen::ChoiceQuizScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name,
                                   const QString &background)
    : QuizScreen(ctx, parent, mode, name, background), picked_(size_t(rows())), pointed_(size_t(rows()), -1),
      colours_(size_t(rows()) * 4, ChoiceColour::Black), hand_(ScreenKit::handCursor())
{
    // The kit's bare reset drops every hover mark but keeps the colours as last shown.
    kit_.setBareReset([this] { pointAtBackground(); });
}

LabelButton *ChoiceQuizScreen::addChoice(int n, int i)
{
    auto *l = new LabelButton(rowGroups[size_t(i)]);
    // Names are counted from 1: choice n=0 of row 2 is "choice1(2)".
    l->setObjectName(QStringLiteral("choice%1(%2)").arg(n + 1).arg(i));
    kit_.setHandCursor(l);
    connect(l, &LabelButton::clicked, this, [this, n, i] { pickChoice(n, i); });
    connect(l, &LabelButton::hovered, this, [this, n, i] { pointAtChoice(n, i); });
    choices[size_t(n)].push_back(l);
    return l;
}

void ChoiceQuizScreen::groupChoices()
{
    for (int i = 0; i < rows(); ++i)
        kit_.addChoiceGroup(
            {choices[0][size_t(i)], choices[1][size_t(i)], choices[2][size_t(i)], choices[3][size_t(i)]});
}

// Once the session is all right the choices no longer change; otherwise the whole row is
// recoloured so that only choice n is blue, and the hover frame stays where pointed_ has it.
void ChoiceQuizScreen::pickChoice(int n, int i)
{
    if (session_.phase() == QuizPhase::AllRight)
        return;
    for (int o = 0; o < 4; ++o) {
        LabelButton *l = choices[size_t(o)][size_t(i)];
        const ChoiceColour c = o == n ? ChoiceColour::Blue : ChoiceColour::Black;
        // Four colours per row: row 2, choice 3 sits at 2*4+3 = 11.
        colours_[size_t(i * 4 + o)] = c;
        markChoice(l, c, pointed_[size_t(i)] == o);
        l->setAccessibleDescription(o == n ? QStringLiteral("選択中") : QString());
    }
    picked_[size_t(i)] = n;
}

// Repaints the row from colours_, so the hover mark moves without touching the pick.
void ChoiceQuizScreen::pointAtChoice(int n, int i)
{
    if (session_.phase() == QuizPhase::AllRight)
        return;
    pointed_[size_t(i)] = n;
    for (int o = 0; o < 4; ++o)
        markChoice(choices[size_t(o)][size_t(i)], colours_[size_t(i * 4 + o)], o == n);
}

void ChoiceQuizScreen::pointAtBackground()
{
    for (int i = 0; i < rows(); ++i) {
        pointed_[size_t(i)] = -1;
        for (int o = 0; o < 4; ++o)
            markChoice(choices[size_t(o)][size_t(i)], colours_[size_t(i * 4 + o)], false);
    }
}

void ChoiceQuizScreen::answersGraded()
{
    // A mark left from the last hover would outlive its meaning.
    pointAtBackground();
}

// One entry per row; picked stays empty where no choice is blue.
RowAnswers ChoiceQuizScreen::rowAnswers() const
{
    RowAnswers out;
    out.reserve(picked_.size());
    for (const std::optional<int> &p : picked_)
        out.push_back({.typed = {}, .picked = p});
    return out;
}

void ChoiceQuizScreen::showChoices(int i, const RowView &r)
{
    // The pick is rebuilt below from the session's colours: a pick outlives a page change only if
    // the session reports it blue.
    picked_[size_t(i)].reset();
    pointed_[size_t(i)] = -1; // a hover mark belongs to the page it was drawn on
    const bool done = session_.phase() == QuizPhase::AllRight;
    for (int n = 0; n < 4; ++n) {
        LabelButton *l = choices[size_t(n)][size_t(i)];
        // An empty row shows all four choices black and disabled.
        const ChoiceColour c = r.filled ? r.colours[size_t(n)] : ChoiceColour::Black;
        l->setEnabled(r.filled);
        // The hand shows only on a filled row while the quiz is not all right.
        l->setCursor(r.filled && !done ? hand_ : QCursor(Qt::ArrowCursor));
        colours_[size_t(i * 4 + n)] = c;
        markChoice(l, c, false);
        if (c == ChoiceColour::Blue)
            picked_[size_t(i)] = n;
        l->setAccessibleDescription(c == ChoiceColour::Blue  ? QStringLiteral("選択中")
                                    : c == ChoiceColour::Red ? QStringLiteral("正答")
                                                             : QString());
    }
    showMark(i, r);
}

} // namespace kivora
