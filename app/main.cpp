// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/learnerrecord.h"
#include "gui/help/helpscreen.h"
#include "gui/kit/context.h"
#include "gui/kit/decodeahead.h"
#include "gui/kit/fonts.h"
#include "gui/kit/screen.h"
#include "mainmenu.h"
#include "recordlock.h"
#include "speakervoice.h"
#include "splash.h"
#include "startapp.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/socket.h>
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

// A logout or kill ends the program with SIGTERM (a closed terminal with
// SIGHUP, Ctrl+C with SIGINT). The handler only wakes the event loop; the
// record is written there, on the same way out as the close mark's.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
    errno = saved;
}

void leaveOnSignals(kivora::Context &ctx, QObject *parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // Nobody reads after the first signal: a full pipe must not block the handler.
    ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, [&ctx, notifier] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        notifier->setEnabled(false);
        // A second signal ends the program outright, should the way out hang.
        for (const int sig : {SIGTERM, SIGHUP, SIGINT})
            std::signal(sig, SIG_DFL);
        ctx.leave();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

// The window a learner is looking at: the open question or screen, else the menu.
void raiseWindow()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isWindow()) {
                w = top;
                if (top->objectName() == QLatin1String("mainMenu"))
                    break;
            }
    if (!w)
        return;
    w->showNormal();
    w->raise();
    w->activateWindow();
}

// Runs work once w has painted for the first time: what starts then does not
// compete with the first frame for the cores of a small machine.
void afterFirstPaint(QWidget *w, std::function<void()> work)
{
    class Watch : public QObject {
    public:
        Watch(QWidget *w, std::function<void()> work) : QObject(w), work_(std::move(work)) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                o->removeEventFilter(this);
                // Queued: the painted frame goes to the screen first.
                QTimer::singleShot(0, o, work_);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> work_;
    };
    w->installEventFilter(new Watch(w, std::move(work)));
}

} // namespace

int main(int argc, char *argv[])
{
    ensureRuntimeDir();
    const std::unique_ptr<QApplication> app = kivora::startApplication(argc, argv);
    // The main menu's pictures, decoded on the other core while the splash
    // shows. Not before the application exists: the decoders look up Qt's
    // plugin folders, which it sets up.
    kivora::decodeAhead({QStringLiteral("toc"), QStringLiteral("contents1"), QStringLiteral("contents2"),
                         QStringLiteral("contents3"), QStringLiteral("contents4"), QStringLiteral("contents5"),
                         QStringLiteral("contents6"), QStringLiteral("btn7"), QStringLiteral("btn8"),
                         QStringLiteral("panda1"), QStringLiteral("panda2"), QStringLiteral("panda3"),
                         QStringLiteral("panda4")});
    QApplication::setApplicationName(QStringLiteral("kivora"));
    QApplication::setOrganizationName(QStringLiteral("kivora"));
    // The program ends through the close mark's way out (or a signal's).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ui/kivora.png")));
    kivora::setupFonts();
    kivora::installQtTranslations(*app);

    kivora::Context ctx;
    kivora::installHelp(ctx);
    const std::unique_ptr<kivora::Voice> voice = kivora::makeSpeakerVoice();
    ctx.useVoice(*voice);
    ctx.confPath =
        kivora::chooseConfPath(QCoreApplication::applicationDirPath(), kivora::userConfigDir(), [](const QString &dir) {
            return !installedFolder(dir) && kivora::folderIsWritable(dir);
        });

    kivora::RecordLock lock(ctx.confPath);
    QString lockNote; // for the main menu's quiet line
    switch (lock.acquire()) {
    case kivora::RecordLock::Outcome::Owner:
        lock.raise = raiseWindow;
        break;
    case kivora::RecordLock::Outcome::Elsewhere:
        return 0; // the running copy has come to the front
    case kivora::RecordLock::Outcome::Unlocked:
        lock.raise = raiseWindow;
        std::fprintf(stderr, "kivora: %s%s\n", qPrintable(lock.problem()),
                     lock.listening() ? "; another copy on the same record is still recognised" : "");
        lockNote = lock.listening() ? QStringLiteral("※conf.ini.lock を使えません（二重起動の確認は続けます）")
                                    : QStringLiteral("※conf.ini.lock を使えません。同じ記録で二つ起動しないでください");
        break;
    case kivora::RecordLock::Outcome::Silent:
        std::fprintf(stderr, "kivora: %s; not starting a second copy on the same record\n", qPrintable(lock.problem()));
        return 1;
    }
    leaveOnSignals(ctx, app.get());

    std::unique_ptr<kivora::MainMenu> toc;
    auto *splash = new kivora::SplashScreen(ctx);
    QObject::connect(splash, &kivora::SplashScreen::started, [&toc, &ctx, lockNote](kivora::MainMenu *t) {
        toc.reset(t);
        if (!lockNote.isEmpty())
            t->kit().showNote(lockNote);
        // The voice readies itself once the menu is on screen.
        afterFirstPaint(t, [&ctx] { ctx.warmUpVoice(); });
    });
    // Started before the first paint, which brings it forward.
    splash->startupTimer.start();
    kivora::centreOn(splash, nullptr);
    splash->show();
    splash->repaint();
    return app->exec();
}
