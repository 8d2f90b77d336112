// SPDX-License-Identifier: GPL-3.0-or-later
#include "context.h"

#include "colours.h"
#include "fonts.h"
#include "helpscreen.h"
#include "images.h"
#include "screen.h"
#include "screenkit.h"
#include "gui/speech/speaker.h"

#include <QDesktopServices>
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <cstdlib>

namespace kivora {

int ExecScreenHost::showModal(QDialog &screen)
{
    return screen.exec();
}

namespace {
// Qt sizes a message box from the screen it is on and then wraps or clips
// the text; a Japanese sentence has no spaces to wrap at, so it lost its end
// ("…ありませ"). This box shows every line whole.
class WholeTextBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        int widest = 0;
        const QFontMetrics fm(label->font());
        for (const QString &line : label->text().split(u'\n'))
            widest = qMax(widest, fm.horizontalAdvance(line));
        // Wider than the screen: wrapping is all that is left.
        if (screen() && widest + 120 > screen()->availableGeometry().width())
            return;
        label->setWordWrap(false);
        label->setMinimumWidth(qMax(240, widest + 2));
        layout()->activate();
        setFixedSize(layout()->totalSizeHint().expandedTo(size()));
        centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
};

std::unique_ptr<QMessageBox> styledBox(QWidget *parent, const QString &title, const QString &text,
                                       QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<WholeTextBox>(QMessageBox::NoIcon, title, text, buttons, parent);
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
    for (QAbstractButton *b : box->buttons()) {
        b->setIcon(QIcon());
        b->setMinimumWidth(96);
    }
    return box;
}
} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompter::messageBox(QWidget *parent, const QString &text)
{
    auto box = styledBox(parent, parent ? parent->window()->windowTitle() : QString(), text, QMessageBox::Ok);
    // Qt's Japanese leaves "OK" in English; the learner reads Japanese only.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("閉じる"));
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxPrompter::questionBox(QWidget *parent, const QString &text, const QString &title)
{
    auto box = styledBox(parent, title, text, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

void MessageBoxPrompter::message(QWidget *parent, const QString &text)
{
    messageBox(parent, text)->exec();
}

bool MessageBoxPrompter::askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    return questionBox(parent, text, title)->exec() == QMessageBox::Yes;
}

namespace {
// The program's voice: made on the first click, so that a start-up without
// sound costs nothing.
class SpeakerVoice final : public Voice {
public:
    bool speak(int, const QString &pinyin) override
    {
        if (!speaker_) {
            speaker_ = std::make_unique<Speaker>();
            QObject::connect(speaker_.get(), &Speaker::failed, [this] {
                if (failedLater && !inSpeak_)
                    failedLater();
            });
        }
        inSpeak_ = true;
        const bool ok = speaker_->speak(pinyin);
        inSpeak_ = false;
        return ok;
    }

private:
    std::unique_ptr<Speaker> speaker_;
    bool inSpeak_ = false; // a failure inside speak() is its return value
};
} // namespace

Context::Context()
    : speakerVoice_(std::make_unique<SpeakerVoice>()), execHost_(std::make_unique<ExecScreenHost>()),
      boxPrompter_(std::make_unique<MessageBoxPrompter>()), images_(std::make_unique<ImageLists>())
{
    host = execHost_.get();
    prompter = boxPrompter_.get();
    voice = speakerVoice_.get();
    speakerVoice_->failedLater = [this] { noteSpeechFailure(speakingKit_.data()); };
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
    // After a failed write the record in memory is newer than the file:
    // reading the file over it would undo gradings the menu already counted.
    // Try the write again, and keep the memory if the disk still refuses.
    if (unsaved_ && !writeSettings())
        return;
    kivora::readSettings(record, confPath);
}

bool Context::writeSettings()
{
    unsaved_ = !kivora::writeSettings(record, confPath);
    return !unsaved_;
}

void Context::updateCoverage()
{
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
    helpTopic = topic;
    HelpScreen help(*this, parent);
    help.setHelp(helpTopic);
    showModal(help);
}

bool Context::speakTerm(int tkey, ScreenKit &kit)
{
    if (tkey < 1 || tkey > termCount || !voice)
        return false;
    speakingKit_ = &kit;
    if (voice->speak(tkey, content.term(tkey, Pinyin)))
        return true;
    noteSpeechFailure(&kit);
    return false;
}

void Context::noteSpeechFailure(ScreenKit *kit)
{
    if (speechFailureNoted_ || !kit)
        return;
    speechFailureNoted_ = true;
    kit->showNote(QStringLiteral("音声を再生できません"));
}

int Context::showModal(QDialog &screen)
{
    return host->showModal(screen);
}

} // namespace kivora
