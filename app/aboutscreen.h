#pragma once
#include "gui/kit/screen.h"

namespace kivora {

// Version history and contact; a click beside the labels closes it.
class AboutScreen : public ScreenDialog {
    Q_OBJECT
public:
    AboutScreen(Context &ctx, QWidget *opener);

    static const QString productUrl;
    static const QString contactMail;

    void openWebPage();
    ClickLabel *webPageLink = nullptr;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool pressedOnBackground_ = false;
};

} // namespace kivora
