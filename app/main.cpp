// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "splash.h"
#include "mainmenu.h"
#include "startapp.h"
#include "core/record/learnerrecord.h"
#include "gui/kit/screen.h"
#include "gui/kit/translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Started outside a login session (as root under Xvfb, from a script) there is
// no XDG_RUNTIME_DIR and Qt warns on every start. A private folder of our own
// does the same job quietly. If the name is taken by anything but our own
// private folder it is left alone, and Qt's warning then says what is wrong.
void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = getuid();
    const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/kivora-runtime-" + QByteArray::number(uid);
    if (mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat st {};
    if (lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 07777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", dir);
}

// An installed program's folder (/usr/bin, /opt/...) belongs to the package
// manager and every user of the machine, so the record never goes there, not
// even when root starts the program and could write it.
bool installedFolder(const QString &dir)
{
    const QString path = QFileInfo(dir).canonicalFilePath() + QLatin1Char('/');
    for (const auto root : {"/usr/", "/opt/", "/bin/", "/sbin/"})
        if (path.startsWith(QLatin1String(root)))
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    ensureRuntimeDir();
    const std::unique_ptr<QApplication> app = kivora::startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivora"));
    QApplication::setOrganizationName(QStringLiteral("kivora"));
    // The program ends only through the exit confirmation.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ui/kivora.png")));
    kivora::setupFonts();
    kivora::installQtTranslations(*app);

    kivora::Context ctx;
    ctx.confPath =
        kivora::chooseConfPath(QCoreApplication::applicationDirPath(), kivora::userConfigDir(), [](const QString &dir) {
            return !installedFolder(dir) && kivora::folderIsWritable(dir);
        });

    std::unique_ptr<kivora::MainMenu> toc;
    auto *splash = new kivora::SplashScreen(ctx);
    QObject::connect(splash, &kivora::SplashScreen::started, [&toc](kivora::MainMenu *t) { toc.reset(t); });
    kivora::centreOn(splash, nullptr);
    splash->show();
    splash->repaint();
    splash->startupTimer.start();
    return app->exec();
}
