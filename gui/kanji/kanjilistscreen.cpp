// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanjilistscreen.h"

#include "gui/kit/context.h"

namespace kivora {

// Passes the list background "listc" and the frequency-order help topic to the base, which builds
// the ten rows, the paging bar, help and exit; this constructor adds only the total count and the
// page counter.
KanjiListScreen::KanjiListScreen(Context &ctx, QWidget *parent)
    : KanjiPagesScreen(ctx, parent, QStringLiteral("listc"), help::KanjiOrders)
{
    setObjectName(QStringLiteral("kanjiListScreen"));
    countPrefix = addLabel(QStringLiteral("countPrefix"), QStringLiteral("総漢字数："), QRect(500, 51, 100, 24));
    // Right-aligned so the number ends against the "字" suffix placed just after it at x 646.
    countLabel = addLabel(QStringLiteral("countLabel"), QString(), QRect(596, 51, 48, 24));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countSuffix = addLabel(QStringLiteral("countSuffix"), QStringLiteral("字"), QRect(646, 51, 24, 24));
    currentPageLabel = addLabel(QStringLiteral("currentPageLabel"), QString(), QRect(356, 551, 50, 24));
    currentPageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageCountLabel = addLabel(QStringLiteral("pageCountLabel"), QString(), QRect(407, 551, 40, 24));
    pageSeparator = addLabel(QStringLiteral("pageSeparator"), QStringLiteral("ページ"), QRect(449, 551, 56, 24));
}

void KanjiListScreen::init()
{
    listTitle->setText(charListKind(ctx_.selections.charListType).caption);
    setAccessibleName(listTitle->text());
    // startPaging sets page 1 and pageCount_ from charListCount, so it must run before the page
    // count is written below.
    startPaging();
    countLabel->setText(QString::number(ctx_.selections.charListCount));
    // For three pages this reads "/3"; it is written once here, since the count does not change
    // while paging.
    pageCountLabel->setText(u'/' + QString::number(pageCount_));
    // fillPage ends by calling pageShown, which writes the current page number.
    fillPage();
}

// The unnamed position is unused: the column shows the kanji's score in the section of the current
// list kind.
QString KanjiListScreen::latterText(int, int ckey) const
{
    // As the table has always written a score: a space after the number.
    return QString::number(ctx_.content.kanji(ckey).score(charListKind(ctx_.selections.charListType).section)) + u' ';
}

void KanjiListScreen::pageShown()
{
    currentPageLabel->setText(QString::number(page_));
}

void prepareCharList(Context &ctx, KanjiListScreen &list, int type)
{
    // Stored first because the build functions work on ctx.selections and init reads charListType
    // for the caption.
    ctx.selections.charListType = type;
    if (type == 1)
        buildOverallCharList(ctx.selections);
    else
        buildCategoryCharList(ctx.selections, ctx.content.kanjis);
    // init runs after the build so that charListCount and the caption match the new order.
    list.init();
}

} // namespace kivora
