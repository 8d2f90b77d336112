// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainmenu.h"

#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kanji/exammenu.h"
#include "gui/kanji/kanjilistscreen.h"
#include "aboutscreen.h"
#include "gui/kit/images.h"
#include "gui/kit/screen.h"
#include "core/record/learnerrecord.h"
#include "gui/search/searchscreen.h"

#include <QCloseEvent>
#include <QPainter>

namespace kivora {

const QStringList MainMenu::entryTexts = {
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

MainMenu::MainMenu(Context &ctx)
    : QWidget(nullptr), ctx_(ctx), kit_(this, ctx), background_(ctx.images().ui(QStringLiteral("toc")))
{
    setObjectName(QStringLiteral("mainMenu"));
    setupScreenWindow(this, captionWide, QSize(779, 599));
    setAccessibleName(QStringLiteral("メインメニュー"));
    setFont(uiFont());
    ctx_.menu = {this, [this](int pinyin, int translation) { setCoverage(pinyin, translation); },
                 [this] { setPanda(); }};
    const ImageLists &il = ctx_.images();

    for (int i = 1; i <= 6; ++i) {
        auto *b = kit_.addPictureButton(QStringLiteral("menuEntries(%1)").arg(i), QPixmap(), il.ilContents(i),
                                        entryRects[i - 1]);
        b->setAccessibleName(entryTexts[i - 1]);
        // The section headings printed on the background, for screen readers.
        b->setAccessibleDescription(i <= 4 ? QStringLiteral("漢字データベース") : QStringLiteral("単語検索・試験分析"));
        connect(b, &ClickLabel::clicked, this, [this, i] { openEntry(i); });
        menuEntries[size_t(i)] = b;
    }
    closeButton = kit_.addExit();
    helpButton = kit_.addHelp(QPoint(700, 10));
    kit_.setHelpTopic(0);

    panda = new ClickLabel(this);
    panda->setObjectName(QStringLiteral("panda"));
    panda->setAccessibleName(QStringLiteral("パンダ"));
    kit_.setHandCursor(panda);
    connect(panda, &ClickLabel::clicked, this, &MainMenu::openAbout);

    const auto coverageLabel = [this](const char *name, int x) {
        auto *l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QLatin1String(name));
        l->setFont(uiFont(12, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, 156, 52, 26);
        return l;
    };
    pinyinCoverage = coverageLabel("pinyinCoverage", 300);
    translationCoverage = coverageLabel("translationCoverage", 478);

    // Load step: help picture, the learner record, the coverage figures.
    kit_.setHelpPicture();
    ctx_.readSettings();
    ctx_.updateCoverage();
}

MainMenu::~MainMenu()
{
    if (ctx_.menu.owner == this)
        ctx_.menu = {};
}

void MainMenu::setCoverage(int pinyin, int translation)
{
    pinyinCoverage->setText(QString::number(pinyin));
    translationCoverage->setText(QString::number(translation));
    // The counts behind the percentages, from the record they were computed
    // from; the pinyin figure is the mean of two quizzes, so both are named.
    const Coverage c = computeCoverage(ctx_.record);
    const QString total = QString::number(kTermCount);
    const QString p = QStringLiteral("ピンイン %1 語 ／ %3 語と声調 %2 語 ／ %3 語の平均")
                          .arg(c.pinyinTerms)
                          .arg(c.toneTerms)
                          .arg(total);
    const QString r = QStringLiteral("日訳 %1 語 ／ %2 語").arg(c.translationTerms).arg(total);
    pinyinCoverage->setAccessibleDescription(QStringLiteral("ピンイン達成率（％）：") + p);
    pinyinCoverage->setToolTip(p);
    translationCoverage->setAccessibleDescription(QStringLiteral("日訳達成率（％）：") + r);
    translationCoverage->setToolTip(r);
}

void MainMenu::setPanda()
{
    const int s = translationCoverage->text().toInt() + pinyinCoverage->text().toInt();
    pandaPicture_ = pandaForCoverage(s);
    const QPixmap pm = ctx_.images().ilPanda(pandaPicture_);
    const QSize sz = pm.deviceIndependentSize().toSize();
    static const char *const moods[] = {"泣いている", "考えている", "笑っている", "大喜びの"};
    panda->setAccessibleDescription(QString::fromUtf8(moods[pandaPicture_ - 1]) +
                                    QStringLiteral("パンダ。クリックでこのソフトについて"));
    panda->setPixmap(pm);
    panda->setGeometry(pandaBox.x() + (pandaBox.width() - sz.width()) / 2, pandaBox.bottom() + 1 - sz.height(),
                       sz.width(), sz.height());
}

void MainMenu::openEntry(int i)
{
    if (i >= 1 && i <= 4) {
        KanjiListScreen list(ctx_, this);
        prepareCharList(ctx_, list, i);
        ctx_.showModal(list);
    }
    if (i == 5) {
        SearchScreen search(ctx_, this);
        ctx_.showModal(search);
    }
    if (i == 6) {
        ExamMenu exam(ctx_, this);
        ctx_.showModal(exam);
    }
}

void MainMenu::openAbout()
{
    AboutScreen about(ctx_, this);
    ctx_.showModal(about);
}

void MainMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

void MainMenu::closeEvent(QCloseEvent *e)
{
    // The window's own close button asks like the close mark does.
    e->ignore();
    ctx_.confirmExit(this);
}

} // namespace kivora
