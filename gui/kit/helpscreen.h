#pragma once
#include "screen.h"

#include <array>

namespace kivora {

struct HelpTopic {
    QString title;
    QString text;
};
// Topic 0 is the contents page; 1..7 the topics.
const std::array<HelpTopic, 8> &helpTopics();

class FrmHelp : public ScreenDialog {
    Q_OBJECT
public:
    FrmHelp(Context &ctx, QWidget *opener);

    void setHelp(int topic);

    void imgNext_Click();
    void imgBefore_Click();
    void imgBack_Click();
    void lblContents_Click(int i);
    void lblContents_MouseMove(int i);

    QLabel *lblType = nullptr;
    QLabel *lblComment = nullptr;
    std::array<ClickLabel *, 7> lblContents{};
    PictureButton *imgBefore = nullptr;
    PictureButton *imgNext = nullptr;
    PictureButton *imgBack = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void colourEntries(int red);
    QWidget *opener_;
};

} // namespace kivora
