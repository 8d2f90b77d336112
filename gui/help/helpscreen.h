// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/screen.h"

#include <array>

namespace kivora {

struct HelpTopic {
    QString title;
    QString text;
};
// Topic 0 is the contents page; 1..9 the topics.
const std::array<HelpTopic, 10> &helpTopics();

// Every screen's help: the context opens this screen on a topic.
void installHelp(Context &ctx);

class HelpScreen : public ScreenDialog {
    Q_OBJECT
public:
    HelpScreen(Context &ctx, QWidget *opener);

    void setHelp(int topic);
    int topic() const { return topic_; }

    void nextPage();
    void previousPage();
    void goBack();
    void openTopic(int i);
    void pointAtTopic(int i);

private:
    QLabel *listTitle = nullptr;
    QLabel *entryComment = nullptr;
    std::array<LabelButton *, 9> topicLinks{};
    PictureButton *previousButton = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *backButton = nullptr;

    void colourEntries(int red);
    int topic_ = 0;
};

} // namespace kivora
