// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "screenkit.h"

#include <QDialog>

namespace kivora {

class Context;

// Window captions: the main menu and the about screen carry a full-width space.
inline const QString captionPlain = QStringLiteral("Kivora ～三級～");
inline const QString captionWide = QStringLiteral("Kivora　～三級～");

// Fixed size, a caption, a background picture, centred on the screen that
// opens it.
void setupScreenWindow(QWidget *w, const QString &caption, QSize clientSize);
void centreOn(QWidget *w, QWidget *over);

// A modal screen with the shared kit. Closing only hides it: its opener
// builds it afresh for each showing and destroys it when the showing ends, so
// every showing starts from the screen's design state.
class ScreenDialog : public QDialog {
    Q_OBJECT
public:
    ScreenDialog(Context &ctx, QWidget *parent, const QString &caption, QSize clientSize, const QString &background);
    ScreenKit &kit() { return kit_; }
    // Centred over this window when shown (none: the middle of the display).
    void setCentredOver(QWidget *w) { centredOver_ = w; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    // A label in the screen's font at a fixed place.
    QLabel *addLabel(const QString &name, const QString &text, QRect rect, qreal pointSize = 12, bool bold = true);

    Context &ctx_;
    ScreenKit kit_;
    QPixmap background_;

private:
    QPointer<QWidget> centredOver_;
};

} // namespace kivora
