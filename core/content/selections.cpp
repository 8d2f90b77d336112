// SPDX-License-Identifier: GPL-3.0-or-later
#include "selections.h"

#include "content.h"

namespace kivora {

void shuffleTermSet(Selections &sel, RandomSource &rng)
{
    const int n = int(sel.termSet.size());
    // A distinct sample of all n indexes 0..n-1 is a permutation of them; an empty set yields an
    // empty sample and stays empty.
    const auto p = randomSample(rng, n - 1, 0, n, true);
    if (!p)
        return;
    std::vector<int> shuffled(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        shuffled[size_t(i)] = sel.termSet[size_t((*p)[size_t(i)])];
    sel.termSet = std::move(shuffled);
}

void sortCharRows(std::vector<Kanji> &rows, Section section, int lo, int hi)
{
    const auto value = [&](int r) { return rows[size_t(r)].score(section); };
    const int mid = (lo + hi) / 2;
    const int pivot = value(mid);
    int i = lo;
    int j = hi;
    for (;;) {
        // Scanning from both ends, rows above the pivot stay left and rows below it go right,
        // giving descending order; rows equal to the pivot are swapped too, which decides the tie
        // order.
        while (value(i) > pivot)
            ++i;
        while (value(j) < pivot)
            --j;
        if (i >= j)
            break;
        std::swap(rows[size_t(i)], rows[size_t(j)]);
        ++i;
        --j;
    }
    // Each side is sorted only while it still holds at least two rows.
    if (lo < i - 1)
        sortCharRows(rows, section, lo, i - 1);
    if (j + 1 < hi)
        sortCharRows(rows, section, j + 1, hi);
}

void buildOverallCharList(Selections &sel)
{
    // The identity list 1..582 in key order, which by the Kanji key rule is already descending by
    // total score.
    sel.charList.resize(charCount);
    for (int k = 0; k < charCount; ++k)
        sel.charList[size_t(k)] = k + 1;
    sel.charListCount = charCount;
}

void buildCategoryCharList(Selections &sel, const std::vector<Kanji> &kanjis)
{
    const Section section = charListKind(sel.charListType).section;
    // Sorts a copy so the content's kanjis stay in key order for lookups by key.
    std::vector<Kanji> rows = kanjis;
    sortCharRows(rows, section, 0, int(rows.size()) - 1);
    sel.charList.clear();
    for (const Kanji &k : rows) {
        // Kanji with a zero score in the section are left out, so charListCount can be below
        // charCount.
        if (k.score(section) != 0)
            sel.charList.push_back(k.key);
    }
    sel.charListCount = int(sel.charList.size());
}

} // namespace kivora
