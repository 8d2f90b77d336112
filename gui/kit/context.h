// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "core/content/content.h"
#include "core/content/random.h"
#include "core/content/selections.h"
#include "core/record/learnerrecord.h"
#include "core/review/schedule.h"
#include "core/study/quizsession.h"
#include "messagebox.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace kivora {

class ImageLists;
class ScreenKit;

// Shows a screen modally. Tests install a scripted host so that no test
// blocks in a modal loop.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual int showModal(QDialog &screen) = 0;
};

// Speaks a term. The real one synthesizes its pinyin and plays it; tests
// install a scripted one that only records what was asked.
class Voice {
public:
    virtual ~Voice() = default;
    // Starts the term's voice, cutting off the one still playing, and returns
    // at once; false when the last term made no sound (no device, no server,
    // a broken voice).
    virtual bool speak(int tkey, const QString &pinyin) = 0;
    // Readies the library, the voice and the sound server's connection off
    // the UI thread, so the first term costs what every later one does.
    virtual void warmUp() {}
    // Called when a term is lost after speak() returned.
    std::function<void()> failedLater;
    // Called when a term plays: the voice works (again).
    std::function<void()> startedLater;
};

class ExecScreenHost final : public ScreenHost {
public:
    int showModal(QDialog &screen) override;
};

// The program-wide values: content tables, selections, learner record and
// the services every screen uses. Created once in main() and passed by
// reference; there are no globals.
class Context {
public:
    Context();
    ~Context();

    Content content;
    // The term set and kanji list handed from one screen to the next: a
    // search or a kanji card fills the term set, the study screen opened
    // next reads it; a list entry fills the kanji list for the list and card.
    Selections selections;
    RandomSource random;
    LearnerRecord record;
    QString confPath;

    ScreenHost *host = nullptr;
    Prompter *prompter = nullptr;
    // None until start-up installs the program's (useVoice), or a test its own.
    Voice *voice = nullptr;
    // The voice to speak with; a failure it reports later is noted on the
    // screen that last spoke.
    void useVoice(Voice &speaker);
    // Opens the help screen on a topic over parent; the help installs it
    // (installHelp), so that the kit need not know the screen.
    std::function<void(QWidget *parent, int topic)> helpScreen;
    // Asks the desktop to show a web page; replaced by tests.
    std::function<void(const QString &)> urlOpener;
    // Ends the run: every event loop returns and main() unwinds; replaced
    // by tests.
    std::function<void()> quit;
    // Today's date, local time: the one clock every screen asks
    // (localToday, which KIVORA_TODAY overrides); tests may replace it.
    // Whatever it says is kept to the days the record can hold.
    std::function<QDate()> clock = localToday;
    QDate today() const { return boundedToday(clock()); }
    Day todayNumber() const { return today().toJulianDay(); }
    // Milliseconds on a steady clock, for how long answers take; tests may
    // replace it.
    std::function<qint64()> stopwatch = [] {
        return qint64(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };

    // What stands above every screen (the main menu) shows the coverage
    // figures and the mascot; it installs these at start-up, and a screen
    // asks through them without knowing who answers.
    struct Menu {
        const void *owner = nullptr;
        std::function<void(const Coverage &)> showCoverage;
        std::function<void()> choosePanda;
    };
    Menu menu;
    ImageLists &images();

    // Every way out goes through these two. Both first write a record the
    // last grading could not save; confirmExit then asks (saying so if the
    // record is still unsaved), leave() does not (a logout cannot wait).
    void confirmExit(QWidget *parent);
    void leave();
    void openUrl(const QString &address);
    // Reads conf.ini into the record, unless the last write failed: then it
    // writes first and keeps the record in memory if that fails again. Only
    // a read replaces the record: a file that cannot be read (a folder,
    // unreadable), or is gone once the record was read or written, leaves it
    // as it is and marks it unsaved, so that it shows and is written again
    // like a failed save. A missing file at the first read is an empty
    // record. False when the record was kept.
    bool readSettings();
    // False when nothing was written; never writes a record that was not
    // read from the file over a file that can be read.
    bool writeSettings();
    // The last write of conf.ini failed; the record in memory holds more.
    bool unsaved() const { return unsaved_; }
    // Recomputes the coverage figures into the main menu's labels.
    void updateCoverage();
    // Re-chooses the mascot from the coverage figures shown.
    void choosePanda();
    void showHelp(QWidget *parent, int topic);
    // Once the first window is up: the voice readies itself in the background.
    void warmUpVoice();
    // Speaks term tkey for the screen of kit. The first failure leaves a quiet
    // note on that screen, which goes when the voice works again; sound is
    // never worth a message box.
    bool speakTerm(int tkey, ScreenKit &kit);
    int showModal(QDialog &screen);

private:
    bool unsaved_ = false;
    bool held_ = false; // the record has been read from an existing conf.ini or written to it
    bool speechFailureNoted_ = false;
    void noteSpeechFailure(ScreenKit *kit);
    void clearSpeechFailure(ScreenKit *kit);
    QPointer<ScreenKit> speakingKit_;
    std::unique_ptr<ExecScreenHost> execHost_;
    std::unique_ptr<MessageBoxPrompter> boxPrompter_;
    std::unique_ptr<ImageLists> images_;
};

} // namespace kivora
