// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressscreen.h"

#include "core/review/plan.h"
#include "core/review/progress.h"
#include "gui/kit/colours.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"

#include <QAccessible>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace kivora {

namespace {

constexpr int kAnswerDays = 90;
constexpr int kDueDays = 30;
// The coverage chart's width: more points than pixels would draw nothing more.
constexpr int kCoveragePoints = 340;
// The shortest span a chart shows, so a first day is not one wide block.
constexpr int kShortestSpan = 7;

// Told apart by colour-blind learners and in grey: the blue and orange of
// a palette made for it, far apart in lightness, and each quiz's line drawn
// its own way as well.
const QColor kBlue(0, 114, 178);
const QColor kOrange(230, 159, 0);
const QColor kRight = kBlue;
const QColor kWrong = kOrange;
const QColor kExam(colours::vermilion);
const QColor kGrid(234, 221, 196);

QDate dateOf(Day day)
{
    return QDate::fromJulianDay(day);
}

// The charts' x is the day number itself: a day's column spans [day, day + 1).
// No point goes through local time, which costs a time-zone lookup each.
qreal xOf(Day day)
{
    return qreal(day);
}

QString shortDate(Day day)
{
    const QDate d = dateOf(day);
    return QStringLiteral("%1月%2日").arg(d.month()).arg(d.day());
}

// The quiz's line: its colour from the table, and a dash of its own so the
// lines are told apart in grey too.
QPen quizPen(Quiz quiz)
{
    const QColor colour(QRgb(studyMode(quiz).colour));
    switch (quiz) {
    case Quiz::Translation:
        return QPen(colour, 2.5, Qt::DashLine);
    case Quiz::Listening:
        return QPen(colour, 2, Qt::DashDotLine);
    case Quiz::Dictation:
        return QPen(colour, 2.5, Qt::DotLine);
    default:
        return QPen(colour, 2.5);
    }
}

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(uiFont(11, true));
    chart->setTitleBrush(QColor(colours::vermilionDark));
    chart->setBackgroundVisible(false);
    // Room on the right for the last day's label, which sits on its column.
    chart->setMargins(QMargins(2, 2, 18, 2));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setFont(uiFont(8.5, false));
    chart->legend()->setLabelColor(QColor(colours::ink));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Days from `from` to `last`, each a column; about `labelled` + 1 labelled
// under their columns, always the last one and the marked days (today, the
// exam day), which say what they are.
void addAxes(QChart *chart, Day from, Day last, qreal top, const std::map<Day, QString> &marks, Day exam = 0,
             int labelled = 5)
{
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(xOf(from), xOf(last + 1));
    const int span = int(last - from + 1);
    const int every = std::max(1, (span + labelled - 1) / labelled);
    std::map<Day, QString> labels;
    for (const auto &[day, text] : marks)
        if (day >= from && day <= last)
            labels[day] = text;
    for (Day d = last; d >= from; d -= every) {
        const auto near = labels.lower_bound(d - every / 2);
        if (near != labels.end() && near->first <= d + every / 2)
            continue;
        const QDate date = dateOf(d);
        labels[d] = span > 300 ? QStringLiteral("%1/%2").arg(date.year()).arg(date.month())
                               : QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
    }
    for (const auto &[day, text] : labels)
        x->append(text, xOf(day) + 0.5);
    x->setLabelsFont(uiFont(8, false));
    x->setLabelsColor(QColor(colours::ink));
    x->setGridLineColor(kGrid);
    auto *y = new QValueAxis;
    y->setRange(0, std::max<qreal>(top, 4));
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(uiFont(8, false));
    y->setLabelsColor(QColor(colours::ink));
    y->setGridLineColor(kGrid);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The exam day as a line through its column, named in the legend.
    if (exam >= from && exam <= last) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("試験日"));
        line->setPen(QPen(kExam, 2));
        line->append(xOf(exam) + 0.5, 0);
        line->append(xOf(exam) + 0.5, y->max());
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        // The axis names it under its line; the legend keeps its room for the quizzes.
        for (QLegendMarker *m : chart->legend()->markers(line))
            m->setVisible(false);
    }
}

// A day's figure as a step from its day to the next, so the area reads as bars.
void addStep(QLineSeries *line, Day day, qreal value)
{
    line->append(xOf(day), value);
    line->append(xOf(day + 1), value);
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
    viewport()->setFocusPolicy(Qt::NoFocus);
}

