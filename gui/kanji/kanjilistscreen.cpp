#include "frmlistc.h"

#include "kit/context.h"
#include "frmchar.h"

namespace kivora {

FrmListC::FrmListC(Context &ctx, QWidget *parent) : KanjiListScreen(ctx, parent, QStringLiteral("listc"), 2)
{
    setObjectName(QStringLiteral("frmListC"));
    lblCountPrefix = addLabel(QStringLiteral("lblCountPrefix"), QStringLiteral("総漢字数："), QRect(500, 51, 100, 24));
    lblCount = addLabel(QStringLiteral("lblCount"), QString(), QRect(596, 51, 48, 24));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCountSuffix = addLabel(QStringLiteral("lblCountSuffix"), QStringLiteral("問"), QRect(646, 51, 24, 24));
    lblCPagenum = addLabel(QStringLiteral("lblCPagenum"), QString(), QRect(356, 551, 50, 24));
    lblCPagenum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTPagenum = addLabel(QStringLiteral("lblTPagenum"), QString(), QRect(407, 551, 40, 24));
    lblPage = addLabel(QStringLiteral("lblPage"), QStringLiteral("page"), QRect(449, 551, 44, 24));
}

void FrmListC::init()
{
    setAccessibleName(lblType->text());
    startPaging();
    lblCount->setText(QString::number(ctx_.charListCount));
    lblTPagenum->setText(u'/' + QString::number(pageCount_));
    fillPage();
}

QString FrmListC::latterText(int, int ckey) const
{
    return ctx_.content.kanji(ckey, ctx_.charListType);
}

void FrmListC::pageShown()
{
    lblCPagenum->setText(QString::number(page_));
}

void prepareCharList(Context &ctx, FrmListC &list, int type)
{
    ctx.charListType = type;
    if (type == 1)
        buildOverallCharList(ctx);
    else
        buildCategoryCharList(ctx, ctx.content.charTable);
    list.lblType->setText(charListKind(type).caption);
    FrmChar::setFrmChar_maxcno(ctx, ctx.charListCount - 1);
    list.init();
}

} // namespace kivora
