// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "studyscreen.h"

#include <vector>

namespace kivora {

// The answer list: every term with its translation and pinyin, read only.
class AnswerListScreen final : public StudyScreen {
    Q_OBJECT
public:
    AnswerListScreen(Context &ctx, QWidget *parent);

    std::vector<QLabel *> translationLabels;
    std::vector<QLabel *> rightPinyin;

protected:
    void showRow(int i, const RowView &row) override;
};

} // namespace kivora
