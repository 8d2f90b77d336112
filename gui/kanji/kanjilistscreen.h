#pragma once
#include "kanjilist.h"

namespace kivora {

// One frequency order of the kanji, ten to a page. The opener builds
// charList, writes lblType and calls init before showing it.
class FrmListC : public KanjiListScreen {
    Q_OBJECT
public:
    FrmListC(Context &ctx, QWidget *parent);
    void init();

    QLabel *lblCountPrefix = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblCountSuffix = nullptr;
    QLabel *lblCPagenum = nullptr;
    QLabel *lblTPagenum = nullptr;
    QLabel *lblPage = nullptr;

protected:
    QString latterText(int position, int ckey) const override;
    void pageShown() override;
};

// A main-menu list entry (type 1..4): builds that order into charList, gives
// the card its stepping bound, writes the caption and readies page 1.
void prepareCharList(Context &ctx, FrmListC &list, int type);

} // namespace kivora
