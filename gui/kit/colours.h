// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>

namespace kivora {

// The colours of the pictures (tools/art/common.py), for what the program
// paints itself: focus marks and message boxes.
namespace colours {
constexpr QRgb paper = qRgb(253, 248, 236);
constexpr QRgb ink = qRgb(46, 38, 52);
constexpr QRgb vermilion = qRgb(214, 69, 44);
constexpr QRgb vermilionDark = qRgb(170, 45, 30);
constexpr QRgb lavender = qRgb(231, 225, 250);
constexpr QRgb lavenderEdge = qRgb(170, 152, 222);
constexpr QRgb lavenderLit = qRgb(160, 130, 236);
constexpr QRgb violetText = qRgb(60, 44, 112);
} // namespace colours

} // namespace kivora
