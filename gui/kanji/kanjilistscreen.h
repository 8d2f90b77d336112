// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "kanjipages.h"

namespace kivora {

// One frequency order of the kanji, ten to a page. The opener builds
// charList and calls init before showing it.
class KanjiListScreen : public KanjiPagesScreen {
    Q_OBJECT
public:
    KanjiListScreen(Context &ctx, QWidget *parent);
    // Captions the screen with the current order and readies page 1.
    void init();

protected:
    QString latterText(int position, int ckey) const override;
    void pageShown() override;

private:
    QLabel *countPrefix = nullptr;
    QLabel *countLabel = nullptr;
    QLabel *countSuffix = nullptr;
    QLabel *currentPageLabel = nullptr;
    QLabel *pageCountLabel = nullptr;
    QLabel *pageSeparator = nullptr;
};

// A main-menu list entry (type 1..4): builds that order into charList, gives
// the card its stepping bound, writes the caption and readies page 1.
void prepareCharList(Context &ctx, KanjiListScreen &list, int type);

} // namespace kivora
