#include "frmtoc.h"

#include "kit/context.h"
#include "kit/fonts.h"
#include "browser/frmexamtoc.h"
#include "browser/frmlistc.h"
#include "frmabout.h"
#include "kit/images.h"
#include "kit/screen.h"
#include "record/learnerrecord.h"
#include "search/frmsearch.h"

#include <QCloseEvent>
#include <QPainter>

namespace kivora {

const QStringList FrmTOC::entryTexts = {
    QStringLiteral("総合出る順"),   QStringLiteral("ヒアリング出る順"), QStringLiteral("筆記単語出る順"),
    QStringLiteral("筆記文出る順"), QStringLiteral("単語総合検索"),     QStringLiteral("第51回試験必勝分析"),
};

int pandaForCoverage(int sum)
{
    if (sum <= 49)
        return 1;
    if (sum <= 139)
        return 2;
    if (sum <= 199)
        return 3;
    return 4;
}

namespace {
// Where the painted menu buttons lie on the background.
constexpr QRect entryRects[6] = {
    {70, 214, 174, 45}, {70, 268, 246, 44}, {70, 321, 236, 43},
    {70, 373, 202, 44}, {70, 452, 203, 44}, {70, 516, 300, 43},
};
constexpr QRect pandaBox{520, 360, 200, 200};
} // namespace

FrmTOC::FrmTOC(Context &ctx)
    : QWidget(nullptr), ctx_(ctx), kit_(this, ctx), background_(ctx.images().ui(QStringLiteral("toc")))
{
    setObjectName(QStringLiteral("frmTOC"));
    setupScreenWindow(this, captionWide, QSize(779, 599));
    setAccessibleName(QStringLiteral("メインメニュー"));
    setFont(uiFont());
    ctx_.menu = {this, [this](int pinyin, int translation) { setCoverage(pinyin, translation); },
                 [this] { setPanda(); }};
    const ImageLists &il = ctx_.images();

    for (int i = 1; i <= 6; ++i) {
        auto *b = kit_.addPictureButton(QStringLiteral("imgContents(%1)").arg(i), QPixmap(), il.ilContents(i),
                                        entryRects[i - 1]);
        b->setAccessibleName(entryTexts[i - 1]);
        // The section headings printed on the background, for screen readers.
        b->setAccessibleDescription(i <= 4 ? QStringLiteral("漢字データベース") : QStringLiteral("単語検索・試験分析"));
        connect(b, &ClickLabel::clicked, this, [this, i] { imgContents_Click(i); });
        imgContents[size_t(i)] = b;
    }
    imgExit = kit_.addExit();
    imgHelp = kit_.addHelp(QPoint(700, 10));
    kit_.setHelpTopic(0);

    imgPanda = new ClickLabel(this);
    imgPanda->setObjectName(QStringLiteral("imgPanda"));
    imgPanda->setAccessibleName(QStringLiteral("パンダ"));
    kit_.setHandCursor(imgPanda);
    connect(imgPanda, &ClickLabel::clicked, this, &FrmTOC::imgPanda_Click);

    const auto coverageLabel = [this](const char *name, int x) {
        auto *l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QLatin1String(name));
        l->setFont(uiFont(12, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, 156, 52, 26);
        return l;
    };
    lblMouraP = coverageLabel("lblMouraP", 300);
    lblMouraR = coverageLabel("lblMouraR", 478);

    lblTemp = new QLabel(this);
    lblTemp->setObjectName(QStringLiteral("lblTemp"));
    lblTemp->hide();
    imgTemp = new QLabel(this);
    imgTemp->setObjectName(QStringLiteral("imgTemp"));
    imgTemp->hide();

    // Load step: help picture, the learner record, the coverage figures.
    kit_.setHelpPicture();
    ctx_.readSettings();
    ctx_.updateCoverage();
}

FrmTOC::~FrmTOC()
{
    if (ctx_.menu.owner == this)
        ctx_.menu = {};
}

void FrmTOC::setCoverage(int pinyin, int translation)
{
    lblMouraP->setText(QString::number(pinyin));
    lblMouraR->setText(QString::number(translation));
    // The counts behind the percentages, from the record they were computed
    // from; the pinyin figure is the mean of two quizzes, so both are named.
    const Coverage c = computeCoverage(ctx_.record);
    const QString total = QString::number(kTermCount);
    const QString p = QStringLiteral("ピンイン %1 語 ／ %3 語と声調 %2 語 ／ %3 語の平均")
                          .arg(c.pinyinTerms)
                          .arg(c.toneTerms)
                          .arg(total);
    const QString r = QStringLiteral("日訳 %1 語 ／ %2 語").arg(c.translationTerms).arg(total);
    lblMouraP->setAccessibleDescription(QStringLiteral("ピンイン達成率（％）：") + p);
    lblMouraP->setToolTip(p);
    lblMouraR->setAccessibleDescription(QStringLiteral("日訳達成率（％）：") + r);
    lblMouraR->setToolTip(r);
}

void FrmTOC::setPanda()
{
    const int s = lblMouraR->text().toInt() + lblMouraP->text().toInt();
    pandaPicture_ = pandaForCoverage(s);
    const QPixmap pm = ctx_.images().ilPanda(pandaPicture_);
    const QSize sz = pm.deviceIndependentSize().toSize();
    static const char *const moods[] = {"泣いている", "考えている", "笑っている", "大喜びの"};
    imgPanda->setAccessibleDescription(QString::fromUtf8(moods[pandaPicture_ - 1]) +
                                       QStringLiteral("パンダ。クリックでこのソフトについて"));
    imgPanda->setPixmap(pm);
    imgPanda->setGeometry(pandaBox.x() + (pandaBox.width() - sz.width()) / 2, pandaBox.bottom() + 1 - sz.height(),
                          sz.width(), sz.height());
}

void FrmTOC::imgContents_Click(int i)
{
    if (i >= 1 && i <= 4) {
        FrmListC list(ctx_, this);
        prepareCharList(ctx_, list, i);
        ctx_.showModal(list);
    }
    if (i == 5) {
        FrmSearch search(ctx_, this);
        ctx_.showModal(search);
    }
    if (i == 6) {
        FrmExamTOC exam(ctx_, this);
        ctx_.showModal(exam);
    }
}

void FrmTOC::imgPanda_Click()
{
    FrmAbout about(ctx_, this);
    ctx_.showModal(about);
}

void FrmTOC::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void FrmTOC::closeEvent(QCloseEvent *e)
{
    // The window's own close button asks like the close mark does.
    e->ignore();
    ctx_.confirmExit(this);
}

} // namespace kivora
