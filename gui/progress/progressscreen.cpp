// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressscreen.h"

#include "core/review/plan.h"
#include "core/review/progress.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"

#include <QAccessible>
#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace kivora {

namespace {

constexpr int kAnswerDays = 90;
constexpr int kDueDays = 30;
// The coverage chart's width: more points than pixels would draw nothing more.
constexpr int kCoveragePoints = 340;

const QColor kRight(118, 168, 96);
const QColor kWrong(colours::vermilion);
const QColor kPlan(238, 176, 52);

QDate dateOf(Day day)
{
    return QDate::fromJulianDay(day);
}

qreal msecs(Day day)
{
    return qreal(dateOf(day).startOfDay().toMSecsSinceEpoch());
}

QString shortDate(Day day)
{
    const QDate d = dateOf(day);
    return QStringLiteral("%1月%2日").arg(d.month()).arg(d.day());
}

QString quizName(Quiz quiz)
{
    switch (quiz) {
    case Quiz::Tone:
        return QStringLiteral("声調");
    case Quiz::Pinyin:
        return QStringLiteral("ピンイン");
    case Quiz::Translation:
        return QStringLiteral("日訳");
    case Quiz::Listening:
        return QStringLiteral("聞き取り");
    }
    return QString();
}

QColor quizColour(Quiz quiz)
{
    switch (quiz) {
    case Quiz::Tone:
        return QColor(colours::lavenderLit);
    case Quiz::Pinyin:
        return QColor(colours::violetText);
    case Quiz::Translation:
        return QColor(colours::vermilion);
    case Quiz::Listening:
        return QColor(colours::ink);
    }
    return QColor(colours::ink);
}

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(uiFont(11, true));
    chart->setTitleBrush(QColor(colours::vermilionDark));
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setFont(uiFont(8.5, false));
    chart->legend()->setLabelColor(QColor(colours::ink));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void addAxes(QChart *chart, Day from, Day to, qreal top, const QString &format)
{
    auto *x = new QDateTimeAxis;
    x->setFormat(format);
    x->setRange(dateOf(from).startOfDay(), dateOf(to).startOfDay());
    x->setTickCount(6);
    x->setLabelsFont(uiFont(8, false));
    x->setLabelsColor(QColor(colours::ink));
    x->setGridLineColor(QColor(234, 221, 196));
    auto *y = new QValueAxis;
    y->setRange(0, std::max<qreal>(top, 4));
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(uiFont(8, false));
    y->setLabelsColor(QColor(colours::ink));
    y->setGridLineColor(QColor(234, 221, 196));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// A day's figure as a step from its day to the next, so the area reads as bars.
void addStep(QLineSeries *line, Day day, qreal value)
{
    line->append(msecs(day), value);
    line->append(msecs(day + 1), value);
}

QAreaSeries *stepArea(const QString &name, const QColor &colour, QLineSeries *upper, QLineSeries *lower)
{
    auto *area = new QAreaSeries(upper, lower);
    upper->setParent(area); // the area does not own its lines
    if (lower)
        lower->setParent(area);
    area->setName(name);
    area->setColor(colour);
    area->setBorderColor(colour.darker(115));
    return area;
}

} // namespace

// -------------------------------------------------------------- ChartPanel

ChartPanel::ChartPanel(QChart *chart, QWidget *parent, QLabel *reading) : QChartView(chart, parent), reading_(reading)
{
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::TabFocus);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    setInteractive(false);
    // The view alone is the chart to a screen reader; its viewport, focused
    // through it, would be heard as a second, nameless control.
    viewport()->setFocusProxy(nullptr);
}

void ChartPanel::setFigures(const QString &title, const QString &summary, std::vector<QString> points)
{
    setAccessibleName(title);
    setAccessibleDescription(summary);
    setToolTip(summary);
    summary_ = summary;
    points_ = std::move(points);
}

