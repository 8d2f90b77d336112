// SPDX-License-Identifier: GPL-3.0-or-later
#include "kanjicard.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/study/openstudy.h"

#include <QPainter>
#include <QPainterPath>

namespace kivora {

namespace {
// The chart widget's rectangle in card pixels. The vertices of PentaChart are also in card pixels.
constexpr QRect chartBox{380, 92, 310, 262};
// Level labels just outside each axis's end, axis 1 (up) first.
constexpr QRect pentaLabelRects[5] = {
    {517, 104, 30, 20}, {402, 189, 30, 20}, {448, 311, 30, 20}, {588, 311, 30, 20}, {632, 187, 30, 20},
};
constexpr Qt::Alignment pentaLabelAlign[5] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                              Qt::AlignLeft};
constexpr QColor chartRed{255, 0, 0};
// Related-term slots on the card. A kanji with more terms shows only the first 13.
constexpr int termSlots = 13;

// Term slots: rows of 5, 4 and 4.
QPoint termSlotPos(int i)
{
    // Slots 0..4 fill row 0, 5..8 row 1 and 9..12 row 2. For example, slot 7 is row 1, column 2,
    // which puts it at (272, 414).
    const int row = i < 5 ? 0 : (i < 9 ? 1 : 2);
    const int col = row == 0 ? i : (row == 1 ? i - 5 : i - 9);
    return {52 + col * 110, 384 + row * 30};
}
} // namespace

PentaChartView::PentaChartView(QWidget *card) : QWidget(card)
{
    setObjectName(QStringLiteral("penta"));
    setGeometry(chartBox);
    // Clicks pass through the chart to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("重要度チャート"));
    // Until setChart is called, all five vertices share one point inside chartBox, so the paint
    // draws only a dot there.
    chart_.vertices.fill(QPoint(532, 228));
}

void PentaChartView::setChart(const PentaChart &chart)
{
    chart_ = chart;
    setAccessibleDescription(chartDescription(chart));
    update();
}

void PentaChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Shifting by the widget's own position lets card coordinates be drawn directly. For example,
    // (532, 228) lands at (152, 136) in the widget.
    p.translate(-pos()); // the vertices are in the card's pixels
    QPolygon outline;
    for (const QPoint &v : chart_.vertices)
        outline << v;
    p.setPen(QPen(chartRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 0, 0, 36));
    p.drawPolygon(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(chartRed);
    for (const QPoint &v : chart_.vertices)
        p.drawEllipse(QPointF(v), 5.0, 5.0);
}

