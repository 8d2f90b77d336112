// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "content.h"
#include "random.h"

#include <vector>

namespace kivora {

// The two program-wide selections handed from screen to screen.
struct Selections {
    // Working term set: the term keys a study screen works on, in the order
    // it shows them.
    std::vector<int> termSet;
    // Current kanji list, in display order.
    std::vector<int> charList;
    int charListCount = 0;
    int charListType = 1;
};

// New random order for termSet.
void shuffleTermSet(Selections &sel, RandomSource &rng);

// Descending quicksort of rows lo..hi by their score in section. Its tie
// order is part of the behaviour, so it must stay exactly this algorithm.
void sortCharRows(std::vector<Kanji> &rows, Section section, int lo, int hi);

void buildOverallCharList(Selections &sel);
void buildCategoryCharList(Selections &sel, const std::vector<Kanji> &kanjis);

// Whole pages of pageSize items needed for count items: 0 for none.
constexpr int pagesFor(int count, int pageSize)
{
    return count <= 0 || pageSize <= 0 ? 0 : (count + pageSize - 1) / pageSize;
}

} // namespace kivora
