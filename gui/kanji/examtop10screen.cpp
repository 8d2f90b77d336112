#include "frmexamlistc.h"

#include "kit/context.h"

namespace kivora {

FrmExamListC::FrmExamListC(Context &ctx, QWidget *parent) : KanjiListScreen(ctx, parent, QStringLiteral("examlistc"), 7)
{
    setObjectName(QStringLiteral("frmExamListC"));
}

void FrmExamListC::setList(int entry)
{
    const Top10List &list = top10List(entry);
    ctx_.charList.assign(list.ckeys.begin(), list.ckeys.end());
    ctx_.charListCount = int(list.ckeys.size());
    counts_ = list.counts;
    title_ = list.title;
    lblType->setText(title_);
    setAccessibleName(title_);
}

void FrmExamListC::setInitAll()
{
    setList(1);
}

void FrmExamListC::setInitHearing()
{
    setList(2);
}

void FrmExamListC::setInitWriting()
{
    setList(3);
}

void FrmExamListC::init()
{
    startPaging();
    fillPage();
}

QString FrmExamListC::latterText(int position, int) const
{
    return position < int(counts_.size()) ? QString::number(counts_[size_t(position)]) + u'回' : QString();
}

} // namespace kivora
