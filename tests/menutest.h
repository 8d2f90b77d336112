// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widget tests that start the program as it runs: content, record and
// the main menu, with the screens it opens scripted.
#include "app/mainmenu.h"
#include "app/splash.h"
#include "widgettest.h"

#include <memory>

namespace kivora::test {

class MenuTest : public WidgetTest {
protected:
    std::unique_ptr<MainMenu> toc; // the main menu, when the test starts it

    void freshContext()
    {
        toc.reset();
        WidgetTest::freshContext();
    }
    // Start-up as the program runs it: content, record, main menu.
    void startMenu() { toc.reset(runStartup(*ctx)); }
    void dropContext()
    {
        toc.reset();
        WidgetTest::dropContext();
    }
    // The main menu's own controls, by name.
    PictureButton *menuButton(const QString &name) const { return child<PictureButton>(toc.get(), name); }
    PictureButton *menuButton(const char *name) const { return menuButton(QString::fromLatin1(name)); }
    QLabel *menuLabel(const char *name) const { return child<QLabel>(toc.get(), QString::fromLatin1(name)); }
};

} // namespace kivora::test
