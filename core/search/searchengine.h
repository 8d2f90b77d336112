// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/pinyin.h"
#include "core/content/random.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"

#include <QString>

#include <optional>

namespace kivora {

// The six searches. Each replaces the whole working term set with the
// matching terms and puts them in random order; no hit leaves it empty. The
// search screen reads its boxes' texts into the values they take.

// Terms whose pinyin or Japanese contains text, by plain code units: no
// trimming and no case or width folding; an empty text finds every term.
void searchFreeWord(Selections &sel, const Content &content, RandomSource &rng, const QString &text);

// Terms of genre 1..7; 0 finds the terms without a genre.
void searchGenre(Selections &sel, const Content &content, RandomSource &rng, int genre);

// Terms of count Chinese characters.
void searchCharCount(Selections &sel, const Content &content, RandomSource &rng, int count);

// Terms answered right at most threshold % of the times they were graded in
// quiz. Terms never graded there are not weak points.
void searchWeakPoint(Selections &sel, const LearnerRecord &record, RandomSource &rng, Quiz quiz, int threshold);

// Two-character terms whose tone digits read as a number are pattern (14
// for an1jing4, 4 for yi4si: a light tone has no digit; 0 for none at all).
void searchTone(Selections &sel, const Content &content, RandomSource &rng, int pattern);

// Largest count a random search can draw: the whole table.
inline constexpr int maxRandomCount = termCount;

// count (1..maxRandomCount) distinct terms drawn at random, already in random
// order. Another count changes nothing and returns false.
bool searchRandom(Selections &sel, RandomSource &rng, int count);

// How a free word was read when read exactly it found nothing.
struct LooseReading {
    bool written = false; // as the terms' written Chinese form
    unsigned ways = 0;    // else the PinyinLooseness ways set aside
};

// When the exact free word finds nothing: the terms found by the least loose
// reading that finds any, put in the working term set in random order like
// every search's. First the terms whose written Chinese form contains the
// text, else the terms whose pinyin contains it once the fewest of case,
// tone digits, spaces, full width and ü are set aside ("xuexiao" finds
// xue2xiao4 by setting the digits aside, "ｘｕｅ２" finds what "xue2" does).
// Nothing, and the term set unchanged, when no reading finds a term.
std::optional<LooseReading> searchFreeWordLoosely(Selections &sel, const Content &content, RandomSource &rng,
                                                  const QString &text);

// The line that says how the search was loosened and what it found
// ("大文字・声調の数字を無視して 1 語").
QString looseReadingLine(const LooseReading &reading, int found);

} // namespace kivora
