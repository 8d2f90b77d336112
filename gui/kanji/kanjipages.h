// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/kanji/kanjilogic.h"
#include "gui/kit/rowgroup.h"
#include "gui/kit/screen.h"
#include "kanjipicture.h"

#include <array>

namespace kivora {

// What the frequency-order list and the TOP10 lists share: ten rows a page
// in two columns, paging, hover borders and opening the kanji card.
class KanjiPagesScreen : public ScreenDialog {
    Q_OBJECT
public:
    void fillPage();
    int currentPage() const { return page_; }
    int pageCount() const { return pageCount_; }

    void nextPage();
    void previousPage();
    void goBack();
    void openKanji(int b);
    void pointAtKanji(int b);

protected:
    KanjiPagesScreen(Context &ctx, QWidget *parent, const QString &background, help::Topic helpTopic);
    // Starts on page 1 of the current charList.
    void startPaging();
    // Text of the third column for list position d showing kanji ckey.
    virtual QString latterText(int position, int ckey) const = 0;
    // The card's caption when it is opened from here; empty: the category's.
    virtual QString cardCaption() const { return {}; }
    virtual void pageShown() {}

    QLabel *listTitle = nullptr;
    int page_ = 1;
    int pageCount_ = 1;

private:
    std::array<QLabel *, rowsPerPage> rowNumbers{};
    std::array<KanjiPicture *, rowsPerPage> kanjiPictures{};
    std::array<QLabel *, rowsPerPage> latterColumn{};
    std::array<QLabel *, rowsPerPage> termCounts{};
    std::array<RowGroup *, rowsPerPage> rowGroups{}; // each row's controls, read as one
    PictureButton *nextButton = nullptr;
    PictureButton *previousButton = nullptr;
    PictureButton *backButton = nullptr;
    PictureButton *helpButton = nullptr;
    PictureButton *closeButton = nullptr;
};

} // namespace kivora
