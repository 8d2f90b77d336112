// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

namespace kivora {

// The UI asks for ＭＳ Ｐゴシック; on this platform it is substituted by
// IPA P Gothic, drawn to the same metrics, with Noto Sans CJK JP behind it.
void setupFonts();
QFont uiFont(qreal pointSize = 12, bool bold = true);

} // namespace kivora
