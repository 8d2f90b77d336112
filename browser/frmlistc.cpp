/*
 * A kanji list screen: it lays out a count line and a page line beside the inherited list, shows
 * the current list's total and page count when opened, and takes each row's latter text from the
 * built-in kanji content under the current list type.
 */
#include "frmlistc.h"

#include "app/context.h"

namespace kivora {

// The count labels share one row at y 58 and the page labels the row below at y 86; the number
// labels are right-aligned so their digits end against the suffix labels to their right.
FrmListC::FrmListC(Context &ctx, QWidget *parent) : KanjiListScreen(ctx, parent, QStringLiteral("listc"), 2)
{
    setObjectName(QStringLiteral("frmListC"));
    lblCountPrefix = addLabel(QStringLiteral("lblCountPrefix"), QStringLiteral("総漢字数："), QRect(500, 58, 100, 24));
    lblCount = addLabel(QStringLiteral("lblCount"), QString(), QRect(600, 58, 44, 24));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCountSuffix = addLabel(QStringLiteral("lblCountSuffix"), QStringLiteral("問"), QRect(646, 58, 24, 24));
    lblCPagenum = addLabel(QStringLiteral("lblCPagenum"), QString(), QRect(560, 86, 40, 24));
    lblCPagenum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTPagenum = addLabel(QStringLiteral("lblTPagenum"), QString(), QRect(601, 86, 43, 24));
    lblPage = addLabel(QStringLiteral("lblPage"), QStringLiteral("page"), QRect(646, 86, 44, 24));
}

void FrmListC::init()
{
    setAccessibleName(lblType->text());
    // startPaging comes first; the total page label reads pageCount_ after it and fillPage runs
    // last.
    startPaging();
    lblCount->setText(QString::number(ctx_.charListCount));
    // Written as "/N" so it reads straight after the current page number just left of it, e.g. "3"
    // then "/12".
    lblTPagenum->setText(u'/' + QString::number(pageCount_));
    fillPage();
}

QString FrmListC::latterText(int, int ckey) const
{
    return ctx_.content.kanji(ckey, ctx_.charListType);
}

void FrmListC::pageShown()
{
    // Only the current page number is rewritten here; the total stays as init set it.
    lblCPagenum->setText(QString::number(page_));
}

} // namespace kivora
