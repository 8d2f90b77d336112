// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dailyscreens.h"

#include <array>

namespace kivora {

// 今日の学習: today's review, today's new terms and a listening round of what
// was studied, one after another, each opened with Enter on the step that
// has the focus; then the day's close. Before the first step it says how
// long the day will take, from the learner's own pace.
class TodayScreen : public PaperScreen {
    Q_OBJECT
public:
    enum Step { Review, NewTerms, Listening, Close, stepCount };
    TodayScreen(Context &ctx, QWidget *parent);

    void openStep(int step);
    // The figures of each step as the record stands; the focus on the first
    // step not taken yet.
    void refresh();

    std::array<PictureButton *, stepCount> stepButtons{};
    std::array<QLabel *, stepCount> stepCounts{};

private:
    std::array<bool, stepCount> taken_{};
};

// 今日のまとめ: what the day came to, what tomorrow holds, the days in a row.
class DayCloseScreen : public PaperScreen {
    Q_OBJECT
public:
    DayCloseScreen(Context &ctx, QWidget *parent);
};

} // namespace kivora
