#include "kanjilist.h"

#include "kit/context.h"
#include "kit/fonts.h"
#include "kit/images.h"
#include "frmchar.h"

namespace kivora {

namespace {
// Row boxes: two columns of five, a row every 78 pixels.
constexpr int rowTop = 130;
constexpr int rowPitch = 78;
constexpr int columnLeft[2] = {52, 408};
} // namespace

KanjiListScreen::KanjiListScreen(Context &ctx, QWidget *parent, const QString &background, int helpTopic)
    : ScreenDialog(ctx, parent, captionPlain, QSize(779, 600), background)
{
    lblType = addLabel(QStringLiteral("lblType"), QString(), QRect(64, 44, 420, 40), 15.75);

    const QFont rowFont = uiFont(9.75, true);
    for (int b = 0; b < rowsPerPage; ++b) {
        const int x = columnLeft[b / 5];
        const int y = rowTop + (b % 5) * rowPitch;
        // A row is read as one group, named by its rank and kanji.
        auto *group = new RowGroup(this, b, QRect(x, y, 326, 57));
        grpRow[size_t(b)] = group;
        const auto rowLabel = [&](const char *name, QRect r, Qt::Alignment align) {
            auto *l = new QLabel(group);
            l->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(b));
            l->setFont(rowFont);
            l->setGeometry(r);
            l->setAlignment(align | Qt::AlignVCenter);
            return l;
        };
        lblNo[size_t(b)] = rowLabel("lblNo", QRect(4, 16, 84, 26), Qt::AlignRight);
        auto *pic = new KanjiPicture(group);
        pic->setObjectName(QStringLiteral("imgHanyu(%1)").arg(b));
        pic->setGeometry(100, 0, 57, 57);
        connect(pic, &ClickLabel::clicked, this, [this, b] { imgHanyu_Click(b); });
        connect(pic, &ClickLabel::hovered, this, [this, b] { imgHanyu_MouseMove(b); });
        imgHanyu[size_t(b)] = pic;
        lblLatter[size_t(b)] = rowLabel("lblLatter", QRect(168, 16, 86, 26), Qt::AlignRight);
        lblTermNum[size_t(b)] = rowLabel("lblTermNum", QRect(262, 16, 60, 26), Qt::AlignRight);
    }

    imgBefore = kit_.addButton(QStringLiteral("imgBefore"), btnBefore, btnBeforeLit, QPoint(52, 548));
    imgNext = kit_.addButton(QStringLiteral("imgNext"), btnPlain, btnPlainLit, QPoint(202, 548));
    imgBack = kit_.addButton(QStringLiteral("imgBack"), btnPlain, btnPlainLit, QPoint(589, 548));
    kit_.addTwin(imgBefore, QStringLiteral("前へ"));
    kit_.addTwin(imgNext, QStringLiteral("次へ"));
    kit_.addTwin(imgBack, QStringLiteral("戻る"));
    imgHelp = kit_.addHelp(QPoint(700, 10));
    imgExit = kit_.addExit();
    kit_.setHelpTopic(helpTopic);
    connect(imgNext, &ClickLabel::clicked, this, &KanjiListScreen::imgNext_Click);
    connect(imgBefore, &ClickLabel::clicked, this, &KanjiListScreen::imgBefore_Click);
    connect(imgBack, &ClickLabel::clicked, this, &KanjiListScreen::imgBack_Click);

    // Ranks run down the left column, then the right one.
    kit_.addReadingSequence(QList<QWidget *>(imgHanyu.begin(), imgHanyu.end()));
    kit_.setBareReset([this] {
        for (KanjiPicture *p : imgHanyu)
            p->setBordered(false);
    });
    ScreenKit::Keys keys;
    keys.next = imgNext;
    keys.hasNext = [this] { return page_ < pageCount_; };
    keys.before = imgBefore;
    keys.hasBefore = [this] { return page_ > 1; };
    keys.back = imgBack;
    kit_.setKeys(keys);
}

void KanjiListScreen::startPaging()
{
    kit_.setHelpPicture();
    page_ = 1;
    pageCount_ = pageCountFor(ctx_.charListCount);
}

void KanjiListScreen::fillPage()
{
    const PageNav nav = pageNav(page_, pageCount_);
    kit_.setButtonVisible(imgNext, nav.next);
    kit_.setButtonVisible(imgBefore, nav.before);

    // Only this page's pictures are held; the previous page's are dropped.
    const Content &c = ctx_.content;
    for (int b = 0; b < rowsPerPage; ++b) {
        const int d = listPosition(page_, b);
        KanjiPicture *pic = imgHanyu[size_t(b)];
        if (const int k = charAt(ctx_, d)) {
            lblNo[size_t(b)]->setText(rankText(d));
            lblLatter[size_t(b)]->setText(latterText(d, k));
            lblTermNum[size_t(b)]->setText(QString::number(countListItems(c.kanji(k, TKeys))) + u'個');
            pic->setPicture(ctx_.images().loadCharPicture(k));
            pic->setAccessibleName(QStringLiteral("第%1位 %2").arg(d + 1).arg(c.charWritten.value(k)));
            pic->show();
            grpRow[size_t(b)]->setAccessibleName(rankText(d) + u' ' + c.charWritten.value(k));
            grpRow[size_t(b)]->show();
        } else {
            lblNo[size_t(b)]->clear();
            lblLatter[size_t(b)]->clear();
            lblTermNum[size_t(b)]->clear();
            pic->setPicture(QPixmap());
            pic->setAccessibleName(QString());
            pic->hide();
            grpRow[size_t(b)]->setAccessibleName(QString());
            grpRow[size_t(b)]->hide();
        }
    }
    pageShown();
}

void KanjiListScreen::imgNext_Click()
{
    ++page_;
    fillPage();
}

void KanjiListScreen::imgBefore_Click()
{
    --page_;
    fillPage();
}

void KanjiListScreen::imgBack_Click()
{
    accept();
}

void KanjiListScreen::imgHanyu_Click(int b)
{
    const int position = listPosition(page_, b);
    const int k = charAt(ctx_, position);
    if (!k)
        return;
    ctx_.frmChar_cno = position;
    FrmChar card(ctx_, this);
    card.setListCaption(cardCaption());
    card.setFrmChar(k);
    ctx_.showModal(card);
}

void KanjiListScreen::imgHanyu_MouseMove(int b)
{
    imgHanyu[size_t(b)]->setBordered(true);
}

} // namespace kivora
