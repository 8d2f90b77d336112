// SPDX-License-Identifier: GPL-3.0-or-later
// Plays terms through the Speaker to the end, for recording them:
//   speech_play [--after MS] PINYIN...
// Each term starts when the one before has finished or, with --after, MS ms
// after the one before started (cutting it off). Prints one line a term:
//   PINYIN <synthesized seconds> <ms from speak() to the server taking it> <ms speak() took>
// and waits for the output's latency after the last term before it exits.
// Exit 0 when every term played through, 1 when a term was lost (a line
// "failed after <ms> ms (speak() took <ms> ms)" says how soon), 2 on bad
// arguments.
//   speech_play --every MS SECONDS PINYIN
// speaks PINYIN every MS ms for SECONDS seconds whatever happens, one line a
// try as its outcome arrives: "<ms since start> ok|failed"; and one line for
// the longest speak() call: "longest call <ms>"; exit 0.
#include "core/speech/synthesizer.h"
#include "gui/speech/speaker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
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
        double longest = 0;
        const auto outcome = [&](const char *what) {
            std::printf("%lld %s\n", static_cast<long long>(run.elapsed()), what);
            std::fflush(stdout);
        };
        QObject::connect(&speaker, &Speaker::started, &app, [&] { outcome("ok"); });
        QObject::connect(&speaker, &Speaker::failed, &app, [&] { outcome("failed"); });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &app, [&] {
            if (run.elapsed() >= qint64(seconds) * 1000) {
                std::printf("longest call %.2f\n", longest);
                app.exit(0);
                return;
            }
            QElapsedTimer call;
            call.start();
            speaker.speak(pinyin);
            longest = std::max(longest, ms(call));
        });
        tick.start(every);
        return app.exec();
    }

    Speaker speaker;
    QElapsedTimer clock;
    double call = 0;
    QString current;
    qsizetype next = 0;
    // Each term's line once the server has taken it.
    QObject::connect(&speaker, &Speaker::started, &app, [&](const QString &pinyin) {
        Synthesizer &synth = Synthesizer::instance();
        const double seconds = double(synth.pcm(pinyin).size() / 2) / std::max(1, synth.sampleRate());
        std::printf("%s %.3f %.2f %.3f\n", qPrintable(pinyin), seconds, ms(clock), call);
        std::fflush(stdout);
    });
    std::function<void()> speakNext = [&] {
        current = terms.at(next++);
        Synthesizer::instance().pcm(current); // synthesis is not what is timed
        clock.start();
        QElapsedTimer c;
        c.start();
        speaker.speak(current);
        call = ms(c);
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
        std::printf("failed after %.2f ms (speak() took %.3f ms)\n", ms(clock), call);
        app.exit(1);
    });
    QTimer::singleShot(0, &app, speakNext);
    return app.exec();
}
