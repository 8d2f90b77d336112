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

// The six searches. Each takes the text of its box as typed or picked,
// replaces the whole working term set with the matching terms and puts them
// in random order. No hit leaves termSetCount 0 and termSet {0}.
// The four that read a number or a digit pattern (random, character count,
// weak point, tone) take full-width digits and ％ as their ASCII twins: a
// Japanese input method types them so. The free word is matched exactly.

// Terms whose pinyin or Japanese contains text, by plain code units: no
// trimming and no case or width folding; an empty text finds every term.
void searchFreeWord(Selections &sel, const Content &content, RandomSource &rng, const QString &text);

// Terms of the genre named exactly by text; a text that names none of the
// seven genres finds the terms without a genre.
void searchGenre(Selections &sel, const Content &content, RandomSource &rng, const QString &text);

// Terms whose character count is text without its "文字" ("2文字").
void searchCharCount(Selections &sel, const Content &content, RandomSource &rng, const QString &text);

// Terms answered right at most T% of the times they were graded, in the
// pinyin quiz when text names "ピンイン", otherwise in the translation quiz
// ("日訳正答率30%以下"). Terms never graded there are not weak points.
void searchWeakPoint(Selections &sel, const LearnerRecord &record, RandomSource &rng, const QString &text);

// Two-character terms whose tone digits are exactly the pattern of text
// ("1声＋4声" is 14, "4声＋軽声" is 4: a light tone has no digit).
void searchTone(Selections &sel, const Content &content, RandomSource &rng, const QString &text);

// The number of terms a random search of text asks for ("10問" is 10), or
// nothing when it is not a count the table can give (outside 1..517).
std::optional<int> randomCount(const QString &text);

// N distinct terms drawn at random, already in random order. A text without
// a usable count (see randomCount) changes nothing and returns false.
bool searchRandom(Selections &sel, RandomSource &rng, const QString &text);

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
