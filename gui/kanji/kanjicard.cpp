#include "frmchar.h"

#include "kit/context.h"
#include "kit/fonts.h"
#include "kit/images.h"
#include "search/searchengine.h"
#include "study/openstudy.h"

#include <QPainter>
#include <QPainterPath>

namespace kivora {

namespace {
constexpr QRect chartBox{380, 92, 310, 262};
// Level labels just outside each axis's end, axis 1 (up) first.
constexpr QRect pentaLabelRects[5] = {
    {517, 104, 30, 20}, {402, 189, 30, 20}, {448, 311, 30, 20}, {588, 311, 30, 20}, {632, 187, 30, 20},
};
constexpr Qt::Alignment pentaLabelAlign[5] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                              Qt::AlignLeft};
constexpr QColor chartRed{255, 0, 0};
constexpr int termSlots = 13;

// Term slots: rows of 5, 4 and 4.
QPoint termSlotPos(int i)
{
    const int row = i < 5 ? 0 : (i < 9 ? 1 : 2);
    const int col = row == 0 ? i : (row == 1 ? i - 5 : i - 9);
    return {52 + col * 110, 384 + row * 30};
}
} // namespace

PentaChartView::PentaChartView(QWidget *card) : QWidget(card)
{
    setObjectName(QStringLiteral("penta"));
    setGeometry(chartBox);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("重要度チャート"));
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

