// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPixmap>
#include <QSize>

namespace kivora {

// A menu pill of any width in the look of the button pictures: lavender,
// a triangle at its left end; lit, deeper with a white triangle. Drawn here
// because its width follows a caption whose figures change.
QPixmap menuPill(QSize size, bool lit);

} // namespace kivora
