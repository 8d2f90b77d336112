// SPDX-License-Identifier: GPL-3.0-or-later
#include "studyscreen.h"

#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "studylook.h"

#include <QPainter>

#include <algorithm>
#include <tuple>

namespace kivora {

using namespace studylook;

StudyScreen::StudyScreen(Context &ctx, QWidget *parent, StudyMode mode, const QString &name, const QString &background)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), background),
      session_(mode, ctx.selections, ctx.content, ctx.record, ctx.random),
      cell_(ctx.images().ui(QStringLiteral("cell_") + background))
{
    setObjectName(name);
    const QString title = studyMode(mode).captionText();
    setAccessibleName(title);

    titleLabel = addLabel(QStringLiteral("titleLabel"), title, QRect(250, 12, 300, 28), 15.75);
    setInk(titleLabel, QColor(colours::vermilionDark));

    countLabel = addLabel(QStringLiteral("countLabel"), QString(), QRect(119, 68, 65, 24));
    countLabel->setAlignment(Qt::AlignCenter);
    countLabel->setAccessibleDescription(QStringLiteral("総問題数"));
    currentPageLabel = addLabel(QStringLiteral("currentPageLabel"), QString(), QRect(602, 68, 44, 24));
    currentPageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pageCountLabel = addLabel(QStringLiteral("pageCountLabel"), QString(), QRect(648, 68, 50, 24));
    pageCountLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pageSeparator = addLabel(QStringLiteral("pageSeparator"), QStringLiteral("ページ"), QRect(700, 68, 56, 24));

    for (int i = 0; i < rows(); ++i) {
        rowGroups.push_back(new RowGroup(this, i, cellRect(i)));
        rowNumbers.push_back(rowLabel(QStringLiteral("rowNumbers"), i, QRect(2, 5, 34, 24), true));
        rowNumbers.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *pic = new LabelButton(rowGroups.back());
        pic->setObjectName(QStringLiteral("termPictures(%1)").arg(i));
        pic->setGeometry(QRect(44, 5, 95, 23));
        // Every term speaks; on the quizzes Tab goes answer to answer, so
        // only the answer list puts its pictures in the Tab order. The
        // quizzes that play the term show it only once graded, and offer
        // their own play control instead of the cue.
        kit_.addSpeakingPicture(
            pic, [this, i] { return rowTerm(i); }, mode == StudyMode::AnswerList,
            termHeard(mode) ? ScreenKit::SpeakingCue::Quiet : ScreenKit::SpeakingCue::Shown);
        termPictures.push_back(pic);
    }
    // F2 speaks the term of the row holding the focus.
    kit_.setTermOf([this](QWidget *focused) {
        for (int i = 0; i < rows(); ++i)
            if (rowGroups[size_t(i)]->isAncestorOf(focused))
                return rowTerm(i);
        return 0;
    });

    const ScreenKit::PagingBar bar = kit_.addPagingBar({.hasPrevious = [this] { return session_.hasBefore(); },
                                                        .hasNext = [this] { return session_.hasNext(); },
                                                        .toPrevious = [this] { previousPage(); },
                                                        .toNext = [this] { nextPage(); },
                                                        .goBack = [this] { goBack(); },
                                                        .previousAt = QPoint(26, buttonY),
                                                        .nextAt = QPoint(172, buttonY),
                                                        .backAt = QPoint(628, buttonY)});
    previousButton = bar.previous;
    nextButton = bar.next;
    backButton = bar.back;
    helpButton = kit_.addHelp(QPoint(700, 10));
    closeButton = kit_.addExit();
    kit_.setHelpTopic(session_.helpTopic());
    // Esc is easily pressed for something else (a list, an input method):
    // it does not throw typed answers away without asking, nor on Enter.
    kit_.setLeaveCheck([this] {
        return !session_.hasUngradedAnswers(rowAnswers()) ||
               ctx_.prompter->askYesNo(this, QStringLiteral("採点していない解答があります。戻りますか？"),
                                       QStringLiteral("確認"), Prompter::Default::No);
    });
}

QRect StudyScreen::cellRect(int i) const
{
    const int perColumn = rows() / 2;
    const int h = rows() == 10 ? rowH10 : rowH12;
    return {gridX[i / perColumn], gridY + (i % perColumn) * h, cellW, h};
}

