// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/screenkit.h"

namespace kivora {

// A kanji picture in a list row: stretched to its box, with a thin border
// while the pointer is over it.
class KanjiPicture : public LabelButton {
    Q_OBJECT
public:
    explicit KanjiPicture(QWidget *parent);
    void setPicture(const QPixmap &pm);
    const QPixmap &picture() const { return picture_; }
    void setBordered(bool on);
    bool isBordered() const { return bordered_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap picture_;
    bool bordered_ = false;
};

} // namespace kivora