void ChartPanel::setFigures(const QString &title, const QString &summary, std::vector<QString> points,
                            std::vector<Day> days)
{
    days_ = std::move(days);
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
    viewport()->update();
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
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    // The day being read: its column lit across the plot.
    if (cursor_ >= 0 && size_t(cursor_) < days_.size() && !chart()->series().isEmpty()) {
        const Day day = days_[size_t(cursor_)];
        QAbstractSeries *s = chart()->series().first();
        const QRectF plot = chart()->plotArea();
        const qreal left = chart()->mapToPosition(QPointF(xOf(day), 0), s).x();
        const qreal right = chart()->mapToPosition(QPointF(xOf(day + 1), 0), s).x();
        QRectF column(QPointF(std::max(left, plot.left()), plot.top()),
                      QPointF(std::min(std::max(right, left + 3), plot.right()), plot.bottom()));
        if (column.width() > 0) {
            column = mapFromScene(chart()->mapToScene(column)).boundingRect();
            QColor lit(colours::lavenderLit);
            lit.setAlpha(70);
            p.fillRect(column, lit);
            p.setPen(QPen(QColor(colours::violetText), 1));
            p.drawLine(column.topLeft(), column.bottomLeft());
            p.drawLine(column.topRight(), column.bottomRight());
        }
    }
    // The kit's focus mark: a rounded outline in the program's violet.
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
    const Day exam = record.examDay > today ? Day(record.examDay) : 0;
    // The learner's own days: from the first one studied (a week at least)
    // to today, or on to the exam day where the chart looks ahead.
    const auto firstStudied =
        std::find_if(record.days.begin(), record.days.end(), [today](const auto &d) { return d.first <= today; });
    const Day first = firstStudied == record.days.end() ? today : firstStudied->first;
    const Day from = std::min(first, today - kShortestSpan + 1);
    std::map<Day, QString> marks{{today, QStringLiteral("今日")}};
    if (exam != 0)
        marks[exam] = QStringLiteral("試験日");

    QLabel *reading = addLabel(QStringLiteral("chartReading"), QString(), QRect(70, 550, 500, 24), 10.5);
    reading->setTextFormat(Qt::PlainText);
    const ChartSpan span{from, today, exam, std::move(marks)};
    addAnswersChart(span, reading);
    addCoverageChart(span, reading);
    addDueChart(span, reading);
}

// Answers per day, right and wrong.
void ProgressScreen::addAnswersChart(const ChartSpan &shown, QLabel *reading)
{
    const Day today = shown.today;
    const LearnerRecord &record = ctx_.record;
    const auto &marks = shown.marks;
    const Day from = shown.from;
    const int span = int(std::min<Day>(today - from + 1, kAnswerDays));
    const std::vector<DayAnswers> days = answersPerDay(record, today, span);
    auto *rightTop = new QLineSeries;
    auto *wrongTop = new QLineSeries;
    auto *wrongBottom = new QLineSeries;
    qint64 right = 0, wrong = 0, most = 0; // 90 days of counts up to 2^31 each
    int studied = 0;
    Day mostDay = 0;
    std::vector<QString> points;
    std::vector<Day> pointDays;
    for (const DayAnswers &d : days) {
        addStep(rightTop, d.day, qreal(d.right));
        addStep(wrongBottom, d.day, qreal(d.right));
        addStep(wrongTop, d.day, qreal(d.right + d.wrong));
        right += d.right;
        wrong += d.wrong;
        studied += d.right + d.wrong > 0 ? 1 : 0;
        if (d.right + d.wrong > most) {
            most = d.right + d.wrong;
            mostDay = d.day;
        }
        points.push_back(
            QStringLiteral("%1：正解 %2 問、不正解 %3 問").arg(shortDate(d.day)).arg(d.right).arg(d.wrong));
        pointDays.push_back(d.day);
    }
    const QString title = QStringLiteral("毎日の解答数（%1日間）").arg(span);
    QChart *chart = newChart(title);
    chart->addSeries(stepArea(QStringLiteral("正解"), kRight, rightTop, nullptr));
    chart->addSeries(stepArea(QStringLiteral("不正解"), kWrong, wrongTop, wrongBottom));
    addAxes(chart, days.front().day, today, qreal(most), marks);
    answersChart = new ChartPanel(chart, this, reading);
    answersChart->setObjectName(QStringLiteral("answersChart"));
    answersChart->setGeometry(60, 96, 670, 214);
    const QString summaryText =
        right + wrong == 0
            ? QStringLiteral("%1から%2までの%3日間、解答はありません。")
                  .arg(shortDate(days.front().day), shortDate(today))
                  .arg(span)
            : QStringLiteral("%1から%2までの%3日間の解答：合計 %4 問、正解 %5 問、不正解 %6 問。学習した日 %7 "
                             "日。最も多かった日は%8で %9 問。")
                  .arg(shortDate(days.front().day), shortDate(today))
                  .arg(span)
                  .arg(right + wrong)
                  .arg(right)
                  .arg(wrong)
                  .arg(studied)
                  .arg(shortDate(mostDay))
                  .arg(most);
    answersChart->setFigures(title, summaryText, std::move(points), std::move(pointDays));
}

