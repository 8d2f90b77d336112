// SPDX-License-Identifier: GPL-3.0-or-later
#include "selections.h"

#include "content.h"
#include "textnum.h"

#include <cmath>

namespace kivora {

void Selections::setTermSet(const std::vector<int> &keys)
{
    termSet = keys.empty() ? std::vector<int>{0} : keys;
    termSetCount = int(keys.size());
}

void shuffleTermSet(Selections &sel, RandomSource &rng)
{
    const int n = int(sel.termSet.size());
    const auto p = randomSample(rng, n - 1, 0, n, true);
    if (!p)
        return;
    std::vector<int> shuffled(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        shuffled[size_t(i)] = sel.termSet[size_t((*p)[size_t(i)])];
    sel.termSet = std::move(shuffled);
}

void sortCharRows(std::vector<CharRow> &rows, int field, int lo, int hi)
{
    const auto value = [&](int r) { return leadingNumber(rows[size_t(r)][size_t(field)]); };
    const int mid = (lo + hi) / 2;
    const double pivot = double(roundHalfEven(value(mid)));
    int i = lo;
    int j = hi;
    for (;;) {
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
    if (lo < i - 1)
        sortCharRows(rows, field, lo, i - 1);
    if (j + 1 < hi)
        sortCharRows(rows, field, j + 1, hi);
}

void buildOverallCharList(Selections &sel)
{
    sel.charList.resize(charCount);
    for (int k = 0; k < charCount; ++k)
        sel.charList[size_t(k)] = k + 1;
    sel.charListCount = charCount;
}

void buildCategoryCharList(Selections &sel, const std::vector<CharRow> &charTable)
{
    const int field = charListKind(sel.charListType).field;
    std::vector<CharRow> charRows = charTable;
    const int last = int(charRows.size()) - 1;
    sortCharRows(charRows, field, 1, last);
    sel.charList.clear();
    for (int b = 1; b <= last; ++b) {
        if (leadingNumber(charRows[size_t(b)][size_t(field)]) != 0)
            sel.charList.push_back(int(leadingNumber(charRows[size_t(b)][CKey])));
    }
    sel.charListCount = int(sel.charList.size());
}

int countListItems(QStringView text)
{
    return int(text.count(u',')) + 1;
}

} // namespace kivora
