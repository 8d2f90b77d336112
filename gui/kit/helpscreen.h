/*
 * Declares a dialog showing one of eight fixed help topics, with a link for each topic past the
 * contents page and previous, next and back picture buttons; it keeps its opener and the current
 * topic.
 */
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

    QLabel *listTitle = nullptr;
    QLabel *entryComment = nullptr;
    // One link for each of topics 1..7; each is null until set.
    std::array<ClickLabel *, 7> topicLinks{};
    PictureButton *previousButton = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *backButton = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void colourEntries(int red);
    QWidget *opener_;
    int topic_ = 0;
};

} // namespace kivora
