// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/random.h"

#include <QString>
#include <array>
#include <vector>

namespace kivora {

// How a term sounds, taken apart from its pinyin with tone digits. A neutral
// syllable carries no digit, so a syllable ends at its digit or at the end.
struct Sound {
    QString exact;    // the whole pinyin in lower case: "zuo4" (坐 and 做 alike)
    QString toneless; // without the tone digits: "nar" for na4r and na3r
    QString first;    // the first syllable without its tone: "yan" in yan3jing4
    QString final;    // that syllable without its initial: "an"
};
Sound soundOf(const QString &pinyin);

// The pinyin as it is printed, with tone marks: "mai3" gives "mǎi",
// "lv3xing2" "lǚxíng", "na4r" "nàr"; a neutral syllable stays bare.
QString toneMarked(const QString &pinyin);

// Four terms to choose from by ear, in display order: the term itself and
// three that are hard to tell from it. Distractors come first from terms with
// the same syllables in other tones (买/卖), then from terms whose first
// syllable is the same, then whose first syllable ends the same, then from
// the working set, then from the whole table. A term that sounds exactly the
// same (坐/做) is never one of them, and no written form shows twice.
using TermChoices = std::array<int, 4>;
TermChoices listeningChoices(int tkey, const std::vector<int> &set, const Content &content, RandomSource &rng);

// The choices of every position of the working set, in one pass over the
// table's sounds.
std::vector<TermChoices> listeningChoiceSets(const std::vector<int> &set, const Content &content, RandomSource &rng);

} // namespace kivora
