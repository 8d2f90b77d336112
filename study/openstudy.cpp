#include "openstudy.h"

#include "app/context.h"

namespace kivora {

void openStudy(Context &ctx, StudyMode mode, QWidget *parent)
{
    Q_UNUSED(mode);
    Q_UNUSED(parent);
    // The study screens are shown here once they exist.
    ctx.quizPhase = 1;
}

} // namespace kivora