void ChartPanel::step(int to)
{
    if (points_.empty())
        return;
    cursor_ = std::clamp(to, 0, int(points_.size()) - 1);
    const QString &text = points_[size_t(cursor_)];
    reading_->setText(text);
    setAccessibleDescription(text + QStringLiteral("。") + summary_);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void ChartPanel::keyPressEvent(QKeyEvent *e)
{
    const int last = int(points_.size()) - 1;
    switch (e->key()) {
    case Qt::Key_Left:
        step(cursor_ < 0 ? last : cursor_ - 1);
        return;
    case Qt::Key_Right:
        step(cursor_ < 0 ? last : cursor_ + 1);
        return;
    case Qt::Key_Home:
        step(0);
        return;
    case Qt::Key_End:
        step(last);
        return;
    default:
        QChartView::keyPressEvent(e);
    }
}

void ChartPanel::focusInEvent(QFocusEvent *e)
{
    QChartView::focusInEvent(e);
    reading_->setText(QStringLiteral("← → で日ごとの数を読み上げます"));
    viewport()->update();
}

void ChartPanel::focusOutEvent(QFocusEvent *e)
{
    QChartView::focusOutEvent(e);
    reading_->clear();
    viewport()->update();
}

void ChartPanel::paintEvent(QPaintEvent *e)
{
    QChartView::paintEvent(e);
    if (!hasFocus())
        return;
    // The kit's focus mark: a rounded outline in the program's violet.
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(colours::lavenderLit), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1), 6, 6);
}

// ---------------------------------------------------------- ProgressScreen

