// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/record/learnerrecord.h"
#include "gui/kit/screenkit.h"

#include <QWidget>

#include <array>

namespace kivora {

class Context;

// The main menu. Loaded once at start-up and alive for the whole run.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(Context &ctx);
    ~MainMenu() override;

    void setPanda();
    // Shows the coverage figures; the mascot is chosen from the last ones.
    void setCoverage(const Coverage &coverage);
    int pandaPicture() const { return pandaPicture_; }
    ScreenKit &kit() { return kit_; }

    void openEntry(int i);
    void openAbout();
    void openToday();
    void openReview();
    void openPlan();
    void openProgress();
    // The day's figures: terms due today, days to the exam and today's new terms.
    void updateDaily();

    static const QStringList entryTexts; // 1..6 at index 0..5

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLabel *pinyinCoverage = nullptr;
    QLabel *translationCoverage = nullptr;
    LabelButton *panda = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;
    std::array<PictureButton *, 7> menuEntries{}; // 1..6
    QLabel *dailyHeading = nullptr;
    PictureButton *todayEntry = nullptr;    // 今日の学習: review, new terms, listening, the day's close
    PictureButton *reviewEntry = nullptr;   // 今日の復習 12 語
    PictureButton *planEntry = nullptr;     // 試験まで 84 日（新出 6 語） or 試験日を設定
    PictureButton *progressEntry = nullptr; // 学習記録

    Context &ctx_;
    ScreenKit kit_;
    QPixmap background_;
    int pandaPicture_ = 0;
    Coverage coverage_;
};

} // namespace kivora
