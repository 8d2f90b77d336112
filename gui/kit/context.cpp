#include "context.h"

#include "helpscreen.h"
#include "images.h"
#include "screen.h"
#include "screenkit.h"
#include "gui/speech/speaker.h"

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
    if (menu.showCoverage)
        menu.showCoverage(computeCoverage(record));
}

void Context::choosePanda()
{
    if (menu.choosePanda)
        menu.choosePanda();
}

void Context::showHelp(QWidget *parent, int topic)
{
    HelpScreen help(*this, parent);
    help.setHelp(topic);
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
