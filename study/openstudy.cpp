/*
 * Opens one of four study screens by mode. It sets quizPhase to 1, builds the screen on the stack
 * over parent, and calls init on three of the four. It then blocks in showModal until the learner
 * leaves, and the screen is destroyed when its case ends.
 */
#include "openstudy.h"

#include "app/context.h"
#include "studyscreen.h"

namespace kivora {

void openStudy(Context &ctx, StudyMode mode, QWidget *parent)
{
    ctx.quizPhase = 1;
    switch (mode) {
    case StudyMode::AnswerList: {
        FrmListDui screen(ctx, parent); // prepares itself as it loads
        ctx.showModal(screen);
        break;
    }
    case StudyMode::Tone: {
        FrmListP2 screen(ctx, parent);
        screen.init();
        ctx.showModal(screen);
        break;
    }
    case StudyMode::Pinyin: {
        FrmListP1 screen(ctx, parent);
        screen.init();
        ctx.showModal(screen);
        break;
    }
    case StudyMode::Translation: {
        FrmListR screen(ctx, parent); // init builds the choices
        screen.init();
        ctx.showModal(screen);
        break;
    }
    }
}

} // namespace kivora
