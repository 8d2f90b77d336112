#pragma once
#include "kit/screen.h"
#include "browserlogic.h"

#include <array>
#include <vector>

namespace kivora {

// The card's five-axis chart: a red outline through the five vertices with a
// dot on each, drawn over the axes and grid of the card's background.
class PentaChartView : public QWidget {
    Q_OBJECT
public:
    explicit PentaChartView(QWidget *card);
    void setChart(const PentaChart &chart);
    // The vertices in the card's client pixels, axis 1 (up) first.
    const std::array<QPoint, 5> &vertices() const { return chart_.vertices; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    PentaChart chart_;
};

// The detail card of one kanji of charList: picture, rank, chart, related
// terms and the four study buttons. Steps through the list it was opened on.
class FrmChar : public ScreenDialog {
    Q_OBJECT
public:
    FrmChar(Context &ctx, QWidget *parent);

    // The highest list position the card may step to; given by the list's
    // opener before the list is shown.
    static void setFrmChar_maxcno(Context &ctx, int maxcno);
    // A TOP10 list names itself; otherwise the caption follows charListType.
    void setListCaption(const QString &caption) { listCaption_ = caption; }
    // Fills the card for kanji ckey, at list position ctx.frmChar_cno.
    void setFrmChar(int ckey);

    void imgNext_Click();
    void imgBefore_Click();
    void imgBack_Click();
    void imgDui_Click();
    void imgR_Click();
    void imgP_Click();
    void imgP1_Click();

    QLabel *lblType = nullptr;
    QLabel *imgChar = nullptr;
    std::array<QLabel *, 2> lblCountPrefix{};
    std::array<QLabel *, 2> lblCount{};
    std::array<QLabel *, 2> lblCountSuffix{}; // only (1) exists
    std::array<ClickLabel *, 13> imgTerm{};   // each speaks its term
    std::array<QLabel *, 5> lblPenta{};
    PentaChartView *penta = nullptr;
    PictureButton *imgBefore = nullptr;
    PictureButton *imgNext = nullptr;
    PictureButton *imgDui = nullptr;
    PictureButton *imgR = nullptr;
    PictureButton *imgP = nullptr;
    PictureButton *imgP1 = nullptr;
    PictureButton *imgBack = nullptr;
    PictureButton *imgHelp = nullptr;
    PictureButton *imgExit = nullptr;

private:
    void step(int delta);
    void fillTermSet();

    QString listCaption_;
    std::vector<int> related_;
};

} // namespace kivora
