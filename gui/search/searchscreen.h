// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/study/quizsession.h"
#include "gui/kit/screen.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace kivora {

// The word search: six search rows, the number of terms found and the four
// study buttons, which stay under a mask until a search has found something.
class SearchScreen : public ScreenDialog {
    Q_OBJECT
public:
    SearchScreen(Context &ctx, QWidget *opener);

    void search(int i);
    void goBack();

    // Row headings as printed on the background, top to bottom.
    static const std::array<QString, 6> rowHeadings;
    // The prompt each drop-down starts with (row 1..5; row 0 has none).
    static const std::array<QString, 6> prompts;
    static const std::array<QStringList, 6> rowItems;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QLineEdit *freeWordBox = nullptr;
    QLabel *freeWordCaption = nullptr;
    QComboBox *randomCountBox = nullptr;
    QComboBox *genreBox = nullptr;
    QComboBox *charCountBox = nullptr;
    QComboBox *weakPointBox = nullptr;
    QComboBox *tonePatternBox = nullptr;
    std::array<PictureButton *, 6> searchButtons{};
    QLabel *hitCount = nullptr;
    QLabel *resultMask = nullptr;
    // How a free word found nothing read exactly was read instead.
    QLabel *looseLine = nullptr;
    // While the pinyin quiz is locked, in its button's place: how far off.
    QLabel *pinyinProgress = nullptr;
    PictureButton *toneQuizButton = nullptr;
    PictureButton *translationQuizButton = nullptr;
    PictureButton *answerListButton = nullptr;
    PictureButton *pinyinQuizButton = nullptr;
    PictureButton *listeningQuizButton = nullptr;
    PictureButton *dictationQuizButton = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;

    QComboBox *box(int row) const;
    void maskResults();
    void unmaskResults();
    void showSearchResult();
    void study(StudyMode mode);
    void setResultsShown(bool shown);

    bool pinyinOffered_ = false;
};

} // namespace kivora
