// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/review/plan.h"
#include "core/study/quizsession.h"
#include "gui/kit/screen.h"

#include <QDate>

#include <array>
#include <functional>
#include <vector>

class QDateEdit;

namespace kivora {

// The plain paper of the day's screens, with the heading of the screen.
class PaperScreen : public ScreenDialog {
    Q_OBJECT
public:
    PaperScreen(Context &ctx, QWidget *parent, const QString &heading);
    QLabel *heading = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *closeButton = nullptr;

protected:
    QLabel *summary = nullptr;
    void paintEvent(QPaintEvent *e) override;
    // A pill with its caption, as wide as given.
    PictureButton *addPill(const QString &name, const QString &caption, QRect rect);
};

// A set of terms to study, by study mode: opening a mode makes its terms the
// term set (in the order given) and opens that study screen. What is offered
// is asked again each time a study screen closes.
class StudyChoiceScreen : public PaperScreen {
    Q_OBJECT
public:
    struct Choices {
        QString summary;
        std::array<std::vector<int>, studyModeCount> terms; // by StudyMode; empty: not offered
        std::array<QString, studyModeCount> notes;          // beside a mode's count
    };
    StudyChoiceScreen(Context &ctx, QWidget *parent, const QString &heading, std::function<Choices()> choices);

    void refresh();
    void study(StudyMode mode);
    // One button per study mode, by StudyMode; hidden when not offered.
    std::array<PictureButton *, studyModeCount> modeButtons{};
    std::array<QLabel *, studyModeCount> modeCounts{};

private:
    std::function<Choices()> choices_;
    Choices shown_;
};

// Today's review: the terms due, lowest predicted recall first.
class ReviewScreen : public StudyChoiceScreen {
    Q_OBJECT
public:
    ReviewScreen(Context &ctx, QWidget *parent);
};

// The plan to the exam day: today's new terms.
class PlanScreen : public StudyChoiceScreen {
    Q_OBJECT
public:
    PlanScreen(Context &ctx, QWidget *parent);
    PictureButton *examDateButton = nullptr;
};

// Sets or clears the exam day; the next regular exam days are offered.
class ExamDateScreen : public PaperScreen {
    Q_OBJECT
public:
    ExamDateScreen(Context &ctx, QWidget *parent);
    std::vector<PictureButton *> regularDateButtons;
    PictureButton *saveButton = nullptr;
    PictureButton *clearButton = nullptr;

    // Null date: no exam day. The screen closes only once it is on disk;
    // otherwise it stays and says so.
    void save(QDate date);

private:
    QDateEdit *dateEdit = nullptr;
};

// The plan, or the exam date's screen while there is no exam day to plan to.
void openPlan(Context &ctx, QWidget *parent);

} // namespace kivora