// Terms answered right at least once, per quiz, from the first day
// studied; with an exam day the axis runs on to it.
void ProgressScreen::addCoverageChart(const ChartSpan &shown, QLabel *reading)
{
    const Day today = shown.today;
    const LearnerRecord &record = ctx_.record;
    const auto &marks = shown.marks;
    const Day from = shown.from;
    const Day exam = shown.exam;
    const std::vector<CoveragePoint> line = coverageOverTime(record, today, kCoveragePoints);
    const QString title = QStringLiteral("一度でも正解した単語数");
    QChart *chart = newChart(title);
    const Day last = exam != 0 ? exam : today;
    // Each line's marker drawn as the line, dashes and all: told apart in grey.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // One quiz a line left of the chart (the right keeps its room for the
    // exam day's label): under it, five names would be cut to their first
    // letters, and 聞き取り and 聞いて書く would read alike.
    chart->legend()->setAlignment(Qt::AlignLeft);
    QStringList now;
    std::vector<QString> points;
    std::vector<Day> pointDays;
    int top = 0;
    for (int q = 0; q < kScheduledQuizCount; ++q) {
        const Quiz quiz = kQuizzes[size_t(q)];
        auto *series = new QLineSeries;
        series->setName(studyMode(quiz).shortNameText());
        series->setPen(quizPen(quiz));
        series->append(xOf(from), line.front().terms[size_t(q)]);
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i].day < from)
                continue;
            if (i > 0)
                series->append(xOf(line[i].day), line[i - 1].terms[size_t(q)]);
            series->append(xOf(line[i].day), line[i].terms[size_t(q)]);
            top = std::max(top, line[i].terms[size_t(q)]);
        }
        series->append(xOf(today + 1), line.back().terms[size_t(q)]);
        top = std::max(top, line.back().terms[size_t(q)]);
        chart->addSeries(series);
        now << QStringLiteral("%1 %2 語").arg(studyMode(quiz).shortNameText()).arg(line.back().terms[size_t(q)]);
    }
    for (const CoveragePoint &p : line) {
        if (p.day < from)
            continue;
        QStringList parts;
        for (int q = 0; q < kScheduledQuizCount; ++q)
            parts << QStringLiteral("%1 %2 語")
                         .arg(studyMode(kQuizzes[size_t(q)]).shortNameText())
                         .arg(p.terms[size_t(q)]);
        points.push_back(shortDate(p.day) + QStringLiteral("：") + parts.join(QStringLiteral("、")));
        pointDays.push_back(p.day);
    }
    QString summaryText =
        QStringLiteral("一度でも正解した単語（%1 語中）：%2。").arg(kTermCount).arg(now.join(QStringLiteral("、")));
    const std::vector<PlannedPoint> planned = plannedCoverage(record, ctx_.content, today, kCoveragePoints);
    if (!planned.empty())
        summaryText += QStringLiteral("計画どおりに続けると、試験日の%1までに %2 語を始め終えます。")
                           .arg(shortDate(planned.back().day))
                           .arg(planned.back().terms);
    // The legend beside it leaves room for fewer dates.
    addAxes(chart, from, last, top, marks, exam, 2);
    coverageChart = new ChartPanel(chart, this, reading);
    coverageChart->setObjectName(QStringLiteral("coverageChart"));
    coverageChart->setGeometry(60, 316, kCoveragePoints, 226);
    coverageChart->setFigures(title, summaryText, std::move(points), std::move(pointDays));
}

// Reviews due in the coming days.
void ProgressScreen::addDueChart(const ChartSpan &shown, QLabel *reading)
{
    const Day today = shown.today;
    const LearnerRecord &record = ctx_.record;
    const auto &marks = shown.marks;
    const Day exam = shown.exam;
    const std::vector<int> due = duePerDay(record, today, kDueDays);
    auto *top = new QLineSeries;
    int total = 0, most = 0;
    Day mostDay = today;
    std::vector<QString> points;
    std::vector<Day> pointDays;
    for (int i = 0; i < int(due.size()); ++i) {
        addStep(top, today + i, due[size_t(i)]);
        total += due[size_t(i)];
        if (due[size_t(i)] > most) {
            most = due[size_t(i)];
            mostDay = today + i;
        }
        points.push_back(QStringLiteral("%1：復習 %2 語").arg(shortDate(today + i)).arg(due[size_t(i)]));
        pointDays.push_back(today + i);
    }
    const QString title = QStringLiteral("これから30日の復習");
    QChart *chart = newChart(title);
    chart->addSeries(stepArea(QStringLiteral("復習する単語"), QColor(colours::lavenderLit), top, nullptr));
    // Five dates and 今日 leave each too narrow for "12/19".
    addAxes(chart, today, today + kDueDays - 1, most, marks, exam, 4);
    dueChart = new ChartPanel(chart, this, reading);
    dueChart->setObjectName(QStringLiteral("dueChart"));
    dueChart->setGeometry(404, 316, 326, 226);
    const QString summaryText =
        total == 0 ? QStringLiteral("これから30日に復習の予定はありません。")
                   : QStringLiteral("これから30日の復習：のべ %1 語。今日 %2 語、明日 %3 語。最も多い日は%4で %5 語。")
                         .arg(total)
                         .arg(due[0])
                         .arg(due[1])
                         .arg(shortDate(mostDay))
                         .arg(most);
    dueChart->setFigures(title, summaryText, std::move(points), std::move(pointDays));
}

} // namespace kivora
