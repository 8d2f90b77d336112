// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/labelbutton.h"
#include "gui/kit/rowgroup.h"

#include <QMetaObject>
#include <QRect>

#include <functional>
#include <vector>

namespace kivora {

class Context;
class ScreenKit;

// The rows of a quiz whose question is a term's sound: a play control on
// each, the row heard as the keyboard reaches it, once, and a new page
// heard at its first row. Held by the screen, and gone before its rows.
class HeardRows {
public:
    // termOf(i): the term of row i, 0 for none; answering(): whether the
    // quiz still waits for answers (only then does reaching a row play it).
    HeardRows(Context &ctx, ScreenKit &kit, QWidget *screen, const std::vector<RowGroup *> &rows, QRect playBox,
              std::function<int(int)> termOf, std::function<bool()> answering);
    ~HeardRows();
    HeardRows(const HeardRows &) = delete;
    HeardRows &operator=(const HeardRows &) = delete;

    const std::vector<PictureButton *> &buttons() const { return buttons_; }
    // Plays the term of row i; false when no sound could be made.
    bool playRow(int i);
    // What opening plays: the first row, at once, asked of the voice itself
    // (without sound the quiz is not opened, so it has no note to show).
    bool playFirst();
    // A new page is reached at its first question: it plays, and the
    // keyboard goes to answer (a control of the first row) too, so that the
    // answer goes to what was just heard.
    void pageChanged(QWidget *answer);

private:
    void focusMoved(QWidget *now);

    Context &ctx_;
    ScreenKit &kit_;
    QWidget *screen_;
    std::vector<RowGroup *> rows_;
    std::vector<PictureButton *> buttons_;
    std::function<int(int)> termOf_;
    std::function<bool()> answering_;
    int heardRow_ = -1; // the row last reached, so it plays once
    QMetaObject::Connection focusWatch_;
};

} // namespace kivora
