/*
 * Holds what the screens share: the modal host, the message prompter, the image lists, the learner
 * record and its settings path, the URL opener and the way out. The constructor points the host
 * and prompter pointers at its own owned defaults, and sets the urlOpener and quit functions.
 * Every modal screen runs through showModal, which hands it to host. Exiting, opening links,
 * reading and writing settings, refreshing the coverage figures and showing help are all done
 * here, so the screens share a single route for each.
 */
#include "context.h"

#include "frmhelp.h"
#include "frmtoc.h"
#include "images.h"

#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstdlib>

namespace kivora {

int ExecScreenHost::showModal(QDialog &screen)
{
    return screen.exec();
}

void MessageBoxPrompter::message(QWidget *parent, const QString &text)
{
    // The caption is the title of the parent's window, or empty when there is no parent.
    QMessageBox box(QMessageBox::NoIcon, parent ? parent->window()->windowTitle() : QString(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

bool MessageBoxPrompter::askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Yes is the default, so Enter confirms.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

Context::Context()
    : execHost_(std::make_unique<ExecScreenHost>()), boxPrompter_(std::make_unique<MessageBoxPrompter>()),
      images_(std::make_unique<ImageLists>())
{
    host = execHost_.get();
    prompter = boxPrompter_.get();
    urlOpener = [](const QString &address) { QDesktopServices::openUrl(QUrl(address)); };
    // Nothing is saved on the way out: the record was written at the last grading.
    quit = [] { std::_Exit(0); };
}

Context::~Context() = default;

ImageLists &Context::images()
{
    return *images_;
}

void Context::confirmExit(QWidget *parent)
{
    if (prompter->askYesNo(parent, QStringLiteral("本当に終了しますか？"), QStringLiteral("終了確認")))
        quit();
}

void Context::openUrl(const QString &address)
{
    // Failure (no browser) is not reported; the screen stays as it is.
    if (urlOpener)
        urlOpener(address);
}

void Context::readSettings()
{
    kivora::readSettings(record, confPath);
}

bool Context::writeSettings()
{
    return kivora::writeSettings(record, confPath);
}

void Context::updateCoverage()
{
    const Coverage c = computeCoverage(record);
    // The coverage is computed even while toc is null, but it is only shown once a main menu is
    // set.
    if (toc)
        toc->setCoverage(c.pinyin, c.translation);
}

void Context::showHelp(QWidget *parent, int topic)
{
    // The topic is kept in helpTopic before the help screen is built and shown.
    helpTopic = topic;
    FrmHelp help(*this, parent);
    help.setHelp(helpTopic);
    showModal(help);
}

int Context::showModal(QDialog &screen)
{
    // Each screen goes through host, so whatever host points at decides how it runs; the default
    // runs QDialog::exec.
    return host->showModal(screen);
}

} // namespace kivora
