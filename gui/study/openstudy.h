// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"

class QLabel;
class QWidget;

namespace kivora {

class Context;
struct LearnerRecord;

// Opens a study screen over parent on the current termSet, prepares it and
// shows it modally through the context's screen host. Returns when the
// learner has left it.
void openStudy(Context &ctx, StudyMode mode, QWidget *parent);

// openStudy, and when a grading there opened the pinyin quiz tells the
// learner so, once, and returns true; the opener then shows its button.
bool openStudyTellingUnlock(Context &ctx, StudyMode mode, QWidget *parent);

// The line standing where the pinyin quiz's button will be: how far off it
// is ("声調 48 %／51 % で解放"), shown and read as the record stands now.
void showPinyinQuizProgress(QLabel *line, const LearnerRecord &record);

} // namespace kivora
