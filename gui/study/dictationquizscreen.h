// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "heardrows.h"
#include "typedquizscreen.h"

#include <memory>

namespace kivora {

// 聞いて書く: per row a play control and a box for the pinyin of what was
// heard; the term, its translation and its pinyin with tone marks are shown
// only once graded.
class DictationQuizScreen final : public TypedQuizScreen {
    Q_OBJECT
public:
    DictationQuizScreen(Context &ctx, QWidget *parent);
    ~DictationQuizScreen() override;

    // What opening plays: the first row, at once. False without sound.
    bool playFirst();

    std::vector<PictureButton *> playButtons;

protected:
    void showRow(int i, const RowView &row) override;
    void pageChanged() override;
    bool termHidden() const override { return session_.phase() == QuizPhase::Answering; }

private:
    std::unique_ptr<HeardRows> heard_;
};

} // namespace kivora
