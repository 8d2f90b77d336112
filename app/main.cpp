#include "kit/context.h"
#include "kit/fonts.h"
#include "frmsplash.h"
#include "frmtoc.h"
#include "record/learnerrecord.h"
#include "kit/screen.h"
#include "kit/translations.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivora"));
    QApplication::setOrganizationName(QStringLiteral("kivora"));
    // The program ends only through the exit confirmation.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ui/kivora.png")));
    kivora::setupFonts();
    kivora::installQtTranslations(app);

    kivora::Context ctx;
    ctx.confPath = kivora::chooseConfPath(QCoreApplication::applicationDirPath(), kivora::userConfigDir());

    std::unique_ptr<kivora::FrmTOC> toc;
    auto *splash = new kivora::FrmSplash(ctx);
    QObject::connect(splash, &kivora::FrmSplash::started, [&toc](kivora::FrmTOC *t) { toc.reset(t); });
    kivora::centreOn(splash, nullptr);
    splash->show();
    splash->repaint();
    splash->Timer1.start();
    return app.exec();
}
