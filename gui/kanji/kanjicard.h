// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/screen.h"
#include "core/kanji/kanjilogic.h"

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

    // The highest list position the card may step to; given by the list's
    // opener before the list is shown.
    static void setLastPosition(Context &ctx, int maxcno);
    // A TOP10 list names itself; otherwise the caption follows charListType.
    void setListCaption(const QString &caption) { listCaption_ = caption; }
    // Fills the card for kanji ckey, at list position ctx.cardPosition.
    void showKanji(int ckey);

    void nextPage();
    void previousPage();
    void goBack();
    void openAnswerList();
    void openTranslationQuiz();
    void openToneQuiz();
    void openPinyinQuiz();

    QLabel *listTitle = nullptr;
    QLabel *kanjiPicture = nullptr;
    std::array<QLabel *, 2> countPrefix{};
    std::array<QLabel *, 2> countLabel{};
    std::array<QLabel *, 2> countSuffix{};       // only (1) exists
    std::array<ClickLabel *, 13> relatedTerms{}; // each speaks its term
    std::array<QLabel *, 5> chartLabels{};
    PentaChartView *penta = nullptr;
    PictureButton *previousButton = nullptr;
    PictureButton *nextButton = nullptr;
    PictureButton *answerListButton = nullptr;
    PictureButton *translationQuizButton = nullptr;
    PictureButton *toneQuizButton = nullptr;
    PictureButton *pinyinQuizButton = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;

private:
    void step(int delta);
    void fillTermSet();

    QString listCaption_;
    std::vector<int> related_;
};

} // namespace kivora
