// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace kivora {

// Leading-number parse used for every number held as text: leading blanks,
// an optional sign, digits and an optional fraction; anything after is
// ignored. "708 " -> 708, "" -> 0, "x" -> 0.
double leadingNumber(QStringView text);

// Rounds halves to the even neighbour, saturating at the qint64 range.
qint64 roundHalfEven(double value);

// leadingNumber rounded half-to-even and clamped to the 32-bit range.
qint32 leadingInt(QStringView text);

// The text with the full-width digits ０..９ and the full-width ％ replaced
// by their ASCII twins, as a Japanese input method types them by default.
// For condition texts that carry a number or a digit pattern; nothing else
// is folded.
QString asciiDigits(QString text);

} // namespace kivora