KanjiCard::KanjiCard(Context &ctx, QWidget *parent)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), QStringLiteral("char"))
{
    setObjectName(QStringLiteral("kanjiCard"));
    setAccessibleName(QStringLiteral("漢字データ"));

    listTitle =
        addLabel(QStringLiteral("listTitle"), QStringLiteral("ヒアリング出る順"), QRect(64, 44, 300, 40), 15.75);
    kanjiPicture = new QLabel(this);
    kanjiPicture->setObjectName(QStringLiteral("kanjiPicture"));
    kanjiPicture->setGeometry(56, 112, 134, 133);

    countPrefix[0] = addLabel(QStringLiteral("countPrefix(0)"), QStringLiteral("頻出順位："), QRect(206, 136, 100, 24));
    countLabel[0] = addLabel(QStringLiteral("countLabel(0)"), QString(), QRect(300, 136, 80, 24));
    countPrefix[1] =
        addLabel(QStringLiteral("countPrefix(1)"), QStringLiteral("関連重要単語："), QRect(206, 180, 120, 24));
    countLabel[1] = addLabel(QStringLiteral("countLabel(1)"), QString(), QRect(326, 180, 26, 24));
    countLabel[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countSuffix[1] = addLabel(QStringLiteral("countSuffix(1)"), QStringLiteral("個"), QRect(354, 180, 20, 24));

    penta = new PentaChartView(this);
    for (int k = 0; k < 5; ++k) {
        QLabel *l = addLabel(QStringLiteral("chartLabels(%1)").arg(k), QString(), pentaLabelRects[k], 12);
        l->setAlignment(pentaLabelAlign[k] | Qt::AlignVCenter);
        chartLabels[size_t(k)] = l;
    }

    for (int i = 0; i < termSlots; ++i) {
        auto *t = new LabelButton(this);
        t->setObjectName(QStringLiteral("relatedTerms(%1)").arg(i));
        t->setGeometry(QRect(termSlotPos(i), QSize(95, 23)));
        // For a slot past the current kanji's terms, the callback returns 0 as the term key.
        kit_.addSpeakingPicture(
            t, [this, i] { return i < int(related_.size()) ? related_[size_t(i)] : 0; }, true,
            ScreenKit::SpeakingCue::Shown);
        relatedTerms[size_t(i)] = t;
    }
    // Arrow keys move among all 13 slots, hidden ones included.
    kit_.addArrowGrid(QList<QWidget *>(relatedTerms.begin(), relatedTerms.end()));

    // By mode: 解答を確認, 声調を解答, ﾋﾟﾝｲﾝを解答, 日訳を解答, 聞き取り, 聞いて書く.
    const ScreenKit::StudyButtons modes = kit_.addStudyButtons(
        {QPoint(52, 484), QPoint(352, 484), QPoint(502, 484), QPoint(202, 484), QPoint(614, 396), QPoint(614, 440)},
        [this](StudyMode mode) { study(mode); });
    // The array is indexed by StudyMode value, in the order the comment above lists.
    answerListButton = modes[size_t(StudyMode::AnswerList)];
    toneQuizButton = modes[size_t(StudyMode::Tone)];
    pinyinQuizButton = modes[size_t(StudyMode::Pinyin)];
    translationQuizButton = modes[size_t(StudyMode::Translation)];
    listeningQuizButton = modes[size_t(StudyMode::Listening)];
    dictationQuizButton = modes[size_t(StudyMode::Dictation)];
    const ScreenKit::PagingBar bar = kit_.addPagingBar({.hasPrevious = [this] { return position_ > 0; },
                                                        .hasNext = [this] { return position_ < lastPosition_; },
                                                        .toPrevious = [this] { previousPage(); },
                                                        .toNext = [this] { nextPage(); },
                                                        .goBack = [this] { goBack(); }});
    previousButton = bar.previous;
    nextButton = bar.next;
    backButton = bar.back;
    kit_.addExclusiveGroup({answerListButton, translationQuizButton, toneQuizButton});
    helpButton = kit_.addHelp(QPoint(700, 10));
    closeButton = kit_.addExit();
    kit_.setHelpTopic(help::KanjiOrders);
    // Where the pinyin quiz's button stands once it is open.
    pinyinProgress = addLabel(QStringLiteral("pinyinProgress"), QString(),
                              pinyinQuizButton->geometry().adjusted(-20, 0, 20, 0), 9.75, false);
    pinyinProgress->setAlignment(Qt::AlignCenter);
    showPinyinQuizProgress(pinyinProgress, ctx_.record);

    // Load steps: the help picture, and the pinyin quiz decided once for this opening.
    kit_.setHelpPicture();
    // Decided once here. After that, only study can turn the button on.
    showPinyinQuiz(pinyinQuizUnlocked(ctx_.record));
}

void KanjiCard::showPinyinQuiz(bool offered)
{
    pinyinQuizButton->setVisible(offered);
    pinyinProgress->setVisible(!offered);
}

void KanjiCard::study(StudyMode mode)
{
    // The working set is replaced with this kanji's related terms before the quiz opens, so the
    // quiz asks exactly these.
    fillTermSet();
    // A grading there may open the pinyin quiz: the learner is told once,
    // and its button takes the place of the progress line.
    if (openStudyTellingUnlock(ctx_, mode, this))
        showPinyinQuiz(true);
    // The line may have moved without opening it.
    showPinyinQuizProgress(pinyinProgress, ctx_.record);
}

void KanjiCard::openAt(int position)
{
    // A position with no kanji (key 0) is ignored, and the card stays where it was.
    const int k = charAt(ctx_.selections, position);
    if (!k)
        return;
    position_ = position;
    // Recomputed on each opening, from the count of the shared list.
    lastPosition_ = ctx_.selections.charListCount - 1;
    showKanji(k);
}

void KanjiCard::showKanji(int ckey)
{
    const Content &c = ctx_.content;
    // Keys outside 1..kanjis.size() leave the card unchanged, although openAt has already moved
    // position_.
    if (ckey < 1 || ckey > int(c.kanjis.size()))
        return;
    const int cno = position_;

    // Every slot is cleared and hidden first, so a kanji with fewer terms leaves no earlier terms
    // behind.
    for (LabelButton *t : relatedTerms) {
        t->clear();
        t->setAccessibleName(QString());
        t->hide();
    }
    nextButton->setVisible(cno != lastPosition_);
    previousButton->setVisible(cno != 0);

    // A caption the screen set itself wins. Otherwise the list kind's caption is used, but only
    // for types 1..4.
    if (!listCaption_.isEmpty())
        listTitle->setText(listCaption_);
    else if (ctx_.selections.charListType >= 1 && ctx_.selections.charListType <= 4)
        listTitle->setText(charListKind(ctx_.selections.charListType).caption);

    kanjiPicture->setPixmap(ctx_.images().loadCharPicture(ckey));
    kanjiPicture->setAccessibleName(c.kanji(ckey).written);
    countLabel[0]->setText(cardRankText(cno, ctx_.selections.charListCount));

    // Kept for the speaking callbacks and for fillTermSet, which both read it after this returns.
    related_ = c.kanji(ckey).terms;
    const int n = int(related_.size());
    countLabel[1]->setText(QString::number(n));
    // The count label shows every term, but only the first 13 get a slot.
    for (int i = 0; i < n && i < termSlots; ++i) {
        LabelButton *t = relatedTerms[size_t(i)];
        const int tkey = related_[size_t(i)];
        t->setPixmap(ctx_.images().ilTerms(tkey));
        t->setAccessibleName(c.termWritten(tkey));
        t->show();
    }

    const PentaChart chart = pentaChart(c, ckey);
    for (int k = 0; k < 5; ++k)
        chartLabels[size_t(k)]->setText(chart.labels[size_t(k)]);
    penta->setChart(chart);
}

void KanjiCard::step(int delta)
{
    // Steps that would leave 0..lastPosition_ are ignored.
    if (const int to = position_ + delta; to >= 0 && to <= lastPosition_)
        openAt(to);
}

void KanjiCard::nextPage()
{
    step(1);
}

void KanjiCard::previousPage()
{
    step(-1);
}

void KanjiCard::goBack()
{
    accept();
}

void KanjiCard::fillTermSet()
{
    ctx_.selections.termSet = related_;
    // The working set is shuffled with the shared random source, so the question order differs on
    // each opening.
    shuffleTermSet(ctx_.selections, ctx_.random);
}

} // namespace kivora
