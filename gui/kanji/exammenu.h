#pragma once
#include "kit/screen.h"

#include <array>

namespace kivora {

// The analysis of the 51st exam: three TOP10 lists and a comment panel that
// follows the pointer.
class FrmExamTOC : public ScreenDialog {
    Q_OBJECT
public:
    FrmExamTOC(Context &ctx, QWidget *parent);

    void imgContents_Click(int i);
    void imgContents_MouseMove(int i);
    void imgBack_Click();

    QLabel *lblType = nullptr;
    QLabel *imgTitle = nullptr;
    std::array<PictureButton *, 4> imgContents{}; // 1..3
    QLabel *lblPandaComment = nullptr;
    PictureButton *imgBack = nullptr;
    PictureButton *imgHelp = nullptr;
    PictureButton *imgExit = nullptr;

    // Where the three entries are painted on the background.
    static const std::array<QRect, 3> entryRects;
};

} // namespace kivora
