// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

namespace kivora {

// One row of a list or quiz screen as a screen reader hears it: a group named
// by the row's number and term ("3. 经理") that holds the row's controls, so
// that a row's answer, mark and right answer are read together.
//
// It is invisible to the learner: it draws nothing, takes no focus, and the
// pointer passes through it wherever none of its controls is shown, so the
// screen's bare-background reset works between the controls as before. Its
// controls keep their places on the screen; only their coordinates are the
// group's.
class RowGroup : public QWidget {
    Q_OBJECT
public:
    RowGroup(QWidget *screen, int index, QRect rect);

protected:
    void childEvent(QChildEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    // The pointer reaches the group only over its shown controls.
    void updateMask();
};

} // namespace kivora
