// SPDX-License-Identifier: GPL-3.0-or-later
#include "exammenu.h"

#include "core/kanji/kanjilogic.h"
#include "examtop10screen.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"

namespace kivora {

// Shows the 51st-exam analysis as three picture buttons and a comment panel. The panel shows
// examComment(i) while the pointer is on entry i and examComment(0) otherwise. Pressing an entry
// opens a modal ExamTop10Screen on list 1, 2 or 3. The constructor reads the learner record again
// and reports a failure as a note without stopping. entryRects holds the painted area of entry i
// at index i - 1.
const std::array<QRect, 3> ExamMenu::entryRects = {
    QRect(84, 190, 273, 42),
    QRect(84, 248, 313, 42),
    QRect(84, 306, 237, 42),
};

ExamMenu::ExamMenu(Context &ctx, QWidget *parent)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 599), QStringLiteral("examtoc"))
{
    setObjectName(QStringLiteral("examMenu"));
    setAccessibleName(QStringLiteral("第51回試験必勝分析"));

    titlePicture = new QLabel(this);
    titlePicture->setObjectName(QStringLiteral("titlePicture"));
    titlePicture->setPixmap(ctx_.images().ui(QStringLiteral("examtitle")));
    titlePicture->setGeometry(96, 40, 587, 59);
    titlePicture->setAccessibleName(QStringLiteral("2003年11月16日 第51回中国語検定三級"));
    listTitle =
        addLabel(QStringLiteral("listTitle"), QStringLiteral("第51回試験必勝分析"), QRect(84, 128, 360, 36), 15.75);

    // Entries are numbered 1..3, the same numbers top10List and examComment take, so
    // menuEntries[0] stays null.
    for (int i = 1; i <= 3; ++i) {
        const QPixmap lit = ctx_.images().ui(QStringLiteral("examcontents%1").arg(i));
        auto *b =
            kit_.addPictureButton(QStringLiteral("menuEntries(%1)").arg(i), QPixmap(), lit, entryRects[size_t(i - 1)]);
        b->setAccessibleName(top10List(i).title);
        connect(b, &LabelButton::clicked, this, [this, i] { openEntry(i); });
        b->setDoubleClickActsOnce(true); // a second press would open a second screen
        connect(b, &LabelButton::hovered, this, [this, i] { pointAtEntry(i); });
        menuEntries[size_t(i)] = b;
    }

    pandaComment = addLabel(QStringLiteral("pandaComment"), QString(), QRect(254, 402, 456, 112), 12, false);
    pandaComment->setWordWrap(true);
    pandaComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pandaComment->setTextFormat(Qt::PlainText);

    backButton = kit_.addBackButton([this] { goBack(); });
    helpButton = kit_.addHelp(QPoint(700, 10));
    closeButton = kit_.addExit();
    kit_.setHelpTopic(help::Other);
    // The reset puts back the general comment that the panel showed on opening.
    kit_.setBareReset([this] { pandaComment->setText(examComment(0)); });

    // Load steps: the help picture, the learner record read again, comment 0.
    kit_.setHelpPicture();
    // A failed read only adds a note, and the menu stays usable.
    if (!ctx_.readSettings())
        kit_.showNote(QStringLiteral("※成績を読み込めませんでした"));
    pandaComment->setText(examComment(0));
}

void ExamMenu::pointAtEntry(int i)
{
    pandaComment->setText(examComment(i));
}

void ExamMenu::openEntry(int i)
{
    ExamTop10Screen list(ctx_, this);
    // Any number other than 1 or 2 opens the writing list.
    if (i == 1)
        list.setInitAll();
    else if (i == 2)
        list.setInitHearing();
    else
        list.setInitWriting();
    // init has to follow the setInit call, because it fills the page from the list that call
    // chose.
    list.init();
    ctx_.showModal(list);
}

void ExamMenu::goBack()
{
    accept();
}

} // namespace kivora
