// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainmenu.h"

#include "aboutscreen.h"
#include "core/record/learnerrecord.h"
#include "core/review/plan.h"
#include "core/review/schedule.h"
#include "gui/kanji/exammenu.h"
#include "gui/kanji/kanjilistscreen.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/kit/images.h"
#include "gui/kit/screen.h"
#include "gui/progress/dailyscreens.h"
#include "gui/progress/pill.h"
#include "gui/progress/progressscreen.h"
#include "gui/progress/todayscreen.h"
#include "gui/search/searchscreen.h"

#include <QCloseEvent>
#include <QPainter>

namespace kivora {

// The order matches entryRects and openEntry's numbers: index 0 to 3 are the character lists of
// kinds 1 to 4, index 4 is the word search and index 5 is the exam analysis.
const QStringList MainMenu::entryTexts = {
    charListKind(1).caption, charListKind(2).caption,        charListKind(3).caption,
    charListKind(4).caption, QStringLiteral("単語総合検索"), QStringLiteral("第51回試験必勝分析"),
};

namespace {
// Where the painted menu buttons lie on the background.
constexpr QRect entryRects[6] = {
    {70, 214, 174, 45}, {70, 268, 246, 44}, {70, 321, 236, 43},
    {70, 373, 202, 44}, {70, 452, 203, 44}, {70, 516, 300, 43},
};
// The panda picture is centred across this box and rests on its bottom edge (see setPanda).
constexpr QRect pandaBox{520, 360, 200, 200};
} // namespace

MainMenu::MainMenu(Context &ctx)
    : QWidget(nullptr), ctx_(ctx), kit_(this, ctx), background_(ctx.images().ui(QStringLiteral("toc")))
{
    setObjectName(QStringLiteral("mainMenu"));
    setupScreenWindow(this, captionWide, QSize(779, 599));
    setAccessibleName(QStringLiteral("メインメニュー"));
    setFont(uiFont());
    // Registers this menu with the context: its owner pointer plus the coverage and panda
    // callbacks. The destructor clears them only while this menu is still the owner.
    ctx_.menu = {this, [this](const Coverage &c) { setCoverage(c); }, [this] { setPanda(); }};
    const ImageLists &il = ctx_.images();

    // Entries are numbered 1 to 6, so i indexes menuEntries directly and slot 0 stays empty.
    // entryRects and entryTexts are indexed at i - 1.
    for (int i = 1; i <= 6; ++i) {
        // The first picture is left empty because the background already shows the button; the
        // entry's picture from the image list goes in the second slot, where the daily entries put
        // their pill made with true.
        auto *b = kit_.addPictureButton(QStringLiteral("menuEntries(%1)").arg(i), QPixmap(), il.ilContents(i),
                                        entryRects[i - 1]);
        b->setAccessibleName(entryTexts[i - 1]);
        // The section headings printed on the background, for screen readers.
        b->setAccessibleDescription(i <= 4 ? QStringLiteral("漢字データベース") : QStringLiteral("単語検索・試験分析"));
        connect(b, &LabelButton::clicked, this, [this, i] { openEntry(i); });
        b->setDoubleClickActsOnce(true); // a second press would open a second screen
        menuEntries[size_t(i)] = b;
    }
    // The day's entries, beside the painted ones.
    dailyHeading = new QLabel(QStringLiteral("■ 毎日の学習"), this);
    dailyHeading->setObjectName(QStringLiteral("dailyHeading"));
    dailyHeading->setFont(uiFont(10.5, true));
    QPalette headingInk = dailyHeading->palette();
    headingInk.setColor(QPalette::WindowText, QColor(colours::vermilion));
    dailyHeading->setPalette(headingInk);
    dailyHeading->setGeometry(440, 186, 200, 20);
    // Each daily entry gets two pills the size of its rectangle, made with false and with true,
    // plus violet text and a bold font. A click calls the member function it is given.
    const auto dailyEntry = [this](const char *name, QRect rect, void (MainMenu::*open)()) {
        auto *b =
            kit_.addPictureButton(QLatin1String(name), menuPill(rect.size(), false), menuPill(rect.size(), true), rect);
        QPalette ink = b->palette();
        ink.setColor(QPalette::WindowText, QColor(colours::violetText));
        b->setPalette(ink);
        b->setFont(uiFont(13.5, true));
        b->setAccessibleDescription(QStringLiteral("毎日の学習"));
        b->setDoubleClickActsOnce(true); // a second press would open a second screen
        connect(b, &LabelButton::clicked, this, open);
        return b;
    };
    // Only today and progress have fixed captions; review and plan get theirs from updateDaily.
    todayEntry = dailyEntry("todayEntry", QRect(440, 212, 280, 36), &MainMenu::openToday);
    todayEntry->setCaption(QStringLiteral("今日の学習"));
    reviewEntry = dailyEntry("reviewEntry", QRect(440, 256, 280, 36), &MainMenu::openReview);
    planEntry = dailyEntry("planEntry", QRect(440, 300, 280, 36), &MainMenu::openPlan);
    progressEntry = dailyEntry("progressEntry", QRect(440, 344, 280, 36), &MainMenu::openProgress);
    progressEntry->setCaption(QStringLiteral("学習記録"));
    // The painted column first, then the day's entries beside it.
    QList<QWidget *> reading;
    for (int i = 1; i <= 6; ++i)
        reading << menuEntries[size_t(i)];
    reading << todayEntry << reviewEntry << planEntry << progressEntry;
    // Screen readers and keyboard travel follow this list: the six painted entries, then the four
    // daily ones.
    kit_.addReadingSequence(reading);

    closeButton = kit_.addExit();
    helpButton = kit_.addHelp(QPoint(700, 10));
    kit_.setHelpTopic(help::Contents);

    panda = new LabelButton(this);
    panda->setObjectName(QStringLiteral("panda"));
    panda->setAccessibleName(QStringLiteral("パンダ"));
    kit_.setHandCursor(panda);
    panda->setDoubleClickActsOnce(true);
    panda->setFocusPolicy(Qt::TabFocus);
    // The panda has no picture yet; setPanda, reached through the context's menu callback, gives
    // it one.
    connect(panda, &LabelButton::clicked, this, &MainMenu::openAbout);

    // Each coverage label shows "0" until setCoverage runs.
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
    // A failed read shows a note but does not stop the menu, and the coverage is still refreshed
    // afterwards.
    if (!ctx_.readSettings())
        kit_.showNote(QStringLiteral("※成績を読み込めませんでした"));
    ctx_.updateCoverage();
}

MainMenu::~MainMenu()
{
    // A newer owner's registration is left in place.
    if (ctx_.menu.owner == this)
        ctx_.menu = {};
}

void MainMenu::setCoverage(const Coverage &c)
{
    // Kept so that setPanda can choose the mascot from the latest figures.
    coverage_ = c;
    pinyinCoverage->setText(QString::number(c.pinyin));
    translationCoverage->setText(QString::number(c.translation));
    // The counts behind the percentages; the pinyin figure is the mean of
    // two quizzes, so both are named.
    const QString total = QString::number(kTermCount);
    // %3 appears twice. With 120 pinyin terms, 90 tone terms and a total of N, the text reads
    // "ピンイン 120 語 ／ N 語と声調 90 語 ／ N 語の平均".
    const QString p = QStringLiteral("ピンイン %1 語 ／ %3 語と声調 %2 語 ／ %3 語の平均")
                          .arg(c.pinyinTerms)
                          .arg(c.toneTerms)
                          .arg(total);
    // The translation line is followed by the listening line l, which is empty until the listening
    // quiz has been used.
    const QString r = QStringLiteral("日訳 %1 語 ／ %2 語").arg(c.translationTerms).arg(total);
    // The listening quiz has no figure of its own on the menu's picture; its
    // share goes with the other choice quiz's, once it has been used.
    const QString l =
        c.listened
            ? QStringLiteral("\n聞き取り %1 語 ／ %2 語（%3％）").arg(c.listeningTerms).arg(total).arg(c.listening)
            : QString();
    pinyinCoverage->setAccessibleDescription(QStringLiteral("ピンイン達成率（％）：") + p);
    pinyinCoverage->setToolTip(p);
    translationCoverage->setAccessibleDescription(QStringLiteral("日訳達成率（％）：") + r + l);
    translationCoverage->setToolTip(r + l);
    // Refreshed with the coverage: at load and after every grading.
    updateDaily();
}

void MainMenu::updateDaily()
{
    const auto caption = [](PictureButton *b, const QString &text) {
        b->setCaption(text);
        b->setAccessibleName(text);
    };
    // today is worked out once and used for both the due count and the plan.
    const Day today = ctx_.todayNumber();
    const int due = dueCount(ctx_.record, today);
    caption(reviewEntry,
            due > 0 ? QStringLiteral("今日の復習 %1 語").arg(due) : QStringLiteral("今日の復習はありません"));
    const StudyPlan plan = planFor(ctx_.record, ctx_.content, today);
    // A negative daysLeft means no exam date is set. With 84 days left and 6 new terms the caption
    // is "試験まで 84 日（新出 6 語）"; with 0 new terms the bracket is dropped.
    if (plan.daysLeft < 0)
        caption(planEntry, QStringLiteral("試験日を設定"));
    else if (plan.newToday > 0)
        caption(planEntry, QStringLiteral("試験まで %1 日（新出 %2 語）").arg(plan.daysLeft).arg(plan.newToday));
    else
        caption(planEntry, QStringLiteral("試験まで %1 日").arg(plan.daysLeft));
}

void MainMenu::openReview()
{
    const Day today = ctx_.todayNumber();
    if (dueCount(ctx_.record, today) == 0) {
        // Says when the next review comes rather than opening an empty screen.
        const NextDue next = nextDue(ctx_.record, today);
        const QString text =
            next.day == 0 ? QStringLiteral("復習する単語はまだありません。解答した単語は、忘れかける頃に復習に出ます。")
                          : QStringLiteral("今日復習する単語はありません。次の復習は %1、%2 語です。")
                                .arg(japaneseDate(QDate::fromJulianDay(next.day)))
                                .arg(next.terms);
        ctx_.prompter->message(this, text);
        return;
    }
    ReviewScreen review(ctx_, this);
    ctx_.showModal(review);
    // After the modal screen closes, the captions are refreshed so the due count reflects the
    // review just done.
    updateDaily();
}

void MainMenu::openToday()
{
    TodayScreen today(ctx_, this);
    ctx_.showModal(today);
    updateDaily();
}

void MainMenu::openProgress()
{
    ProgressScreen progress(ctx_, this);
    ctx_.showModal(progress);
}

void MainMenu::openPlan()
{
    kivora::openPlan(ctx_, this);
    updateDaily();
}

void MainMenu::setPanda()
{
    // moods is indexed with pandaPicture_ - 1, so the chosen picture must be in the range 1 to 4.
    pandaPicture_ = kivora::pandaPicture(coverage_);
    const QPixmap pm = ctx_.images().ilPanda(pandaPicture_);
    const QSize sz = pm.deviceIndependentSize().toSize();
    static const char *const moods[] = {"泣いている", "考えている", "笑っている", "大喜びの"};
    panda->setAccessibleDescription(QString::fromUtf8(moods[pandaPicture_ - 1]) +
                                    QStringLiteral("パンダ。クリックでこのソフトについて"));
    panda->setPixmap(pm);
    // For a 120×150 picture, x = 520 + (200 − 120) / 2 = 560. bottom() is 559, so y = 559 + 1 −
    // 150 = 410, and the picture's lower edge lands at 560, the bottom of the box.
    panda->setGeometry(pandaBox.x() + (pandaBox.width() - sz.width()) / 2, pandaBox.bottom() + 1 - sz.height(),
                       sz.width(), sz.height());
}

void MainMenu::openEntry(int i)
{
    // Numbers outside 1 to 6 open nothing.
    if (i >= 1 && i <= 4) {
        KanjiListScreen list(ctx_, this);
        // The entry number is passed as the kind of character list to prepare.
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
    // The background is drawn unscaled at the origin; the painted menu entries sit beneath the
    // buttons placed at entryRects.
    p.drawPixmap(0, 0, background_);
}

bool MainMenu::focusNextPrevChild(bool next)
{
    // The kit handles Tab first and falls back to QWidget's own focus chain.
    return kit_.focusNextPrevChild(next, [this](bool forward) { return QWidget::focusNextPrevChild(forward); });
}

void MainMenu::closeEvent(QCloseEvent *e)
{
    // The window's own close button asks like the close mark does.
    e->ignore();
    ctx_.confirmExit(this);
}

} // namespace kivora
