#pragma once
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

} // namespace kivora
