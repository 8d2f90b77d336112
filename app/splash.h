#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kivora {

class Context;
class FrmTOC;

// Shown while the content tables are built, then gone.
class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(Context &ctx);
    QTimer Timer1;

signals:
    // The main menu is loaded and shown; the splash is about to go.
    void started(kivora::FrmTOC *toc);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void Timer1_Timer();
    Context &ctx_;
    QPixmap picture_;
};

// The start-up sequence run on the splash's first tick.
// afterLoad runs once the main menu is loaded, before it is shown.
FrmTOC *runStartup(Context &ctx, const std::function<void()> &afterLoad = {});

} // namespace kivora
