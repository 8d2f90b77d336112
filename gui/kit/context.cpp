// SPDX-License-Identifier: GPL-3.0-or-later
#include "context.h"

#include "images.h"
#include "screen.h"
#include "screenkit.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QUrl>

namespace kivora {

namespace {
const QString speechFailureText = QStringLiteral("音声を再生できません");
} // namespace

int ExecScreenHost::showModal(QDialog &screen)
{
    return screen.exec();
}

Context::Context()
    : execHost_(std::make_unique<ExecScreenHost>()), boxPrompter_(std::make_unique<MessageBoxPrompter>()),
      images_(std::make_unique<ImageLists>())
{
    host = execHost_.get();
    prompter = boxPrompter_.get();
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
        // A first start has no file yet: nothing is held until it is written.
        held_ = result == ReadResult::Read;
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
    // The first read failed, so the record lacks the learner's history. If the
    // file can be read now, take it instead of writing over it: this grading
    // is lost and said so, the history is not.
    if (!held_) {
        LearnerRecord read;
        if (kivora::readSettings(read, confPath) == ReadResult::Read) {
            record = std::move(read);
            held_ = true;
            unsaved_ = false;
            return false;
        }
    }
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

void Context::useVoice(Voice &speaker)
{
    voice = &speaker;
    speaker.failedLater = [this] { noteSpeechFailure(speakingKit_.data()); };
    speaker.startedLater = [this] { clearSpeechFailure(speakingKit_.data()); };
}

void Context::warmUpVoice()
{
    if (voice)
        voice->warmUp();
}

void Context::showHelp(QWidget *parent, int topic)
{
    if (helpScreen)
        helpScreen(parent, topic);
}

bool Context::speakTerm(int tkey, ScreenKit &kit)
{
    if (tkey < 1 || tkey > termCount || !voice)
        return false;
    speakingKit_ = &kit;
    if (voice->speak(tkey, content.term(tkey).pinyin)) {
        clearSpeechFailure(&kit);
        return true;
    }
    noteSpeechFailure(&kit);
    return false;
}

void Context::clearSpeechFailure(ScreenKit *kit)
{
    // The voice is back (a sound server restarted): the note goes, and a
    // later failure is noted again.
    if (!speechFailureNoted_)
        return;
    speechFailureNoted_ = false;
    if (kit && kit->note() && kit->note()->text() == speechFailureText)
        kit->note()->hide();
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
