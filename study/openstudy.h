#pragma once

class QWidget;

namespace kivora {

class Context;

// The four study screens, by the mode the learner picks.
enum class StudyMode {
    AnswerList,  // frmListDui, 答えを確認
    Tone,        // frmListP2, 声調を解答
    Pinyin,      // frmListP1, ピンインを解答
    Translation, // frmListR, 日本語訳を解答
};

// Opens a study screen over parent on the current termSet: sets quizPhase to
// 1, prepares the screen and shows it modally through the context's screen
// host. Returns when the learner has left it.
void openStudy(Context &ctx, StudyMode mode, QWidget *parent);

} // namespace kivora
