// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "choicequizscreen.h"

namespace kivora {

// The translation quiz: four translations per row.
class TranslationQuizScreen final : public ChoiceQuizScreen {
    Q_OBJECT
public:
    TranslationQuizScreen(Context &ctx, QWidget *parent);

protected:
    void showRow(int i, const RowView &row) override;
    QWidget *firstAnswer() const override;
    void markChoice(LabelButton *choice, ChoiceColour c, bool pointed) override;
};

} // namespace kivora
