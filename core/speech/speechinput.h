// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kivora {

// What the pinyin voice is given for a term's pinyin from the term table
// ("an1jing4", "yi4si", "Bei3jing1", "lv3xing2", "yi4dian3r").
//
// The voice reads tone digits 1-4 and 5 for the neutral tone. A word made only of
// digitless syllables ("ma") would be read with a first tone, so the last syllable
// of a word always gets its digit; digitless syllables inside a word are already
// read as neutral, with the pitch their neighbour gives them.
//
// An erhua "r" is not a syllable of its own: the result keeps it as a bare "r"
// right after the last tone digit, on a syllable already respelled the way it is
// said ("yi4dian3r" -> "yi4dia3r", "wan2r" -> "wa2r"). The voice alone would
// read that "r" as an extra neutral "er"; Synthesizer turns it into an r-coloured
// ending of the syllable instead (see isErhuaInput).
QString speechInput(const QString &pinyin);

// True if speechInput() ended the input with an erhua "r".
bool isErhuaInput(const QString &input);

} // namespace kivora
