// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/selections.h"

#include <QPoint>
#include <QString>

#include <array>
#include <vector>

namespace kivora {

// Kanji lists show ten kanji a page: slots 0..4 down the left column, 5..9
// down the right.
constexpr int rowsPerPage = 10;

// Pages of a kanji list of count kanji: an empty list still shows its page 1.
int kanjiListPages(int count);
// 0-based list position shown in slot b of 1-based page p.
constexpr int listPosition(int page, int slot)
{
    return (page - 1) * rowsPerPage + slot;
}

// The kanji at 0-based position of the current list; 0 past its end.
int charAt(const Selections &sel, int position);

// Which paging buttons a page offers.
struct PageNav {
    bool next = false;
    bool before = false;
};
PageNav pageNav(int page, int pageCount);

QString rankText(int position);                // "第1位."
QString cardRankText(int position, int count); // "5/582位"

// The card's five-axis chart for one kanji: up (overall), upper left
// (listening), lower left (related terms, at most 10), lower right (word
// questions), upper right (sentence questions).
struct PentaChart {
    std::array<int, 5> levels{};
    std::array<QString, 5> labels; // the levels as the chart writes them
    std::array<QPoint, 5> vertices;
};
constexpr int maxTermAxisLevel = 10;
PentaChart pentaChart(const Content &c, int ckey);
// "総合 10、ヒアリング 10、関連単語 3、筆記単語 0、筆記文 10"
QString chartDescription(const PentaChart &chart);

// The three TOP10 lists of the 51st exam, entries 1..3 of the exam menu.
struct Top10List {
    QString title;
    std::array<int, 10> ckeys;
    std::array<int, 10> counts; // occurrences in that exam
};
const Top10List &top10List(int entry);
// Comment 0 for the bare menu, 1..3 for its entries.
const QString &examComment(int index);

} // namespace kivora
