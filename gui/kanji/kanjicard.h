// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/kanji/kanjilogic.h"
#include "core/study/quizsession.h"
#include "gui/kit/screen.h"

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
class KanjiCard : public ScreenDialog {
    Q_OBJECT
public:
    KanjiCard(Context &ctx, QWidget *parent);

    // A TOP10 list names itself; otherwise the caption follows charListType.
    void setListCaption(const QString &caption) { listCaption_ = caption; }
    // Shows the kanji at position of charList; the card steps from there
    // through the whole list.
    void openAt(int position);
    int position() const { return position_; }
    int lastPosition() const { return lastPosition_; }

    void nextPage();
    void previousPage();
    void goBack();

private:
    QLabel *listTitle = nullptr;
    QLabel *kanjiPicture = nullptr;
    std::array<QLabel *, 2> countPrefix{};
    std::array<QLabel *, 2> countLabel{};
    std::array<QLabel *, 2> countSuffix{};        // only (1) exists
    std::array<LabelButton *, 13> relatedTerms{}; // each speaks its term
    std::array<QLabel *, 5> chartLabels{};
    PentaChartView *penta = nullptr;
    PictureButton *previousButton = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *answerListButton = nullptr;
    PictureButton *translationQuizButton = nullptr;
    PictureButton *toneQuizButton = nullptr;
    PictureButton *pinyinQuizButton = nullptr;
    PictureButton *listeningQuizButton = nullptr;
    PictureButton *dictationQuizButton = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;
    // While the pinyin quiz is locked, in its button's place: how far off.
    QLabel *pinyinProgress = nullptr;

    void step(int delta);
    void showKanji(int ckey);
    void study(StudyMode mode);
    void showPinyinQuiz(bool offered);
    void fillTermSet();

    QString listCaption_;
    int position_ = 0;
    int lastPosition_ = 0;
    std::vector<int> related_;
};

} // namespace kivora