ProgressScreen::ProgressScreen(Context &ctx, QWidget *parent) : PaperScreen(ctx, parent, QStringLiteral("学習記録"))
{
    setObjectName(QStringLiteral("progressScreen"));
    summary->hide();
    const Day today = ctx_.todayNumber();
    const LearnerRecord &record = ctx_.record;

    QLabel *reading = addLabel(QStringLiteral("chartReading"), QString(), QRect(70, 550, 500, 24), 10.5);
    reading->setTextFormat(Qt::PlainText);

    // Answers per day, right and wrong.
    {
        const std::vector<DayAnswers> days = answersPerDay(record, today, kAnswerDays);
        auto *rightTop = new QLineSeries;
        auto *wrongTop = new QLineSeries;
        auto *wrongBottom = new QLineSeries;
        qint64 right = 0, wrong = 0, most = 0; // 90 days of counts up to 2^31 each
        int studied = 0;
        Day mostDay = 0;
        std::vector<QString> points;
        for (const DayAnswers &d : days) {
            addStep(rightTop, d.day, d.right);
            addStep(wrongBottom, d.day, d.right);
            addStep(wrongTop, d.day, d.right + d.wrong);
            right += d.right;
            wrong += d.wrong;
            studied += d.right + d.wrong > 0 ? 1 : 0;
            if (d.right + d.wrong > most) {
                most = d.right + d.wrong;
                mostDay = d.day;
            }
            points.push_back(
                QStringLiteral("%1：正解 %2 問、不正解 %3 問").arg(shortDate(d.day)).arg(d.right).arg(d.wrong));
        }
        QChart *chart = newChart(QStringLiteral("毎日の解答数（直近90日）"));
        chart->addSeries(stepArea(QStringLiteral("正解"), kRight, rightTop, nullptr));
        chart->addSeries(stepArea(QStringLiteral("不正解"), kWrong, wrongTop, wrongBottom));
        addAxes(chart, days.front().day, today + 1, most, QStringLiteral("M/d"));
        answersChart = new ChartPanel(chart, this, reading);
        answersChart->setObjectName(QStringLiteral("answersChart"));
        answersChart->setGeometry(60, 96, 670, 214);
        const QString title = QStringLiteral("毎日の解答数（直近90日）");
        const QString summaryText =
            right + wrong == 0
                ? QStringLiteral("%1から%2までの90日間、解答はありません。")
                      .arg(shortDate(days.front().day), shortDate(today))
                : QStringLiteral("%1から%2までの90日間の解答：合計 %3 問、正解 %4 問、不正解 %5 問。学習した日 %6 "
                                 "日。最も多かった日は%7で %8 問。")
                      .arg(shortDate(days.front().day), shortDate(today))
                      .arg(right + wrong)
                      .arg(right)
                      .arg(wrong)
                      .arg(studied)
                      .arg(shortDate(mostDay))
                      .arg(most);
        answersChart->setFigures(title, summaryText, std::move(points));
    }

    // Coverage per quiz over time, and where the plan leads by the exam day.
    {
        const std::vector<CoveragePoint> line = coverageOverTime(record, today, kCoveragePoints);
        const std::vector<PlannedPoint> planned = plannedCoverage(record, ctx_.content, today, kCoveragePoints);
        QChart *chart = newChart(QStringLiteral("正解した単語数の推移"));
        const Day from = std::min(line.front().day, today - 30);
        const Day to = planned.empty() ? today + 1 : planned.back().day + 1;
        QStringList now;
        std::vector<QString> points;
        for (int q = 0; q < kScheduledQuizCount; ++q) {
            const Quiz quiz = kScheduledQuizzes[size_t(q)].quiz;
            auto *series = new QLineSeries;
            series->setName(quizName(quiz));
            series->setPen(QPen(quizColour(quiz), 2));
            series->append(msecs(from), line.front().terms[size_t(q)]);
            for (size_t i = 0; i < line.size(); ++i) {
                if (i > 0)
                    series->append(msecs(line[i].day), line[i - 1].terms[size_t(q)]);
                series->append(msecs(line[i].day), line[i].terms[size_t(q)]);
            }
            series->append(msecs(today + 1), line.back().terms[size_t(q)]);
            chart->addSeries(series);
            now << QStringLiteral("%1 %2 語").arg(quizName(quiz)).arg(line.back().terms[size_t(q)]);
        }
        for (const CoveragePoint &p : line) {
            QStringList parts;
            for (int q = 0; q < kScheduledQuizCount; ++q)
                parts << QStringLiteral("%1 %2 語")
                             .arg(quizName(kScheduledQuizzes[size_t(q)].quiz))
                             .arg(p.terms[size_t(q)]);
            points.push_back(shortDate(p.day) + QStringLiteral("：") + parts.join(QStringLiteral("、")));
        }
        QString summaryText =
            QStringLiteral("一度でも正解した単語（%1 語中）：%2。").arg(kTermCount).arg(now.join(QStringLiteral("、")));
        if (!planned.empty()) {
            auto *plan = new QLineSeries;
            plan->setName(QStringLiteral("計画どおりなら"));
            QPen pen(kPlan, 2, Qt::DashLine);
            plan->setPen(pen);
            for (const PlannedPoint &p : planned)
                plan->append(msecs(p.day + 1), p.terms);
            chart->addSeries(plan);
            summaryText += QStringLiteral("計画どおりに続けると、試験日の%1までに %2 語を始め終えます。")
                               .arg(shortDate(planned.back().day))
                               .arg(planned.back().terms);
            for (const PlannedPoint &p : planned)
                points.push_back(QStringLiteral("%1（計画）：始めた単語 %2 語").arg(shortDate(p.day)).arg(p.terms));
        }
        addAxes(chart, from, to, kTermCount, QStringLiteral("M/d"));
        coverageChart = new ChartPanel(chart, this, reading);
        coverageChart->setObjectName(QStringLiteral("coverageChart"));
        coverageChart->setGeometry(60, 316, kCoveragePoints, 226);
        coverageChart->setFigures(QStringLiteral("正解した単語数の推移"), summaryText, std::move(points));
    }

    // Reviews due in the coming days.
    {
        const std::vector<int> due = duePerDay(record, today, kDueDays);
        auto *top = new QLineSeries;
        int total = 0, most = 0;
        Day mostDay = today;
        std::vector<QString> points;
        for (int i = 0; i < int(due.size()); ++i) {
            addStep(top, today + i, due[size_t(i)]);
            total += due[size_t(i)];
            if (due[size_t(i)] > most) {
                most = due[size_t(i)];
                mostDay = today + i;
            }
            points.push_back(QStringLiteral("%1：復習 %2 語").arg(shortDate(today + i)).arg(due[size_t(i)]));
        }
        QChart *chart = newChart(QStringLiteral("これから30日の復習"));
        chart->addSeries(stepArea(QStringLiteral("復習する単語"), QColor(colours::lavenderLit), top, nullptr));
        addAxes(chart, today, today + kDueDays, most, QStringLiteral("M/d"));
        dueChart = new ChartPanel(chart, this, reading);
        dueChart->setObjectName(QStringLiteral("dueChart"));
        dueChart->setGeometry(404, 316, 326, 226);
        const QString summaryText =
            total == 0
                ? QStringLiteral("これから30日に復習の予定はありません。")
                : QStringLiteral("これから30日の復習：のべ %1 語。今日 %2 語、明日 %3 語。最も多い日は%4で %5 語。")
                      .arg(total)
                      .arg(due[0])
                      .arg(due[1])
                      .arg(shortDate(mostDay))
                      .arg(most);
        dueChart->setFigures(QStringLiteral("これから30日の復習"), summaryText, std::move(points));
    }
}

} // namespace kivora
