// SPDX-License-Identifier: GPL-3.0-or-later
// How long a grading and a page flip of the study screens take. Run it on a
// Release build with QT_QPA_PLATFORM=offscreen; it prints the mean and the
// slowest round of each.
#include "app/mainmenu.h"
#include "app/splash.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "gui/study/openstudy.h"
#include "gui/study/quizscreen.h"
#include "tests/scripted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace kivora;

namespace {

void measure(const char *what, int rounds, const std::function<void()> &prepare, const std::function<void()> &work)
{
    prepare();
    work(); // warm up
    double total = 0, worst = 0;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("%-52s mean %8.3f ms   max %8.3f ms   (%d rounds)\n", what, total / rounds, worst, rounds);
}

std::vector<int> allTerms()
{
    std::vector<int> keys;
    for (int k = 1; k <= termCount; ++k)
        keys.push_back(k);
    return keys;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setupFonts();
    QTemporaryDir dir;
    Context ctx;
    ScriptedScreenHost host;
    ScriptedPrompter prompter;
    ScriptedVoice voice; // the listening quiz plays as it opens and pages
    ctx.host = &host;
    ctx.prompter = &prompter;
    ctx.voice = &voice;
    ctx.confPath = dir.filePath(QStringLiteral("conf.ini"));
    std::unique_ptr<MainMenu> toc(runStartup(ctx));
    // A record with some history, so the file is of its usual size.
    for (int k = 1; k <= termCount; ++k)
        for (Quiz q : {Quiz::Pinyin, Quiz::Tone, Quiz::Translation})
            recordAnswer(ctx.record, q, k, k % 3 != 0);
    writeSettings(ctx.record, ctx.confPath);

    // The session alone: 517 answers graded, recorded and written to conf.ini.
    {
        QuizSession s(StudyMode::Tone, ctx.selections, ctx.content, ctx.record, ctx.random);
        s.persist = [&] {
            ctx.writeSettings();
            ctx.updateCoverage();
        };
        measure(
            "grade 517 tone answers + conf.ini (session)", 50,
            [&] {
                ctx.selections.termSet = allTerms();
                s.init();
            },
            [&] { s.grade(RowAnswers(12, RowAnswer{.typed = QStringLiteral("14"), .picked = std::nullopt})); });
    }

    // The listening quiz's choices: every term of the table against every
    // other by sound.
    {
        QuizSession s(StudyMode::Listening, ctx.selections, ctx.content, ctx.record, ctx.random);
        measure(
            "listening choices for 517 terms (session init)", 30, [&] { ctx.selections.termSet = allTerms(); },
            [&] { s.init(); });
    }

    const auto onScreen = [&](StudyMode mode, const std::function<void(QuizScreen *)> &run) {
        host.script = [&](QDialog &d) {
            run(static_cast<QuizScreen *>(&d));
            return 0;
        };
        ctx.selections.termSet = allTerms();
        openStudy(ctx, mode, toc.get());
    };

    // The whole grade button: session, file, marks and right answers shown.
    for (StudyMode mode : {StudyMode::Tone, StudyMode::Pinyin, StudyMode::Translation, StudyMode::Listening}) {
        const char *names[] = {"", "grade 517 (tone screen, click)", "grade 517 (pinyin screen, click)",
                               "grade 517 (translation screen, click)", "grade 517 (listening screen, click)"};
        onScreen(mode, [&](QuizScreen *s) {
            measure(
                names[int(mode)], 30,
                [&] {
                    ctx.selections.termSet = allTerms();
                    s->init();
                },
                [&] { s->gradeOrRetest(); });
        });
    }

    // One page flip, forth and back alternately, with and without painting.
    const char *flipNames[] = {"page flip: answer list", "page flip: tone quiz", "page flip: pinyin quiz",
                               "page flip: translation quiz", "page flip: listening quiz"};
    const char *paintNames[] = {"page flip + paint: answer list", "page flip + paint: tone quiz",
                                "page flip + paint: pinyin quiz", "page flip + paint: translation quiz",
                                "page flip + paint: listening quiz"};
    for (StudyMode mode :
         {StudyMode::AnswerList, StudyMode::Tone, StudyMode::Pinyin, StudyMode::Translation, StudyMode::Listening}) {
        host.script = [&](QDialog &d) {
            auto *s = static_cast<StudyScreen *>(&d);
            int n = 0;
            const auto flip = [&] {
                if (n++ % 2 == 0)
                    s->nextPage();
                else
                    s->previousPage();
            };
            measure(
                flipNames[int(mode)], 400, [] {}, flip);
            measure(
                paintNames[int(mode)], 200, [] {},
                [&] {
                    flip();
                    (void)d.grab();
                });
            return 0;
        };
        ctx.selections.termSet = allTerms();
        openStudy(ctx, mode, toc.get());
    }
    return 0;
}
