// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/record/learnerrecord.h"
#include "dailyscreens.h"

#include <QChartView>

#include <map>
#include <vector>

namespace kivora {

// A chart the keyboard can reach: Tab stops on it, its accessible name is
// its title and its description states its figures; Left and Right (Home,
// End) step through its days, each read out below it and to screen readers
// and lit on the chart.
class ChartPanel : public QChartView {
    Q_OBJECT
public:
    ChartPanel(QChart *chart, QWidget *parent, QLabel *reading);
    // points[i] is read for days[i].
    void setFigures(const QString &title, const QString &summary, std::vector<QString> points, std::vector<Day> days);
    int cursor() const { return cursor_; }
    void step(int to);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *reading_;
    QString summary_;
    std::vector<QString> points_;
    std::vector<Day> days_;
    int cursor_ = -1;
};

// 学習記録: answers per day, coverage over time (and where the plan leads),
// reviews due in the coming days.
class ProgressScreen : public PaperScreen {
    Q_OBJECT
public:
    ProgressScreen(Context &ctx, QWidget *parent);

private:
    ChartPanel *answersChart = nullptr;
    ChartPanel *coverageChart = nullptr;
    ChartPanel *dueChart = nullptr;
    // The days the charts show, from the first studied to today, and the
    // days marked on their axes (today, the exam day).
    struct ChartSpan {
        Day from = 0;
        Day today = 0;
        Day exam = 0; // none
        std::map<Day, QString> marks;
    };
    void addAnswersChart(const ChartSpan &shown, QLabel *reading);
    void addCoverageChart(const ChartSpan &shown, QLabel *reading);
    void addDueChart(const ChartSpan &shown, QLabel *reading);
};

} // namespace kivora