FrmChar::FrmChar(Context &ctx, QWidget *parent)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), QStringLiteral("char"))
{
    setObjectName(QStringLiteral("frmChar"));
    setAccessibleName(QStringLiteral("漢字データ"));

    lblType = addLabel(QStringLiteral("lblType"), QStringLiteral("ヒアリング出る順"), QRect(64, 44, 300, 40), 15.75);
    imgChar = new QLabel(this);
    imgChar->setObjectName(QStringLiteral("imgChar"));
    imgChar->setGeometry(56, 112, 134, 133);

    lblCountPrefix[0] =
        addLabel(QStringLiteral("lblCountPrefix(0)"), QStringLiteral("頻出順位："), QRect(206, 136, 100, 24));
    lblCount[0] = addLabel(QStringLiteral("lblCount(0)"), QString(), QRect(300, 136, 80, 24));
    lblCountPrefix[1] =
        addLabel(QStringLiteral("lblCountPrefix(1)"), QStringLiteral("関連重要単語："), QRect(206, 180, 120, 24));
    lblCount[1] = addLabel(QStringLiteral("lblCount(1)"), QString(), QRect(326, 180, 26, 24));
    lblCount[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCountSuffix[1] = addLabel(QStringLiteral("lblCountSuffix(1)"), QStringLiteral("個"), QRect(354, 180, 20, 24));

    penta = new PentaChartView(this);
    for (int k = 0; k < 5; ++k) {
        QLabel *l = addLabel(QStringLiteral("lblPenta(%1)").arg(k), QString(), pentaLabelRects[k], 12);
        l->setAlignment(pentaLabelAlign[k] | Qt::AlignVCenter);
        lblPenta[size_t(k)] = l;
    }

    for (int i = 0; i < termSlots; ++i) {
        auto *t = new ClickLabel(this);
        t->setObjectName(QStringLiteral("imgTerm(%1)").arg(i));
        t->setGeometry(QRect(termSlotPos(i), QSize(95, 23)));
        kit_.addSpeakingPicture(
            t, [this, i] { return i < int(related_.size()) ? related_[size_t(i)] : 0; }, true);
        imgTerm[size_t(i)] = t;
    }

    imgDui = kit_.addButton(QStringLiteral("imgDui"), btnPlain, btnPlainLit, QPoint(52, 484));
    imgR = kit_.addButton(QStringLiteral("imgR"), btnPlain, btnPlainLit, QPoint(202, 484));
    imgP = kit_.addButton(QStringLiteral("imgP"), btnPlain, btnPlainLit, QPoint(352, 484));
    imgP1 = kit_.addButton(QStringLiteral("imgP1"), btnPlain, btnPlainLit, QPoint(502, 484));
    imgBefore = kit_.addButton(QStringLiteral("imgBefore"), btnBefore, btnBeforeLit, QPoint(52, 548));
    imgNext = kit_.addButton(QStringLiteral("imgNext"), btnPlain, btnPlainLit, QPoint(202, 548));
    imgBack = kit_.addButton(QStringLiteral("imgBack"), btnPlain, btnPlainLit, QPoint(589, 548));
    kit_.addTwin(imgDui, QStringLiteral("解答を確認"), false);
    kit_.addTwin(imgR, QStringLiteral("日訳を解答"), false);
    kit_.addTwin(imgP, QStringLiteral("声調を解答"));
    kit_.addTwin(imgP1, QStringLiteral("ﾋﾟﾝｲﾝを解答"));
    kit_.addTwin(imgBefore, QStringLiteral("前へ"));
    kit_.addTwin(imgNext, QStringLiteral("次へ"));
    kit_.addTwin(imgBack, QStringLiteral("戻る"));
    kit_.addExclusiveGroup({imgDui, imgR, imgP});
    imgHelp = kit_.addHelp(QPoint(700, 10));
    imgExit = kit_.addExit();
    kit_.setHelpTopic(2);

    connect(imgNext, &ClickLabel::clicked, this, &FrmChar::imgNext_Click);
    connect(imgBefore, &ClickLabel::clicked, this, &FrmChar::imgBefore_Click);
    connect(imgBack, &ClickLabel::clicked, this, &FrmChar::imgBack_Click);
    connect(imgDui, &ClickLabel::clicked, this, &FrmChar::imgDui_Click);
    connect(imgR, &ClickLabel::clicked, this, &FrmChar::imgR_Click);
    connect(imgP, &ClickLabel::clicked, this, &FrmChar::imgP_Click);
    connect(imgP1, &ClickLabel::clicked, this, &FrmChar::imgP1_Click);

    ScreenKit::Keys keys;
    keys.next = imgNext;
    keys.hasNext = [this] { return ctx_.frmChar_cno < ctx_.frmChar_maxcno; };
    keys.before = imgBefore;
    keys.hasBefore = [this] { return ctx_.frmChar_cno > 0; };
    keys.back = imgBack;
    kit_.setKeys(keys);

    // Load steps: the help picture, and the pinyin quiz decided once for this opening.
    kit_.setHelpPicture();
    kit_.setButtonVisible(imgP1, pinyinQuizUnlocked(ctx_.record));
}

void FrmChar::setFrmChar_maxcno(Context &ctx, int maxcno)
{
    ctx.frmChar_maxcno = maxcno;
}

void FrmChar::setFrmChar(int ckey)
{
    const Content &c = ctx_.content;
    if (ckey < 1 || ckey >= int(c.charTable.size()))
        return;
    const int cno = ctx_.frmChar_cno;

    for (QLabel *t : imgTerm) {
        t->clear();
        t->setAccessibleName(QString());
        t->hide();
    }
    kit_.setButtonVisible(imgNext, cno != ctx_.frmChar_maxcno);
    kit_.setButtonVisible(imgBefore, cno != 0);

    if (!listCaption_.isEmpty())
        lblType->setText(listCaption_);
    else if (ctx_.charListType >= 1 && ctx_.charListType <= 4)
        lblType->setText(charListKind(ctx_.charListType).caption);

    imgChar->setPixmap(ctx_.images().loadCharPicture(ckey));
    imgChar->setAccessibleName(c.charWritten.value(ckey));
    lblCount[0]->setText(cardRankText(cno, ctx_.charListCount));

    related_ = relatedTermKeys(c, ckey);
    const int n = int(related_.size());
    lblCount[1]->setText(QString::number(n));
    for (int i = 0; i < n && i < termSlots; ++i) {
        QLabel *t = imgTerm[size_t(i)];
        const int tkey = related_[size_t(i)];
        t->setPixmap(ctx_.images().ilTerms(tkey));
        t->setAccessibleName(c.termWritten.value(tkey));
        t->show();
    }

    const PentaChart chart = pentaChart(c, ckey);
    for (int k = 0; k < 5; ++k)
        lblPenta[size_t(k)]->setText(chart.labels[size_t(k)]);
    penta->setChart(chart);
}

void FrmChar::step(int delta)
{
    const int to = ctx_.frmChar_cno + delta;
    const int k = charAt(ctx_, to);
    if (!k)
        return;
    ctx_.frmChar_cno = to;
    setFrmChar(k);
}

void FrmChar::imgNext_Click()
{
    step(1);
}

void FrmChar::imgBefore_Click()
{
    step(-1);
}

void FrmChar::imgBack_Click()
{
    accept();
}

void FrmChar::fillTermSet()
{
    ctx_.setTermSet(related_);
    shuffleTermSet(ctx_, ctx_.random);
}

void FrmChar::imgDui_Click()
{
    fillTermSet();
    openStudy(ctx_, StudyMode::AnswerList, this);
}

void FrmChar::imgR_Click()
{
    fillTermSet();
    openStudy(ctx_, StudyMode::Translation, this);
}

void FrmChar::imgP_Click()
{
    fillTermSet();
    openStudy(ctx_, StudyMode::Tone, this);
}

void FrmChar::imgP1_Click()
{
    fillTermSet();
    openStudy(ctx_, StudyMode::Pinyin, this);
}

} // namespace kivora
