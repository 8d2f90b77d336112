// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"

#include <functional>

class QWidget;

namespace kivora {

class Context;

// Opens a study screen over parent on the current termSet, prepares it and
// shows it modally through the context's screen host. Returns when the
// learner has left it.
void openStudy(Context &ctx, StudyMode mode, QWidget *parent);

// openStudy, and when a grading there opened the pinyin quiz (unlocked() was
// false before and is true after) tells the learner so, once, and returns
// true; the opener then shows the quiz's button.
bool openStudyTellingUnlock(Context &ctx, StudyMode mode, QWidget *parent, const std::function<bool()> &unlocked);

} // namespace kivora
