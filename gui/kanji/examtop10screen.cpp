// SPDX-License-Identifier: GPL-3.0-or-later
#include "examtop10screen.h"

#include "gui/kit/context.h"

namespace kivora {

// Shows one of the three TOP10 kanji lists of the 51st exam through KanjiPagesScreen paging.
// setList copies the list's kanji keys into the shared selections and keeps its counts and title.
// init then starts paging and fills the page, so one of the setInit methods must run first.
// latterText gives each position its count followed by 回, and an empty text from the eleventh
// position on.
ExamTop10Screen::ExamTop10Screen(Context &ctx, QWidget *parent)
    : KanjiPagesScreen(ctx, parent, QStringLiteral("examlistc"), help::Other)
{
    setObjectName(QStringLiteral("examTop10Screen"));
}

void ExamTop10Screen::setList(int entry)
{
    const Top10List &list = top10List(entry);
    ctx_.selections.charList.assign(list.ckeys.begin(), list.ckeys.end());
    ctx_.selections.charListCount = int(list.ckeys.size());
    counts_ = list.counts;
    title_ = list.title;
    listTitle->setText(title_);
    setAccessibleName(title_);
}

void ExamTop10Screen::setInitAll()
{
    setList(1);
}

void ExamTop10Screen::setInitHearing()
{
    setList(2);
}

void ExamTop10Screen::setInitWriting()
{
    setList(3);
}

void ExamTop10Screen::init()
{
    startPaging();
    fillPage();
}

QString ExamTop10Screen::latterText(int position, int) const
{
    return position < int(counts_.size()) ? QString::number(counts_[size_t(position)]) + u'回' : QString();
}

} // namespace kivora
