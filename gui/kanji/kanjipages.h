#pragma once
#include "kit/rowgroup.h"
#include "kit/screen.h"
#include "browserlogic.h"
#include "kanjipicture.h"

#include <array>

namespace kivora {

// What the frequency-order list and the TOP10 lists share: ten rows a page
// in two columns, paging, hover borders and opening the kanji card.
class KanjiListScreen : public ScreenDialog {
    Q_OBJECT
public:
    void fillPage();
    int currentPage() const { return page_; }
    int pageCount() const { return pageCount_; }

    void imgNext_Click();
    void imgBefore_Click();
    void imgBack_Click();
    void imgHanyu_Click(int b);
    void imgHanyu_MouseMove(int b);

    QLabel *lblType = nullptr;
    std::array<QLabel *, rowsPerPage> lblNo{};
    std::array<KanjiPicture *, rowsPerPage> imgHanyu{};
    std::array<QLabel *, rowsPerPage> lblLatter{};
    std::array<QLabel *, rowsPerPage> lblTermNum{};
    std::array<RowGroup *, rowsPerPage> grpRow{}; // each row's controls, read as one
    PictureButton *imgNext = nullptr;
    PictureButton *imgBefore = nullptr;
    PictureButton *imgBack = nullptr;
    PictureButton *imgHelp = nullptr;
    PictureButton *imgExit = nullptr;

protected:
    KanjiListScreen(Context &ctx, QWidget *parent, const QString &background, int helpTopic);
    // Starts on page 1 of the current charList.
    void startPaging();
    // Text of the third column for list position d showing kanji ckey.
    virtual QString latterText(int position, int ckey) const = 0;
    // The card's caption when it is opened from here; empty: the category's.
    virtual QString cardCaption() const { return {}; }
    virtual void pageShown() {}

    int page_ = 1;
    int pageCount_ = 1;
};

} // namespace kivora
