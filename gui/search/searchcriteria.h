// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/record/quizzes.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivora {

// What the search boxes' texts ask of the engine. The boxes can be typed
// into, so a text need not be one of their items; the four that read a
// number or a digit pattern take full-width digits and ％ as their ASCII
// twins, as a Japanese input method types them.

// The genre a text names exactly among genreNames 1..7; 0 (the terms
// without a genre) when it names none.
int genreOf(const QString &text, const QStringList &genreNames);

// "2文字" is 2; a text that is no count gives 0, which no term has.
int charCountOf(const QString &text);

// "ピンイン正答率30%以下" is the pinyin quiz at 30; a text without
// "ピンイン" is the translation quiz ("日訳正答率30%以下").
struct WeakPoint {
    Quiz quiz = Quiz::Translation;
    int threshold = 0;
};
WeakPoint weakPointOf(const QString &text);

// "1声＋4声" is 14, "4声＋軽声" is 4 (a light tone has no digit); a text
// that is no pattern of tones 1..4 gives -1, which no term has.
int tonePatternOf(const QString &text);

// "10問" is 10; nothing when it is not a count the table can give (outside
// 1..517).
std::optional<int> randomCount(const QString &text);

} // namespace kivora
