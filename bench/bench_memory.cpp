// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the program as a learner would run it long: the main
// menu, the 517-term answer list paged through with every page painted, and
// every term spoken once while it is open. Run from a Release build under a
// sound server (tests/e2e/sound.sh starts a private one); sanitizers inflate
// the figures.
//   QT_QPA_PLATFORM=offscreen ./bench_memory
#include "app/mainmenu.h"
#include "app/speakervoice.h"
#include "app/splash.h"
#include "core/speech/synthesizer.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/study/openstudy.h"
#include "gui/study/studyscreen.h"
#include "measure.h"
#include "tests/scripted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace kivora;

namespace {

void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void report(const char *when)
{
    std::printf("%-52s RSS %6.1f MB (peak %6.1f MB), PCM cache %.2f MB\n", when, statusKb("VmRSS") / 1024.0,
                statusKb("VmHWM") / 1024.0, double(Synthesizer::instance().cachedBytes()) / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setupFonts();
    QTemporaryDir dir;
    Context ctx;
    ScriptedScreenHost host;
    ScriptedPrompter prompter;
    const std::unique_ptr<Voice> voice = makeSpeakerVoice();
    ctx.useVoice(*voice);
    ctx.host = &host;
    ctx.prompter = &prompter;
    ctx.confPath = dir.filePath(QStringLiteral("conf.ini"));
    std::unique_ptr<MainMenu> toc(runStartup(ctx));
    wait(500);
    report("main menu");

    host.script = [&](QDialog &d) {
        auto *list = static_cast<StudyScreen *>(&d);
        int pages = 1;
        (void)d.grab();
        while (list->session().hasNext()) {
            list->nextPage();
            (void)d.grab();
            ++pages;
        }
        std::printf("answer list: %d pages painted\n", pages);
        report("every page of the answer list shown");
        // Each term in turn, once its voice is made (the next press cuts
        // its sound off, as a learner going down the list would).
        Synthesizer &synth = Synthesizer::instance();
        for (int tkey = 1; tkey <= termCount; ++tkey) {
            const int made = synth.synthesisCount();
            ctx.speakTerm(tkey, toc->kit());
            QElapsedTimer t;
            t.start();
            while (synth.synthesisCount() == made && t.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        wait(2000);
        report("and every term spoken");
        return 0;
    };
    for (int k = 1; k <= termCount; ++k)
        ctx.selections.termSet.push_back(k);
    openStudy(ctx, StudyMode::AnswerList, toc.get());
    wait(500);
    report("answer list closed   (goal: at most 60 MB)");
    return 0;
}
