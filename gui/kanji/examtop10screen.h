// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "kanjipages.h"

namespace kivora {

// One TOP10 list of the 51st exam: ten kanji with their occurrence counts.
class ExamTop10Screen : public KanjiPagesScreen {
    Q_OBJECT
public:
    ExamTop10Screen(Context &ctx, QWidget *parent);

    void setInitAll();
    void setInitHearing();
    void setInitWriting();
    void init();

protected:
    QString latterText(int position, int ckey) const override;
    QString cardCaption() const override { return title_; }

private:
    void setList(int entry);
    std::array<int, 10> counts_{};
    QString title_;
};

} // namespace kivora
