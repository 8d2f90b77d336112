#pragma once
#include "kit/screen.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace kivora {

// The word search: six search rows, the number of terms found and the four
// study buttons, which stay under a mask until a search has found something.
class FrmSearch : public ScreenDialog {
    Q_OBJECT
public:
    FrmSearch(Context &ctx, QWidget *opener);

    void imgSearch_Click(int i);
    void imgDui_Click();
    void imgR_Click();
    void imgP_Click();
    void imgP1_Click();
    void imgBack_Click();

    // Row headings as printed on the background, top to bottom.
    static const std::array<QString, 6> rowHeadings;
    // The prompt each drop-down starts with (row 1..5; row 0 has none).
    static const std::array<QString, 6> prompts;
    static const std::array<QStringList, 6> rowItems;

    QLineEdit *txtFreeWord = nullptr;
    QLabel *lblFreeWord = nullptr;
    QComboBox *cmbRandom = nullptr;
    QComboBox *cmbGenre = nullptr;
    QComboBox *cmbCharnum = nullptr;
    QComboBox *cmdWeakpoint = nullptr;
    QComboBox *cmbSpinyin = nullptr;
    std::array<PictureButton *, 6> imgSearch{};
    std::array<ClickLabel *, 6> lblSearch{};
    QLabel *lblCount_is = nullptr;
    QLabel *imgSmask = nullptr;
    PictureButton *imgP = nullptr;
    PictureButton *imgR = nullptr;
    PictureButton *imgDui = nullptr;
    PictureButton *imgP1 = nullptr;
    PictureButton *imgBack = nullptr;
    ClickLabel *lblP = nullptr;
    ClickLabel *lblR = nullptr;
    ClickLabel *lblDui = nullptr;
    ClickLabel *lblP1 = nullptr;
    ClickLabel *lblBack = nullptr;
    PictureButton *imgHelp = nullptr;
    PictureButton *imgExit = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QComboBox *box(int row) const;
    void maskResults();
    void unmaskResults();
    void showSearchResult(const QString &hint = QString()); // hint: a line added to the no-hit message
    void setResultsShown(bool shown);

    bool pinyinOffered_ = false;
};

} // namespace kivora
