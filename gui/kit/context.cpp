// SPDX-License-Identifier: GPL-3.0-or-later
#include "context.h"

#include "helpscreen.h"
#include "images.h"
#include "screen.h"
#include "screenkit.h"
#include "gui/speech/speaker.h"
#include "core/speech/synthesizer.h"

#include <QDesktopServices>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>
#include <thread>

namespace kivora {

namespace {
const QString speechFailureText = QStringLiteral("音声を再生できません");
} // namespace

int ExecScreenHost::showModal(QDialog &screen)
{
    return screen.exec();
}

namespace {
// The program's voice: made on the first click, or readied in the background
// once the first window shows, so that neither start-up nor the first click
// waits for the library, the voice files or the sound server.
class SpeakerVoice final : public Voice {
public:
    ~SpeakerVoice() override
    {
        if (warming_.joinable())
            warming_.join();
    }

    bool speak(int, const QString &pinyin) override
    {
        // The speaker is not to be warmed up and used at once (both would
        // connect); a first click early waits for what it would do anyway.
        if (warming_.joinable())
            warming_.join();
        ensureSpeaker();
        inSpeak_ = true;
        const bool ok = speaker_->speak(pinyin);
        inSpeak_ = false;
        return ok;
    }

    void warmUp() override
    {
        if (warming_.joinable())
            return;
        Speaker *speaker = ensureSpeaker();
        warming_ = std::thread([speaker] {
            if (Synthesizer::instance().available())
                speaker->warmUp();
        });
    }

private:
    Speaker *ensureSpeaker()
    {
        if (!speaker_) {
            speaker_ = std::make_unique<Speaker>();
            QObject::connect(speaker_.get(), &Speaker::failed, [this] {
                if (failedLater && !inSpeak_)
                    failedLater();
            });
        }
        return speaker_.get();
    }

    std::unique_ptr<Speaker> speaker_;
    std::thread warming_;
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
    // A normal end: QCoreApplication::exit() returns every open modal loop
    // too, so the screens unwind and main() returns.
    quit = [] { QCoreApplication::exit(0); };
}

Context::~Context() = default;

ImageLists &Context::images()
{
    return *images_;
}

void Context::confirmExit(QWidget *parent)
{
    // The record was written at the last grading unless that failed: then
    // this is its last chance, and the learner hears when it fails again.
    const bool saved = !unsaved_ || writeSettings();
    const QString question = saved ? QStringLiteral("本当に終了しますか？")
                                   : QStringLiteral("最後の成績を保存できませんでした。\n"
                                                    "終了すると、その成績は失われます。\n"
                                                    "本当に終了しますか？");
    if (prompter->askYesNo(parent, question, QStringLiteral("終了確認")))
        quit();
}

void Context::leave()
{
    if (unsaved_)
        writeSettings();
    quit();
}

void Context::openUrl(const QString &address)
{
    // Failure (no browser) is not reported; the screen stays as it is.
    if (urlOpener)
        urlOpener(address);
}

bool Context::readSettings()
{
    // After a failed write the record in memory is newer than the file:
    // reading the file over it would undo gradings the menu already counted.
    // Try the write again, and keep the memory if the disk still refuses.
    if (unsaved_ && !writeSettings())
        return false;
    LearnerRecord read;
    const ReadResult result = kivora::readSettings(read, confPath);
    if (result == ReadResult::Read || (result == ReadResult::Missing && !held_)) {
        record = std::move(read);
        held_ = true;
        return true;
    }
    // A record that vanished for a moment (replaced, moved away) must not
    // become an empty one that the next write puts over the real file.
    if (held_)
        unsaved_ = true;
    return false;
}

bool Context::writeSettings()
{
    unsaved_ = !kivora::writeSettings(record, confPath);
    held_ = held_ || !unsaved_;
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

void Context::warmUpVoice()
{
    if (voice)
        voice->warmUp();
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
    if (voice->speak(tkey, content.term(tkey, Pinyin))) {
        // The voice is back (a sound server restarted): the note goes, and
        // a later failure is noted again.
        if (speechFailureNoted_) {
            speechFailureNoted_ = false;
            if (kit.note() && kit.note()->text() == speechFailureText)
                kit.note()->hide();
        }
        return true;
    }
    noteSpeechFailure(&kit);
    return false;
}

void Context::noteSpeechFailure(ScreenKit *kit)
{
    if (speechFailureNoted_ || !kit)
        return;
    speechFailureNoted_ = true;
    kit->showNote(speechFailureText);
}

int Context::showModal(QDialog &screen)
{
    return host->showModal(screen);
}

} // namespace kivora
