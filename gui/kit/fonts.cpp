// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>

namespace kivora {

namespace {
// The single family every kit font asks for; fonts.h names the fonts that stand in for it.
const QString family = QStringLiteral("ＭＳ Ｐゴシック");
}

void setupFonts()
{
    // Listed substitutes are tried in order when the requested family is missing.
    QFont::insertSubstitutions(
        family, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")});
    // Application default: 12-point bold, uiFont's defaults.
    QApplication::setFont(uiFont());
}

QFont uiFont(qreal pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace kivora
