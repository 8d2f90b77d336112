// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanjipages.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "kanjicard.h"

namespace kivora {

namespace {
// Row boxes: two columns of five, a row every 78 pixels.
constexpr int rowTop = 130;
// Rows start at y 130, 208, 286, 364 and 442 in each column.
constexpr int rowPitch = 78;
// Indexed by b / 5, so b must stay below 10: rows 0–4 fill the left column, 5–9 the right.
constexpr int columnLeft[2] = {52, 408};
} // namespace

KanjiPagesScreen::KanjiPagesScreen(Context &ctx, QWidget *parent, const QString &background, help::Topic helpTopic)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), background)
{
    // Left empty here; the subclass writes the caption when it is readied.
    listTitle = addLabel(QStringLiteral("listTitle"), QString(), QRect(64, 44, 420, 40), 15.75);

    const QFont rowFont = uiFont(9.75, true);
    for (int b = 0; b < rowsPerPage; ++b) {
        // For example, b = 7 gives column 1 (x 408) and row 2 (y 130 + 2 × 78 = 286).
        const int x = columnLeft[b / 5];
        const int y = rowTop + (b % 5) * rowPitch;
        // A row is read as one group, named by its rank and kanji.
        auto *group = new RowGroup(this, b, QRect(x, y, 326, 57));
        rowGroups[size_t(b)] = group;
        // Used only within this iteration, so capturing b and rowFont by reference is fine; names
        // come out as "rowNumbers(3)".
        const auto rowLabel = [&](const char *name, QRect r, Qt::Alignment align) {
            auto *l = new QLabel(group);
            l->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(b));
            l->setFont(rowFont);
            l->setGeometry(r);
            l->setAlignment(align | Qt::AlignVCenter);
            return l;
        };
        rowNumbers[size_t(b)] = rowLabel("rowNumbers", QRect(4, 16, 84, 26), Qt::AlignRight);
        auto *pic = new KanjiPicture(group);
        pic->setObjectName(QStringLiteral("kanjiPictures(%1)").arg(b));
        pic->setGeometry(100, 0, 57, 57);
        // Each picture keeps its row index, not a list position; openKanji turns it into a
        // position from page_ at click time, so the same widgets serve every page.
        connect(pic, &LabelButton::clicked, this, [this, b] { openKanji(b); });
        pic->setDoubleClickActsOnce(true); // a second press would open a second card
        // The border is only ever turned on here; the bare reset registered below turns all of
        // them off.
        connect(pic, &LabelButton::hovered, this, [this, b] { pointAtKanji(b); });
        kanjiPictures[size_t(b)] = pic;
        latterColumn[size_t(b)] = rowLabel("latterColumn", QRect(168, 16, 86, 26), Qt::AlignRight);
        termCounts[size_t(b)] = rowLabel("termCounts", QRect(262, 16, 60, 26), Qt::AlignRight);
    }

    // The predicates read page_ and pageCount_ when called, so they follow paging without being
    // reset.
    const ScreenKit::PagingBar bar = kit_.addPagingBar({.hasPrevious = [this] { return page_ > 1; },
                                                        .hasNext = [this] { return page_ < pageCount_; },
                                                        .toPrevious = [this] { previousPage(); },
                                                        .toNext = [this] { nextPage(); },
                                                        .goBack = [this] { goBack(); }});
    previousButton = bar.previous;
    nextButton = bar.next;
    backButton = bar.back;
    helpButton = kit_.addHelp(QPoint(700, 10));
    closeButton = kit_.addExit();
    kit_.setHelpTopic(helpTopic);

    // Ranks run down the left column, then the right one.
    kit_.addReadingSequence(QList<QWidget *>(kanjiPictures.begin(), kanjiPictures.end()));
    // Same order as the reading sequence, so arrow keys move along ranks.
    kit_.addArrowGrid(QList<QWidget *>(kanjiPictures.begin(), kanjiPictures.end()));
    kit_.setBareReset([this] {
        for (KanjiPicture *p : kanjiPictures)
            p->setBordered(false);
    });
}

void KanjiPagesScreen::startPaging()
{
    kit_.setHelpPicture();
    page_ = 1;
    pageCount_ = kanjiListPages(ctx_.selections.charListCount);
}

void KanjiPagesScreen::fillPage()
{
    // Each arrow is shown only where pageNav says there is a page that way.
    const PageNav nav = pageNav(page_, pageCount_);
    nextButton->setVisible(nav.next);
    previousButton->setVisible(nav.before);

    // Only this page's pictures are held; the previous page's are dropped.
    const Content &c = ctx_.content;
    for (int b = 0; b < rowsPerPage; ++b) {
        const int d = listPosition(page_, b);
        KanjiPicture *pic = kanjiPictures[size_t(b)];
        // A zero from charAt means no kanji at that position, as on a partly filled last page.
        if (const int k = charAt(ctx_.selections, d)) {
            rowNumbers[size_t(b)]->setText(rankText(d));
            latterColumn[size_t(b)]->setText(latterText(d, k));
            termCounts[size_t(b)]->setText(QString::number(c.kanji(k).terms.size()) + u'個');
            pic->setPicture(ctx_.images().loadCharPicture(k));
            // d is zero-based, so the spoken rank is d + 1.
            pic->setAccessibleName(QStringLiteral("第%1位 %2").arg(d + 1).arg(c.kanji(k).written));
            pic->show();
            rowGroups[size_t(b)]->setAccessibleName(rankText(d) + u' ' + c.kanji(k).written);
            rowGroups[size_t(b)]->show();
        } else {
            rowNumbers[size_t(b)]->clear();
            latterColumn[size_t(b)]->clear();
            termCounts[size_t(b)]->clear();
            // Dropping the pixmap keeps the previous page's picture neither held nor painted on
            // the hidden row.
            pic->setPicture(QPixmap());
            pic->setAccessibleName(QString());
            pic->hide();
            rowGroups[size_t(b)]->setAccessibleName(QString());
            rowGroups[size_t(b)]->hide();
        }
    }
    // Called after every row is filled; the list screen writes its page number here.
    pageShown();
}

void KanjiPagesScreen::nextPage()
{
    // No bound check here: it relies on the next button being shown only when nav.next allows it.
    ++page_;
    fillPage();
}

void KanjiPagesScreen::previousPage()
{
    --page_;
    fillPage();
}

void KanjiPagesScreen::goBack()
{
    // Closing this dialog returns control to whatever opened it modally.
    accept();
}

void KanjiPagesScreen::openKanji(int b)
{
    const int position = listPosition(page_, b);
    // A press on a row with no kanji opens nothing.
    if (!charAt(ctx_.selections, position))
        return;
    // The card lives on the stack for the duration of the modal call below and is destroyed when
    // it returns.
    KanjiCard card(ctx_, this);
    // An empty caption leaves the card to caption itself from the category.
    card.setListCaption(cardCaption());
    card.openAt(position);
    ctx_.showModal(card);
}

void KanjiPagesScreen::pointAtKanji(int b)
{
    // Sets the border only; clearing goes through the bare reset.
    kanjiPictures[size_t(b)]->setBordered(true);
}

} // namespace kivora
