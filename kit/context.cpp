/*
 * Supplies the shared services every screen reaches through Context: a default host that runs
 * dialogs with exec, a prompter that shows styled message boxes, the image lists, and hooks for
 * opening addresses, quitting and driving the menu. Modal screens and help go through the public
 * host pointer and questions go through the prompter pointer, so whatever those point at decides
 * how every dialog and question is shown. Settings are read into and written from record at
 * confPath.
 */
#include "context.h"

#include "colours.h"
#include "fonts.h"
#include "frmhelp.h"
#include "images.h"

#include <QDesktopServices>
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QUrl>
#include <cstdlib>

namespace kivora {

// Runs the dialog's own event loop and returns its result code; Context::showModal reaches this
// while host still points at the owned default.
int ExecScreenHost::showModal(QDialog &screen)
{
    return screen.exec();
}

namespace {
// Every box has no icon and one palette, font and spacing; the caller owns it through the returned
// pointer.
std::unique_ptr<QMessageBox> styledBox(QWidget *parent, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, buttons, parent);
    box->setFont(uiFont(12, true));
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(colours::paper));
    pal.setColor(QPalette::WindowText, QColor(colours::ink));
    pal.setColor(QPalette::Button, QColor(colours::lavender));
    pal.setColor(QPalette::ButtonText, QColor(colours::violetText));
    pal.setColor(QPalette::Light, QColor(colours::lavender).lighter(110));
    pal.setColor(QPalette::Mid, QColor(colours::lavenderEdge));
    pal.setColor(QPalette::Dark, QColor(colours::lavenderEdge).darker(120));
    pal.setColor(QPalette::Highlight, QColor(colours::vermilion));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    box->setPalette(pal);
    // Room around the text and plain buttons: the style's coloured dots on
    // はい/いいえ read as a traffic light.
    if (QLayout *l = box->layout())
        l->setContentsMargins(28, 20, 28, 16);
    // The text label is looked up by object name; if no such child exists the box keeps its
    // default width.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(240);
    for (QAbstractButton *b : box->buttons()) {
        b->setIcon(QIcon());
        b->setMinimumWidth(96);
    }
    return box;
}
} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompter::messageBox(QWidget *parent, const QString &text)
{
    // The title comes from the parent's top-level window, and is empty when there is no parent.
    return styledBox(parent, parent ? parent->window()->windowTitle() : QString(), text, QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> MessageBoxPrompter::questionBox(QWidget *parent, const QString &text, const QString &title)
{
    auto box = styledBox(parent, title, text, QMessageBox::Yes | QMessageBox::No);
    // Yes is the default, so Enter answers yes.
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

void MessageBoxPrompter::message(QWidget *parent, const QString &text)
{
    // The temporary box is destroyed at the end of this statement, after exec has returned.
    messageBox(parent, text)->exec();
}

bool MessageBoxPrompter::askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    // Any result other than Yes, including Esc or closing the box, gives false.
    return questionBox(parent, text, title)->exec() == QMessageBox::Yes;
}

Context::Context()
    : execHost_(std::make_unique<ExecScreenHost>()), boxPrompter_(std::make_unique<MessageBoxPrompter>()),
      images_(std::make_unique<ImageLists>())
{
    // host and prompter start on the owned defaults; reassigning them changes every later modal
    // screen and question.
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
    // quit runs only on a yes; a no leaves the screen as it was.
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
    // Coverage is computed even when no menu callback is set to show it.
    const Coverage c = computeCoverage(record);
    if (menu.showCoverage)
        menu.showCoverage(c.pinyin, c.translation);
}

void Context::choosePanda()
{
    if (menu.choosePanda)
        menu.choosePanda();
}

void Context::showHelp(QWidget *parent, int topic)
{
    // The topic is stored before the help screen is built, and the same topic is passed to
    // setHelp.
    helpTopic = topic;
    FrmHelp help(*this, parent);
    help.setHelp(helpTopic);
    // Blocks until help closes; help lives on this stack frame only.
    showModal(help);
}

int Context::showModal(QDialog &screen)
{
    return host->showModal(screen);
}

} // namespace kivora
