// SPDX-License-Identifier: GPL-3.0-or-later
// The program's voice as the learner meets it, measured at the sound server's
// sink: the program's own context and main menu (offscreen), a press on a term
// timed from speakTerm() to the first sample that reaches the default sink's
// monitor, for the first press of the run and the presses after it; then every
// one of the 517 terms spoken, and the resident memory after that.
//   bench_voice [--cold]     (--cold: no warm-up after the menu shows)
// Needs a sound server (tests/e2e/sound.sh starts a private one with a null sink).
#include "app/mainmenu.h"
#include "app/speakervoice.h"
#include "app/splash.h"
#include "core/speech/synthesizer.h"
#include "gui/kit/context.h"
#include "gui/kit/fonts.h"
#include "measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <thread>
#include <vector>

using namespace kivora;
using Clock = std::chrono::steady_clock;

namespace {

// Reads the default sink's monitor in 2 ms blocks and keeps the moment the
// latest sound (a sample above about -40 dBFS) arrived.
class SinkWatch {
public:
    bool start()
    {
        const pa_sample_spec format{PA_SAMPLE_S16NE, Rate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = Rate * 2 * 2 / 1000;
        int error = 0;
        pa_ = pa_simple_new(nullptr, "bench_voice", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "sink watch", &format,
                            nullptr, &attr, &error);
        if (!pa_) {
            std::fprintf(stderr, "no monitor: %s\n", pa_strerror(error));
            return false;
        }
        thread_ = std::thread([this] { run(); });
        return true;
    }
    ~SinkWatch()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (pa_)
            pa_simple_free(pa_);
    }
    // ms from `since` to the first sound after it; -1 if none within ms.
    double firstSoundAfter(Clock::time_point since, int waitMs)
    {
        const auto deadline = since + std::chrono::milliseconds(waitMs);
        while (Clock::now() < deadline) {
            const Clock::time_point s{Clock::duration(firstSound_.load())};
            if (s > since)
                return std::chrono::duration<double, std::milli>(s - since).count();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1;
    }
    // Forget the sound so far; the next loud sample counts as first.
    void reset() { quietSince_ = true; }

private:
    static constexpr uint32_t Rate = 44100;
    void run()
    {
        int16_t block[Rate * 2 / 1000];
        int error = 0;
        while (!stop_) {
            if (pa_simple_read(pa_, block, sizeof block, &error) < 0)
                return;
            const auto now = Clock::now();
            const size_t n = sizeof block / sizeof block[0];
            for (size_t i = 0; i < n; ++i)
                if (std::abs(int(block[i])) > 330) {
                    if (quietSince_.exchange(false)) {
                        const auto at = now - std::chrono::microseconds(int64_t(n - i) * 1000000 / Rate);
                        firstSound_ = at.time_since_epoch().count();
                    }
                    break;
                }
        }
    }
    pa_simple *pa_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> quietSince_{true};
    std::atomic<Clock::rep> firstSound_{0};
};

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool cold = app.arguments().contains(QStringLiteral("--cold"));
    setupFonts();
    QTemporaryDir dir;
    Context ctx;
    const std::unique_ptr<Voice> voice = makeSpeakerVoice();
    ctx.useVoice(*voice);
    ctx.confPath = dir.filePath(QStringLiteral("conf.ini"));
    std::unique_ptr<MainMenu> toc(runStartup(ctx));
    std::printf("after start-up: RSS %ld kB\n", statusKb("VmRSS"));
    SinkWatch sink;
    if (!sink.start())
        return 1;
    if (!cold)
        ctx.warmUpVoice();
    wait(1500); // the warm-up, or an idle program before its first press

    // A press: speakTerm() on the UI thread, then the sink's first sample.
    const auto press = [&](int tkey) {
        // A null sink renders ahead in long blocks (the sound waits for the next
        // one) until a client asks for less; suspended and resumed, it starts
        // over at the watch's 2 ms pace. So each press meets the same sink.
        for (const char *on : {"1", "0"})
            QProcess::execute(QStringLiteral("pactl"),
                              {QStringLiteral("suspend-sink"), QStringLiteral("@DEFAULT_SINK@"), QLatin1String(on)});
        sink.reset();
        const auto at = Clock::now();
        QElapsedTimer t;
        t.start();
        if (!ctx.speakTerm(tkey, toc->kit()))
            return std::pair(-1.0, -1.0);
        const double call = double(t.nsecsElapsed()) / 1e6;
        return std::pair(call, sink.firstSoundAfter(at, 2000));
    };
    const auto [firstCall, firstHeard] = press(1);
    std::printf("%-46s speakTerm() %6.2f ms, heard at the sink %6.2f ms\n",
                cold ? "first press of the run (no warm-up)" : "first press of the run (warmed up)", firstCall,
                firstHeard);
    wait(1200);
    // The same term again (its onset is what the first press measured), then
    // other terms, whose onsets differ (a quiet consonant is heard later).
    for (const bool same : {true, false}) {
        std::vector<double> calls, heard;
        for (int i = 2; i <= 31; ++i) {
            const auto [c, h] = press(same ? 1 : i * 16);
            if (c >= 0 && h >= 0) {
                calls.push_back(c);
                heard.push_back(h);
            }
            wait(1200);
        }
        summary(same ? "later presses, same term: speakTerm()" : "later presses, other terms: speakTerm()", calls);
        summary(same ? "  heard at the sink" : "  heard at the sink (onsets differ)", heard);
    }

    // Cold: a press after seven seconds of silence, against warm ones a
    // second apart (the same term, so that onsets agree).
    {
        std::vector<double> coldHeard, warmHeard;
        for (int i = 0; i < 8; ++i) {
            wait(7000);
            const auto [c, h] = press(1);
            if (c >= 0 && h >= 0)
                coldHeard.push_back(h);
            wait(1200);
            const auto [c2, h2] = press(1);
            if (c2 >= 0 && h2 >= 0)
                warmHeard.push_back(h2);
        }
        summary("after 7 s of silence: heard at the sink", coldHeard);
        summary("  a second after a press: heard at the sink", warmHeard);
    }

    // Every term once, each cutting off the one before.
    for (int tkey = 1; tkey <= termCount; ++tkey) {
        ctx.speakTerm(tkey, toc->kit());
        QCoreApplication::processEvents();
    }
    wait(2000);
    std::printf("after all %d terms spoken: RSS %ld kB (peak %ld kB), PCM cache %.2f MB\n", termCount,
                statusKb("VmRSS"), statusKb("VmHWM"), double(Synthesizer::instance().cachedBytes()) / 1e6);
    return 0;
}
