#pragma once
#include "kit/screen.h"

namespace kivora {

// Version history and contact; a click beside the labels closes it.
class FrmAbout : public ScreenDialog {
    Q_OBJECT
public:
    FrmAbout(Context &ctx, QWidget *opener);

    static const QString productUrl;
    static const QString contactMail;

    void lblURL_Click();
    ClickLabel *lblURL = nullptr;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool pressedOnBackground_ = false;
};

} // namespace kivora
