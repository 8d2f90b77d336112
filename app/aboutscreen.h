// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gui/kit/screen.h"

namespace kivora {

// The version, the licence, what the program stands on and its history; a
// click beside the labels closes it.
class AboutScreen : public ScreenDialog {
    Q_OBJECT
public:
    AboutScreen(Context &ctx, QWidget *opener);

    static const QString version;
    // The licence's short name, and the full text every Debian system keeps.
    static const QString licenceName;
    static const QString licenceUrl;

    void openLicence();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    LabelButton *licenceLink = nullptr;
    bool pressedOnBackground_ = false;
};

} // namespace kivora
