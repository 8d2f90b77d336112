// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kivora {

class Context;
class MainMenu;

// Shown while the content tables are built, then gone.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(Context &ctx);
    QTimer startupTimer;

signals:
    // The main menu is loaded and shown; the splash is about to go.
    void started(kivora::MainMenu *toc);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void startUp();
    Context &ctx_;
    QPixmap picture_;
};

// The start-up sequence run on the splash's first tick.
// afterLoad runs once the main menu is loaded, before it is shown.
MainMenu *runStartup(Context &ctx, const std::function<void()> &afterLoad = {});

} // namespace kivora
