// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace kivora {

// Ways a typed answer can differ from the expected one in writing only; they
// tell the learner what to type next time. A quiz grades its answers after
// folding full width and outer spaces (gradedAnswer), so from a quiz only
// the inner spaces, case, neutral digits and ü are left to find.
enum NotationSlip : unsigned {
    SlipCase = 1,    // "zhong1guo2" for "Zhong1guo2"
    SlipSpaces = 2,  // "jie2 guo3", a trailing space, an ideographic space
    SlipWidth = 4,   // full-width letters or digits ("１４")
    SlipNeutral = 8, // a 5 or 0 on a neutral-tone syllable ("yi4si5")
    SlipUmlaut = 16, // ü or u: where v is written ("lü3xing2")
};

// The slips that separate answer from expected when nothing else does: 0
// when the answer is right, and 0 when it is wrong in substance (another
// tone, another letter, a digit missing), however it is written.
unsigned notationSlips(const QString &answer, const QString &expected);

// A short note for the learner naming the slips ("大文字・空白に注意");
// empty for none.
QString notationNote(unsigned slips);

} // namespace kivora
