// SPDX-License-Identifier: GPL-3.0-or-later
#include "todayscreen.h"

#include "core/review/plan.h"
#include "core/review/schedule.h"
#include "core/review/today.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/study/openstudy.h"

#include <QLabel>

namespace kivora {

namespace {
// Row i sits at kTop + i * kRow; the fourth step (i = 3) is at 214 + 168 = 382.
constexpr int kLeft = 80;
constexpr int kTop = 214;
constexpr int kRow = 56;
} // namespace

TodayScreen::TodayScreen(Context &ctx, QWidget *parent) : PaperScreen(ctx, parent, QStringLiteral("今日の学習"))
{
    setObjectName(QStringLiteral("todayScreen"));
    // Indexed by the same i that openStep casts to Step, so both arrays must keep the Step order
    // and hold at least stepCount entries.
    static const char *const names[] = {"reviewStep", "newTermsStep", "listeningStep", "closeStep"};
    static const char *const captions[] = {"1. 今日の復習", "2. 新しい単語", "3. 聞き取り", "4. 今日のまとめ"};
    for (int i = 0; i < stepCount; ++i) {
        const QRect row(kLeft, kTop + i * kRow, 220, 34);
        stepButtons[size_t(i)] = addPill(QLatin1String(names[i]), QString::fromUtf8(captions[i]), row);
        // i is captured by value, so each button opens its own step.
        connect(stepButtons[size_t(i)], &LabelButton::clicked, this, [this, i] { openStep(i); });
        // The count label is named after its step with "Count" added and sits 20 to the right of
        // the pill, on the same row.
        stepCounts[size_t(i)] = addLabel(QLatin1String(names[i]) + QStringLiteral("Count"), QString(),
                                         QRect(row.right() + 20, row.top(), 380, row.height()));
        QPalette ink = stepCounts[size_t(i)]->palette();
        ink.setColor(QPalette::WindowText, QColor(colours::ink));
        stepCounts[size_t(i)]->setPalette(ink);
    }
    // Runs only after every button and label exists, since refresh reads them all.
    refresh();
}

void TodayScreen::refresh()
{
    const Day today = ctx_.todayNumber();
    const DayEstimate e = estimateDay(ctx_.record, ctx_.content, today);
    // daysLeft below zero is taken as no exam day; it changes only the new-terms text, not whether
    // that button is enabled.
    const bool planned = planFor(ctx_.record, ctx_.content, today).daysLeft >= 0;
    const QString text =
        e.seconds <= 0
            ? QStringLiteral("今日の復習も新しい単語もありません。試験日を決めると、毎日の新しい単語が出ます。")
            : QStringLiteral("今日の学習は、あなたのこれまでの解答の速さで およそ %1 分です"
                             "（復習 %2 問、新しい単語 %3 語、聞き取り %4 語）。Enter で順に進みます。")
                  .arg(e.minutes())
                  .arg(e.reviewAnswers)
                  .arg(e.newTerms)
                  .arg(e.listening);
    summary->setText(text);
    summary->setAccessibleName(text);

    // A step already taken gets 済み before its count; the text is mirrored into the button's
    // accessible description, and the button is enabled only when open is true.
    const auto show = [this](int step, const QString &count, bool open) {
        const QString shown = taken_[size_t(step)] ? QStringLiteral("済み　") + count : count;
        stepCounts[size_t(step)]->setText(shown);
        stepButtons[size_t(step)]->setAccessibleDescription(shown);
        stepButtons[size_t(step)]->setEnabled(open);
    };
    const int due = dueCount(ctx_.record, today);
    show(Review, due > 0 ? QStringLiteral("%1 語").arg(due) : QStringLiteral("今日の復習はありません"), due > 0);
    // Always enabled: with no exam day, openPlan shows the exam date's screen instead of the plan.
    show(NewTerms,
         !planned         ? QStringLiteral("試験日を決めると出ます")
         : e.newTerms > 0 ? QStringLiteral("%1 語").arg(e.newTerms)
                          : QStringLiteral("今日の分は始めました"),
         true);
    const int studied = int(termsStudiedOn(ctx_.record, today).size());
    show(Listening,
         studied > 0 ? QStringLiteral("今日学習した %1 語").arg(studied) : QStringLiteral("学習した単語を聞きます"),
         studied > 0);
    show(Close, QString(), true);

    // The focus waits on the first step still to take.
    for (int i = 0; i < stepCount; ++i) {
        // Close is never marked taken and is always enabled, so the focus lands on it at the
        // latest.
        if (!taken_[size_t(i)] && stepButtons[size_t(i)]->isEnabled()) {
            stepButtons[size_t(i)]->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TodayScreen::openStep(int step)
{
    switch (Step(step)) {
    case Review: {
        // Each step's screen is a local modal dialog; openStep resumes once it closes, then marks
        // the step taken and refreshes the counts the study may have changed.
        ReviewScreen review(ctx_, this);
        ctx_.showModal(review);
        break;
    }
    case NewTerms:
        openPlan(ctx_, this);
        break;
    case Listening: {
        const std::vector<int> studied = termsStudiedOn(ctx_.record, ctx_.todayNumber());
        // Nothing studied today leaves the step unmarked; its button is disabled in that case too.
        if (studied.empty())
            return;
        // The shared term set becomes today's terms, shuffled, before listening study opens.
        ctx_.selections.termSet = studied;
        shuffleTermSet(ctx_.selections, ctx_.random);
        openStudy(ctx_, StudyMode::Listening, this);
        break;
    }
    case Close: {
        // Once the summary closes, accept() ends this screen too, and returning skips the taken
        // mark.
        DayCloseScreen close(ctx_, this);
        ctx_.showModal(close);
        accept();
        return;
    }
    // stepCount is a count, not a step.
    case stepCount:
        return;
    }
    taken_[size_t(step)] = true;
    refresh();
}

DayCloseScreen::DayCloseScreen(Context &ctx, QWidget *parent) : PaperScreen(ctx, parent, QStringLiteral("今日のまとめ"))
{
    setObjectName(QStringLiteral("dayCloseScreen"));
    const DayClose c = closeDay(ctx_.record, ctx_.content, ctx_.todayNumber());
    QString text = QStringLiteral("今日：解答 %1 問、正解 %2 問、始めた単語 %3 語、%4 分。\n"
                                  "明日：復習 %5 語、新しい単語 %6 語。\n"
                                  "続けて学習した日：%7 日。")
                       .arg(c.answers)
                       .arg(c.right)
                       .arg(c.started)
                       .arg(c.minutes)
                       .arg(c.tomorrowReviews)
                       .arg(c.tomorrowNew)
                       .arg(c.streak);
    // Taller, to hold the three lines of the summary.
    summary->setGeometry(summary->x(), summary->y(), summary->width(), 160);
    summary->setText(text);
    // replace changes text itself, so this comes after setText: the label keeps its line breaks
    // while its accessible name gets spaces.
    summary->setAccessibleName(text.replace(u'\n', u' '));
}

} // namespace kivora
