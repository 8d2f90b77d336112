// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"

class QWidget;

namespace kivora {

class Context;

// Opens a study screen over parent on the current termSet: sets quizPhase to
// 1, prepares the screen and shows it modally through the context's screen
// host. Returns when the learner has left it.
void openStudy(Context &ctx, StudyMode mode, QWidget *parent);

} // namespace kivora
