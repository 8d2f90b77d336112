// SPDX-License-Identifier: GPL-3.0-or-later
#include "openstudy.h"

#include "answerlistscreen.h"
#include "dictationquizscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/screen.h"
#include "listeningquizscreen.h"
#include "pinyinquizscreen.h"
#include "tonequizscreen.h"
#include "translationquizscreen.h"

#include <QLabel>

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

// A quiz whose questions are heard: the first is heard as it opens; without
// sound there is nothing to answer, and the opener says so in one quiet line.
template <class Screen> void runHeard(Context &ctx, QWidget *parent, const QString &withoutSound)
{
    Screen screen(ctx, parent);
    screen.init();
    if (!screen.playFirst()) {
        if (auto *opener = qobject_cast<ScreenDialog *>(parent))
            opener->kit().showNote(withoutSound);
        return;
    }
    ctx.showModal(screen);
}
} // namespace

void openStudy(Context &ctx, StudyMode mode, QWidget *parent)
{
    switch (mode) {
    case StudyMode::AnswerList:
        return run<AnswerListScreen>(ctx, parent);
    case StudyMode::Tone:
        return run<ToneQuizScreen>(ctx, parent);
    case StudyMode::Pinyin:
        return run<PinyinQuizScreen>(ctx, parent);
    case StudyMode::Translation:
        return run<TranslationQuizScreen>(ctx, parent);
    case StudyMode::Listening:
        return runHeard<ListeningQuizScreen>(ctx, parent, QStringLiteral("聞き取りには音声が必要です"));
    case StudyMode::Dictation:
        return runHeard<DictationQuizScreen>(ctx, parent, QStringLiteral("聞いて書くには音声が必要です"));
    }
}

bool openStudyTellingUnlock(Context &ctx, StudyMode mode, QWidget *parent)
{
    const bool before = pinyinQuizUnlocked(ctx.record);
    openStudy(ctx, mode, parent);
    if (before || !pinyinQuizUnlocked(ctx.record))
        return false;
    ctx.prompter->message(parent, QStringLiteral("ﾋﾟﾝｲﾝの問題が解放されました。\n"
                                                 "「ﾋﾟﾝｲﾝを解答」で音節ごとに声調の数字を付けて答えます。"));
    return true;
}

void showPinyinQuizProgress(QLabel *line, const LearnerRecord &record)
{
    line->setText(pinyinQuizProgress(record));
    line->setAccessibleName(line->text());
}

} // namespace kivora
