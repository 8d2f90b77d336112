// SPDX-License-Identifier: GPL-3.0-or-later
#include "openstudy.h"

#include "gui/kit/context.h"
#include "studyscreen.h"

#include <type_traits>

namespace kivora {

namespace {
template <class Screen> void run(Context &ctx, QWidget *parent)
{
    Screen screen(ctx, parent);
    // A quiz starts through init (the translation quiz builds its choices
    // there); the answer list prepares itself as it loads.
    if constexpr (std::is_base_of_v<QuizScreen, Screen>)
        screen.init();
    ctx.showModal(screen);
}
} // namespace

void openStudy(Context &ctx, StudyMode mode, QWidget *parent)
{
    ctx.quizPhase = 1;
    switch (mode) {
    case StudyMode::AnswerList:
        return run<AnswerListScreen>(ctx, parent);
    case StudyMode::Tone:
        return run<ToneQuizScreen>(ctx, parent);
    case StudyMode::Pinyin:
        return run<PinyinQuizScreen>(ctx, parent);
    case StudyMode::Translation:
        return run<TranslationQuizScreen>(ctx, parent);
    }
}

} // namespace kivora
