// SPDX-License-Identifier: GPL-3.0-or-later
// A term's voice: synthesis cold (first time a term) and warm (cached), all terms
// once, and from speak() to the first sample the sound sink takes, when a sound
// server is running (tests/e2e/sound.sh starts a private one; speech_play in
// tests/speech plays terms to the end for recording them).
//   ./bench_speech
#include "core/content/content.h"
#include "core/speech/synthesizer.h"
#include "gui/speech/speaker.h"
#include "measure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace kivora;

namespace {

QStringList tablePinyin()
{
    Content c;
    c.buildTermTable();
    QStringList out;
    for (int k = 1; k <= termCount; ++k)
        out << c.term(k).pinyin;
    return out;
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// speak() to the sink's first read, in ms; -1 if it failed or took over 2 s.
double toFirstSample(Speaker &speaker, const QString &pinyin)
{
    QEventLoop loop;
    double result = -1;
    QElapsedTimer t;
    const auto s = QObject::connect(&speaker, &Speaker::started, &loop, [&] {
        result = ms(t);
        loop.quit();
    });
    const auto f = QObject::connect(&speaker, &Speaker::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    t.start();
    if (speaker.speak(pinyin) && result < 0) // the sink usually takes it within speak()
        loop.exec();
    QObject::disconnect(s);
    QObject::disconnect(f);
    return result;
}

// Waits until the term has been handed over whole (or 3 s).
void waitFinished(Speaker &speaker)
{
    QEventLoop loop;
    const auto c = QObject::connect(&speaker, &Speaker::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Share of one core the process uses while its event loop idles for ms.
double idleCpu(int ms)
{
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuSeconds() - before) / (ms / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList all = tablePinyin();
    if (all.isEmpty()) {
        std::fprintf(stderr, "no terms\n");
        return 1;
    }
    Synthesizer &synth = Synthesizer::instance();

    QElapsedTimer t;
    t.start();
    const bool ok = synth.available();
    std::printf("%-44s %8.3f ms (rate %d Hz)\n", "first use: start espeak-ng + voice", ms(t), synth.sampleRate());
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(synth.errorString()));
        return 1;
    }

    // Playback first, while terms are still new: a sound server is needed, and
    // without one these numbers are skipped, not failed.
    Speaker speaker;
    int failures = 0;
    QObject::connect(&speaker, &Speaker::failed, [&] { ++failures; });
    // cold: a term not spoken yet (synthesis included), cutting off the one before;
    // warm: the same term again at once, cutting itself off (a fresh stream);
    // warm, idle: again after it has played out (the stream corked since);
    // warm, stopped: again after stop().
    std::vector<double> firstCold, firstWarm, firstIdle, firstClosed;
    const int rounds = std::min<int>(30, int(all.size()));
    QStringList played;
    for (int i = 0; i < rounds; ++i)
        played << all.at(i * int(all.size()) / rounds);
    double cpuOpen = -1, cpuClosed = -1;
    for (const QString &p : played) {
        const double c = toFirstSample(speaker, p);
        if (c < 0) {
            std::printf("speak(%s) did not start (%d failed)\n", qPrintable(p), failures);
            break;
        }
        firstCold.push_back(c);
        firstWarm.push_back(toFirstSample(speaker, p));
        waitFinished(speaker);
        firstIdle.push_back(toFirstSample(speaker, p));
        waitFinished(speaker);
        if (cpuOpen < 0)
            cpuOpen = idleCpu(2000);
        speaker.stop();
        if (cpuClosed < 0)
            cpuClosed = idleCpu(2000);
        firstClosed.push_back(toFirstSample(speaker, p));
    }
    speaker.stop();

    std::vector<double> cold, warm;
    double audioSeconds = 0;
    t.start();
    for (const QString &p : all) {
        QElapsedTimer one;
        one.start();
        const QByteArray pcm = synth.pcm(p);
        if (!played.contains(p) || firstCold.empty())
            cold.push_back(ms(one));
        audioSeconds += double(pcm.size() / 2) / synth.sampleRate();
    }
    const double allMs = ms(t);
    for (const QString &p : all) {
        QElapsedTimer one;
        one.start();
        const QByteArray pcm = synth.pcm(p);
        warm.push_back(ms(one));
    }
    summary("synthesis cold (first time a term)", cold);
    summary("synthesis warm (cached)", warm);
    std::printf("%-44s %8.1f ms for %lld terms (%zu played before), %.1f s of speech, cache %.2f MB\n",
                "all terms once", allMs, static_cast<long long>(all.size()), firstCold.size(), audioSeconds,
                double(synth.cachedBytes()) / 1e6);
    if (firstCold.empty()) {
        std::printf("%-44s skipped (no sound server or device; %d failed)\n", "speak() to first sample", failures);
        return 0;
    }
    std::printf("%-44s %8.3f ms (sound server connection included)\n", "speak() to first sample, first of the run",
                firstCold.front());
    summary("speak() to first sample, cold (new term)", firstCold);
    summary("  warm, cutting off the same term", firstWarm);
    summary("  warm, after playing out (stream corked)", firstIdle);
    summary("  warm, after stop()", firstClosed);
    std::printf("%-44s %.2f %% of a core after playing out, %.2f %% after stop()\n", "idle CPU (2 s each)",
                cpuOpen * 100, cpuClosed * 100);
    return 0;
}
