// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanjilogic.h"

#include <QStringList>

#include <algorithm>

namespace kivora {

int kanjiListPages(int count)
{
    return std::max(1, pagesFor(count, rowsPerPage));
}

int charAt(const Selections &sel, int position)
{
    // Checks against both charListCount and the stored list's size, so a count larger than the
    // list still yields 0 instead of reading past its end.
    if (position < 0 || position >= sel.charListCount || position >= int(sel.charList.size()))
        return 0;
    return sel.charList[size_t(position)];
}

PageNav pageNav(int page, int pageCount)
{
    // Returns {next, before}: a single page offers neither button; page 1 of 3 gives next only,
    // page 3 of 3 before only, page 2 both.
    if (pageCount <= 1)
        return {false, false};
    if (page <= 1)
        return {true, false};
    if (page >= pageCount)
        return {false, true};
    return {true, true};
}

QString rankText(int position)
{
    // Position is 0-based but shown 1-based: 0 gives "第1位.".
    return QStringLiteral("第%1位.").arg(position + 1);
}

QString cardRankText(int position, int count)
{
    return QStringLiteral("%1/%2位").arg(position + 1).arg(count);
}

PentaChart pentaChart(const Content &c, int ckey)
{
    PentaChart chart;
    const Kanji &k = c.kanji(ckey);
    // The related-terms axis counts the kanji's terms, capped at maxTermAxisLevel (12 terms plot
    // as 10). The other four axes come from k.level, in the order chartDescription names them.
    const int t = qMin(int(k.terms.size()), maxTermAxisLevel);
    chart.levels = {k.level(Section::Total), k.level(Section::Listen), t, k.level(Section::ReadWord),
                    k.level(Section::ReadSentence)};
    for (int axis = 0; axis < 5; ++axis) {
        // The label shows the level as given, while the vertex uses it clamped to 0..10, so a
        // level of 12 reads "12" but is plotted at 10.
        chart.labels[size_t(axis)] = QString::number(chart.levels[size_t(axis)]);
        chart.vertices[size_t(axis)] = c.pentaPoint(axis, qBound(0, chart.levels[size_t(axis)], 10));
    }
    return chart;
}

QString chartDescription(const PentaChart &chart)
{
    static const char *const names[5] = {"総合", "ヒアリング", "関連単語", "筆記単語", "筆記文"};
    QStringList parts;
    for (int axis = 0; axis < 5; ++axis)
        parts << QString::fromUtf8(names[axis]) + u' ' + QString::number(chart.levels[size_t(axis)]);
    return parts.join(QStringLiteral("、"));
}

const Top10List &top10List(int entry)
{
    // Counted from the 51st exam (16 November 2003); equal counts keep this order.
    static const std::array<Top10List, 3> lists{{
        {QStringLiteral("最重要漢字TOP10"),
         {2, 1, 3, 6, 8, 10, 22, 11, 15, 26},
         {56, 46, 38, 36, 30, 27, 27, 26, 26, 24}},
        {QStringLiteral("ヒアリング漢字TOP10"),
         {12, 13, 9, 25, 181, 147, 7, 62, 58, 4},
         {14, 13, 13, 12, 12, 12, 11, 10, 10, 10}},
        {QStringLiteral("筆記TOP10"), {33, 35, 37, 96, 40, 16, 18, 27, 343, 38}, {11, 9, 9, 9, 8, 8, 7, 7, 7, 7}},
    }};
    // An entry outside 1..3 falls to the nearest list: 0 gives the first, 5 the third.
    return lists[size_t(qBound(1, entry, 3) - 1)];
}

const QString &examComment(int index)
{
    static const std::array<QString, 4> comments{
        QStringLiteral(
            "2003年11月16日に行われた第51回中国語検定試験三級を分析しました。本試験中に何回その漢字が出現したか"
            "も網羅しているので、絶対必須となる最重要漢字を統計的にチェックできます！"),
        QStringLiteral(
            "ヒアリングでも筆記でも出題される最重要漢字TOP10です。各漢字ごとにヒアリング・筆記合計の出現回数を"
            "表示しています。聞き取り、読みともに完璧にしておきましょう！"),
        QStringLiteral(
            "ヒアリングで頻出となる漢字です。各漢字ごとにヒアリングでの出現回数を表示しています。特にピンイン問題"
            "は完璧になるまで解きましょう。"),
        QStringLiteral(
            "筆記で頻出となる漢字です。各漢字ごとに筆記での出現回数を表示しています。特に日本語訳問題は完璧になる"
            "まで解きましょう。"),
    };
    // An index outside 0..3 is clamped the same way, so -1 gives the bare-menu comment.
    return comments[size_t(qBound(0, index, 3))];
}

} // namespace kivora