QLabel *StudyScreen::rowLabel(const QString &name, int i, QRect r, bool bold)
{
    auto *l = new QLabel(rowGroups[size_t(i)]);
    l->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
    l->setFont(uiFont(rowPoint, bold));
    l->setGeometry(r);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *StudyScreen::answerLabel(int i, QRect r)
{
    QLabel *a = rowLabel(QStringLiteral("rightPinyin"), i, r, true);
    a->setAutoFillBackground(true);
    QPalette pal = a->palette();
    pal.setColor(QPalette::Window, Qt::white);
    a->setPalette(pal);
    a->setIndent(4);
    a->hide();
    return a;
}

void StudyScreen::orderForReading()
{
    // Screen readers list a window's controls in child order: the header,
    // then the row groups by number, then the buttons; within a row its
    // prompt and answer, then its mark, right answer and note. Raising each
    // in that order sets it; nothing that overlaps is reordered but a
    // caption and its button, and those keep their order.
    const auto rank = [](const QWidget *w) {
        static const char *const late[] = {"marks", "rightPinyin", "notationNotes"};
        for (int k = 0; k < 3; ++k)
            if (w->objectName().startsWith(QLatin1String(late[k])))
                return k + 1;
        return 0;
    };
    for (RowGroup *g : rowGroups) {
        QList<QWidget *> controls = g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        std::stable_sort(controls.begin(), controls.end(),
                         [&](const QWidget *a, const QWidget *b) { return rank(a) < rank(b); });
        for (QWidget *w : controls)
            w->raise();
    }
    struct Place {
        int group, row;
        QWidget *w;
    };
    std::vector<Place> order;
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        const auto g = std::find(rowGroups.begin(), rowGroups.end(), w);
        const int group = g != rowGroups.end() ? 1 : w->y() < gridY ? 0 : 2;
        order.push_back({group, int(g - rowGroups.begin()), w});
    }
    std::stable_sort(order.begin(), order.end(), [](const Place &a, const Place &b) {
        return std::tie(a.group, a.row) < std::tie(b.group, b.row);
    });
    for (const Place &p : order)
        p.w->raise();
}

void StudyScreen::showStart()
{
    kit_.setHelpPicture();
    countLabel->setText(QString::number(ctx_.selections.termSet.size()));
}

void StudyScreen::fillPage()
{
    const PageView v = session_.page();
    currentPageLabel->setText(v.curPage);
    pageCountLabel->setText(v.pageCount);
    nextButton->setVisible(v.showNext);
    previousButton->setVisible(v.showBefore);
    currentPageLabel->setAccessibleName(
        QStringLiteral("%1ページ目（全%2ページ）").arg(v.curPage).arg(session_.state().pageCount));
    // Named once, never first with a term that is then hidden: a screen
    // reader hears every name a row is given.
    const bool hidden = termHidden();
    for (int i = 0; i < rows(); ++i) {
        const RowView &r = v.rows[size_t(i)];
        rowNumbers[size_t(i)]->setText(r.number);
        const QString name = hidden ? studyMode(session_.mode()).captionText() : ctx_.content.termWritten(r.tkey);
        rowGroups[size_t(i)]->setAccessibleName(r.filled ? r.number + u' ' + name : QString());
        if (r.filled && !hidden) {
            termPictures[size_t(i)]->setPixmap(ctx_.images().ilTerms(r.tkey));
            termPictures[size_t(i)]->setAccessibleName(ctx_.content.termWritten(r.tkey));
        } else {
            termPictures[size_t(i)]->clear();
            termPictures[size_t(i)]->setAccessibleName(QString());
        }
        showRow(i, r);
        // An empty row is not a question: nothing of it is read or reached.
        if (rowGroups[size_t(i)]->isHidden() == r.filled) {
            rowGroups[size_t(i)]->setVisible(r.filled);
            // A row repaints only where its controls are (its mask): the
            // card under it is the screen's to draw or take away.
            update(cellRect(i));
        }
    }
}

void StudyScreen::paintEvent(QPaintEvent *e)
{
    ScreenDialog::paintEvent(e);
    QPainter p(this);
    for (int i = 0; i < rows(); ++i)
        if (!rowGroups[size_t(i)]->isHidden())
            p.drawPixmap(cellRect(i).topLeft(), cell_);
}

int StudyScreen::rowTerm(int i) const
{
    const PageView v = session_.page();
    return i >= 0 && i < int(v.rows.size()) && v.rows[size_t(i)].filled ? v.rows[size_t(i)].tkey : 0;
}

void StudyScreen::nextPage()
{
    session_.nextPage(rowAnswers());
    fillPage();
    pageChanged();
}

void StudyScreen::previousPage()
{
    session_.previousPage(rowAnswers());
    fillPage();
    pageChanged();
}

void StudyScreen::goBack()
{
    accept();
}

} // namespace kivora
