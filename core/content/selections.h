// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "content.h"
#include "random.h"

#include <QStringView>
#include <vector>

namespace kivora {

// The two program-wide selections handed from screen to screen.
struct Selections {
    // Working term set; an empty selection is one entry 0 with count 0.
    std::vector<int> termSet{0};
    int termSetCount = 0;
    // Current kanji list, in display order.
    std::vector<int> charList;
    int charListCount = 0;
    int charListType = 1;

    void setTermSet(const std::vector<int> &keys);
};

// New random order for termSet; termSetCount unchanged.
void shuffleTermSet(Selections &sel, RandomSource &rng);

// Descending quicksort of rows lo..hi by the number in `field`. Its tie
// order is part of the behaviour, so it must stay exactly this algorithm.
void sortCharRows(std::vector<CharRow> &rows, int field, int lo, int hi);

void buildOverallCharList(Selections &sel);
void buildCategoryCharList(Selections &sel, const std::vector<CharRow> &charTable);

// Whole pages of pageSize items needed for count items: 0 for none.
constexpr int pagesFor(int count, int pageSize)
{
    return count <= 0 || pageSize <= 0 ? 0 : (count + pageSize - 1) / pageSize;
}

// Number of items of a comma-separated text: commas + 1.
int countListItems(QStringView text);

} // namespace kivora
