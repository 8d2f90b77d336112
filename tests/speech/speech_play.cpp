// SPDX-License-Identifier: GPL-3.0-or-later
// Plays terms through the Speaker to the end, for recording them:
//   speech_play [--after MS] PINYIN...
// Each term starts when the one before has finished or, with --after, MS ms
// after the one before started (cutting it off). Prints one line a term:
//   PINYIN <synthesized seconds> <ms from speak() to the first sample taken>
// and waits for the output's latency after the last term before it exits.
// Exit 0 when every term played through, 1 when speak() failed (a line
// "failed after <ms> ms" says how soon), 2 on bad arguments.
//   speech_play --every MS SECONDS PINYIN
// speaks PINYIN every MS ms for SECONDS seconds whatever happens, one line a
// try: "<ms since start> ok|failed"; exit 0.
#include "gui/speech/speaker.h"
#include "core/speech/synthesizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace kivora;

namespace {
// What the server still holds after it reported the stream drained.
constexpr int TailMs = 300;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList terms = app.arguments().mid(1);
    int after = -1;
    if (terms.value(0) == QLatin1String("--after")) {
        bool ok = false;
        after = terms.value(1).toInt(&ok);
        if (!ok || after < 0)
            return 2;
        terms = terms.mid(2);
    }
    if (terms.isEmpty())
        return 2;
    if (terms.first() == QLatin1String("--every")) {
        const int every = terms.value(1).toInt();
        const int seconds = terms.value(2).toInt();
        const QString pinyin = terms.value(3);
        if (every <= 0 || seconds <= 0 || pinyin.isEmpty())
            return 2;
        Speaker speaker;
        QElapsedTimer run;
        run.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &app, [&] {
            if (run.elapsed() >= qint64(seconds) * 1000) {
                app.exit(0);
                return;
            }
            const bool ok = speaker.speak(pinyin);
            std::printf("%lld %s\n", static_cast<long long>(run.elapsed()), ok ? "ok" : "failed");
            std::fflush(stdout);
        });
        tick.start(every);
        return app.exec();
    }

    Speaker speaker;
    QElapsedTimer clock;
    double firstSample = -1;
    QObject::connect(&speaker, &Speaker::started, [&] { firstSample = ms(clock); });
    qsizetype next = 0;
    bool speaking = false;

    std::function<void()> speakNext = [&] {
        const QString &pinyin = terms.at(next++);
        Synthesizer &synth = Synthesizer::instance();
        const double seconds = double(synth.pcm(pinyin).size() / 2) / std::max(1, synth.sampleRate());
        firstSample = -1;
        clock.start();
        speaking = true;
        const bool ok = speaker.speak(pinyin);
        speaking = false;
        if (!ok) {
            std::printf("failed after %.2f ms\n", ms(clock));
            app.exit(1);
            return;
        }
        std::printf("%s %.3f %.2f\n", qPrintable(pinyin), seconds, firstSample);
        std::fflush(stdout);
        if (after >= 0 && next < terms.size())
            QTimer::singleShot(after, &app, speakNext);
    };
    QObject::connect(&speaker, &Speaker::finished, &app, [&] {
        if (next < terms.size())
            speakNext();
        else
            QTimer::singleShot(TailMs, &app, [&] { app.exit(0); });
    });
    QObject::connect(&speaker, &Speaker::failed, &app, [&] {
        if (speaking)
            return; // said by speakNext
        std::printf("failed while playing\n");
        app.exit(1);
    });
    QTimer::singleShot(0, &app, speakNext);
    return app.exec();
}
