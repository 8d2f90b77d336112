// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/screen.h"

#include <array>

namespace kivora {

// The analysis of the 51st exam: three TOP10 lists and a comment panel that
// follows the pointer.
class ExamMenu : public ScreenDialog {
    Q_OBJECT
public:
    ExamMenu(Context &ctx, QWidget *parent);

    void openEntry(int i);
    void pointAtEntry(int i);
    void goBack();

private:
    QLabel *listTitle = nullptr;
    QLabel *titlePicture = nullptr;
    std::array<PictureButton *, 4> menuEntries{}; // 1..3
    QLabel *pandaComment = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;

    // Where the three entries are painted on the background.
    static const std::array<QRect, 3> entryRects;
};

} // namespace kivora
