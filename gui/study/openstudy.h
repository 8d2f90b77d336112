#pragma once
#include "core/study/quizsession.h"

class QWidget;

namespace kivora {

class Context;

// Opens a study screen over parent on the current termSet, prepares it and
// shows it modally through the context's screen host. Returns when the
// learner has left it.
void openStudy(Context &ctx, StudyMode mode, QWidget *parent);

} // namespace kivora
