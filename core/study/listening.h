// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/random.h"

#include <QString>

#include <array>
#include <vector>

namespace kivora {

// One syllable as it is heard. Spellings that only the writing tells apart
// are folded: yun and jun end in "vn" (ü), you in "iou", yi in "i", wu in
// "u", wei and dui in "uei"; the i of zhi, ri or si is "ɨ", a vowel that
// sounds like no other i and takes its colour from the initial.
struct Syllable {
    QString initial;     // "" for none (yi, wu, an)
    QString final;       // with v for ü
    int tone = 0;        // 1..4, 0 for the neutral tone
    bool rhotic = false; // ends in erhua: the r of na4r
    bool operator==(const Syllable &) const = default;
};

// How a term sounds, taken apart from its pinyin with tone digits. A neutral
// syllable carries no digit, or 5 or 0; an apostrophe only separates.
struct Sound {
    QString exact; // lower case, neutral digits and apostrophes dropped: "xi1an1", "ma"
    std::vector<Syllable> syllables;
};
Sound soundOf(const QString &pinyin);

// How far apart two sounds are to the ear, syllable by syllable: a changed
// tone is the smallest step, a changed initial or final a bigger one (a
// little smaller between those a Japanese ear confuses: zh/z, n/l, b/p, an/ang,
// i/ü); a syllable more or less costs a whole syllable.
namespace soundStep {
constexpr int tone = 2;
constexpr int near = 3;
constexpr int far = 4;
constexpr int syllable = 10;
} // namespace soundStep
int soundDistance(const Sound &a, const Sound &b);

// The pinyin as it is printed, with tone marks: "mai3" gives "mǎi",
// "lv3xing2" "lǚxíng", "na4r" "nàr"; a neutral syllable stays bare.
QString toneMarked(const QString &pinyin);

// Four terms to choose from by ear, in display order: the term itself and
// three that are hard to tell from it. Every term with the same syllables in
// other tones comes first (买/卖), then terms with as many syllables, near in
// soundDistance with some spread, then the others. No two of the four sound
// exactly alike (坐/做), and no written form shows twice.
using TermChoices = std::array<int, 4>;
TermChoices listeningChoices(int tkey, const Content &content, RandomSource &rng);

// The choices of every position of the working set, in one pass over the
// table's sounds.
std::vector<TermChoices> listeningChoiceSets(const std::vector<int> &set, const Content &content, RandomSource &rng);

} // namespace kivora
