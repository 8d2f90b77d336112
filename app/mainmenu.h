// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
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
    // Writes the two coverage figures, the only place they are kept.
    void setCoverage(int pinyin, int translation);
    int pandaPicture() const { return pandaPicture_; }
    ScreenKit &kit() { return kit_; }

    void openEntry(int i);
    void openAbout();

    QLabel *pinyinCoverage = nullptr;
    QLabel *translationCoverage = nullptr;
    ClickLabel *panda = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;
    std::array<PictureButton *, 7> menuEntries{}; // 1..6

    static const QStringList entryTexts; // 1..6 at index 0..5

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    Context &ctx_;
    ScreenKit kit_;
    QPixmap background_;
    int pandaPicture_ = 0;
};

// The picture of the mascot for a coverage sum 0..200.
int pandaForCoverage(int sum);

} // namespace kivora
