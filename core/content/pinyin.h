// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace kivora {

// Pinyin as the term table writes it ("an1jing4", "Bei3jing1", "lv3xing2",
// "yi4si") and as a learner types it. One place for what a tone digit is and
// for the ways a typed text may differ from the table's in writing only.

// "1".."4": a tone digit. Other digits, full-width ones included, are not.
bool isToneDigit(QChar c);
// The tone digits of the pinyin, in order ("xue2xiao4" gives "24").
QString toneDigits(const QString &pinyin);
// The pinyin with every tone digit turned into one space ("an jing ").
QString toneBlanks(const QString &pinyin);

// Full-width ASCII (U+FF01..U+FF5E) as its half-width twin: what a Japanese
// input method types for letters, digits and signs.
QString halfWidth(QString text);
// ü, Ü and "u:" as the "v" the table writes for ü, in NFC.
QString umlautAsV(QString text);
// The text without any white space.
QString withoutSpaces(QString text);
// The text without any digit.
QString withoutDigits(QString text);

// The ways a loose reading sets aside, one bit each.
enum PinyinLooseness : unsigned {
    LooseCase = 1,   // "zhong1guo2" for "Zhong1guo2"
    LooseDigits = 2, // "xuexiao" for "xue2xiao4"
    LooseSpaces = 4, // "xue2 xiao4"
    LooseWidth = 8,  // "ｘｕｅ２"
    LooseUmlaut = 16 // "lü3xing2"
};
constexpr unsigned looseAll = LooseCase | LooseDigits | LooseSpaces | LooseWidth | LooseUmlaut;

// The text with the ways in `ways` set aside; the same reading applied to
// the typed text and to the table's pinyin lets them be compared.
QString looseReading(const QString &text, unsigned ways = looseAll);

} // namespace kivora
